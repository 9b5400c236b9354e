#pragma once

#include <QString>
#include <optional>

#include "core/entities/made_by.h"

// A payment method offered by the back office.
struct PaymentMethodEntity {
  qint64 id = 0;
  qint64 type = 0;
  QString name;
  std::optional<QString> description;
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const PaymentMethodEntity&) const = default;
};
