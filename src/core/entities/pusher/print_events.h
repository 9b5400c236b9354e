#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

#include "core/utils/json_result.h"
#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/domain/entities/receipt_lite_entity.h"

// "printBill": the back office asks for the temporary bill of an order. Read
// from the payload itself (never from a "data" member); fails, handing the
// error to the log, without "order_id" or "order".
struct PrintBillEvent {
  qint64 orderId = 0;  // an integer, or a text holding one
  QString orderCode;
  OrderDetailEntity order;
  std::optional<QString> sepayQrUrl;
  QString printType = QStringLiteral("temporary_bill");
  QString timestamp;             // the time of reading when absent
  bool qrIncludeAmount = false;  // the literal true or the number 1

  static JsonResult<PrintBillEvent> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;  // the keys at the top level
};

// "printReceipt": the back office asks for the payment receipt of an order.
// Read like PrintBillEvent.
struct PrintReceiptEvent {
  qint64 orderId = 0;
  QString orderCode;
  OrderDetailEntity order;
  std::shared_ptr<const ReceiptLiteEntity> receipt;  // none when absent
  QString printType = QStringLiteral("receipt");
  QString timestamp;

  static JsonResult<PrintReceiptEvent> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;  // the keys at the top level; "receipt" null when none
};
