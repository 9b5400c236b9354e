/*
 * Declares the JSON-readable form of a membership, which adds no fields and marks madeBy as model.
 */
#pragma once

#include <QJsonObject>

#include "features/order/domain/entities/membership_entity.h"

struct MembershipModel : MembershipEntity {
  MembershipModel() { madeBy = MadeBy::model; }
  // Never fails.
  static MembershipModel fromJson(const QJsonObject& json);
};

QJsonObject toJson(const MembershipEntity& record);
