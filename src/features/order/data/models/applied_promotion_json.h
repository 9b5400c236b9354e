#pragma once

#include <QJsonObject>

#include "features/order/domain/entities/applied_promotion_entity.h"

// "is_primary" is written as a truth value.
QJsonObject toJson(const AppliedPromotionEntity& record);
