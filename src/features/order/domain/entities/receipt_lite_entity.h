#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The short receipt record that an order and the print events carry. Compared
// by identity: two records are equal only when they are the same object (an
// order holds it through a shared pointer, so copies of one order stay equal).
struct ReceiptLiteEntity {
  qint64 id = 0;
  qint64 orderId = 0;
  qint64 status = 0;
  qint64 printedReceiptCount = 0;
  QString receiptCode;
  QString receiptType;
  double totalAmount = 0;
  QString customerName;
  QString customerPhone;
  std::optional<QString> receiptNumber;
  std::optional<qint64> splitCount;
  std::optional<QStringList> photos;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  bool operator==(const ReceiptLiteEntity& other) const { return this == &other; }
};
