#pragma once

#include <QJsonArray>
#include <QString>
#include <optional>

#include "core/entities/avatar_entity.h"

// The payment settings of an order: bill splitting and invoice. Compared by
// identity: two records are equal only when they are the same object (an order
// holds it through a shared pointer, so copies of one order stay equal).
struct OrderPayment {
  std::optional<qint64> id;
  QString orderId;  // the order id, held as text
  qint64 billSplitting = 0;  // 1 when the bill is split
  std::optional<QString> billSplittingNote;
  qint64 invoice = 0;  // 1 when a VAT invoice is requested
  std::optional<AvatarEntity> invoiceInfoPhoto;
  QJsonArray media;

  bool operator==(const OrderPayment& other) const { return this == &other; }
};
