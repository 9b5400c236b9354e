#pragma once

#include <QJsonObject>

#include "features/order/domain/entities/cashier_entity.h"

struct CashierModel : CashierEntity {
  CashierModel() { madeBy = MadeBy::model; }
  // Never fails. The "verification_token" sent along is neither read nor kept.
  static CashierModel fromJson(const QJsonObject& json);
};

// Never writes a verification token.
QJsonObject toJson(const CashierEntity& record);
