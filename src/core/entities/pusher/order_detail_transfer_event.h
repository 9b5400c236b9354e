#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/utils/json_result.h"

// One side of a line transfer.
struct TransferOrderSide {
  qint64 orderId = 0;
  QString orderCode;
  QString tableNames;

  bool operator==(const TransferOrderSide&) const = default;

  // The table names when there are any, else the order code.
  QString label() const { return tableNames.isEmpty() ? orderCode : tableNames; }

  static JsonResult<TransferOrderSide> fromJson(const QJsonObject& json);
};

// One moved line.
struct TransferLine {
  QString productName;
  QString unitName;
  double quantity = 0;
  qint64 statusAtTransfer = 0;
  QString statusAtTransferName;

  bool operator==(const TransferLine&) const = default;

  static JsonResult<TransferLine> fromJson(const QJsonObject& json);
};

// "orderDetailTransfer": lines moved from one order to another. Read from the
// payload's "data" member only when that is an object; "lines" must be a list
// of objects (or absent). Never written back.
struct OrderDetailTransferEvent {
  TransferOrderSide from;  // the order the lines left
  TransferOrderSide to;    // the order the lines joined
  QList<TransferLine> lines;
  QString reasonDisplay;
  QString transferredByName;
  bool kitchenTicket = false;  // only the literal true
  QString timestamp;           // as the server wrote it

  bool operator==(const OrderDetailTransferEvent&) const = default;

  static JsonResult<OrderDetailTransferEvent> fromJson(const QJsonObject& json);
};
