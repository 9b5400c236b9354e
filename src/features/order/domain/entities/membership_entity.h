#pragma once

#include <QString>

#include "core/entities/made_by.h"

// The membership tier applied to an order.
struct MembershipEntity {
  qint64 id = 0;
  QString name;
  QString description;
  double discountValue = 0;
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const MembershipEntity&) const = default;
};
