#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// Records about moving order lines from one table's order to another. Read
// from the back office, never written back.

// A table area offered as a transfer target.
struct TransferTableAreaEntity {
  qint64 id = 0;
  QString name;

  bool operator==(const TransferTableAreaEntity&) const = default;

  static TransferTableAreaEntity fromJson(const QJsonObject& json);
};

// A table offered as a transfer target, with the open order it holds.
struct TransferTableEntity {
  qint64 id = 0;
  QString name;
  qint64 status = 0;
  std::optional<qint64> currentOrderId;
  double currentOrderTotal = 0;

  bool operator==(const TransferTableEntity&) const = default;

  static TransferTableEntity fromJson(const QJsonObject& json);
};

// A reason staff can give for a transfer.
struct TransferReasonEntity {
  qint64 id = 0;
  QString code;
  QString name;
  bool isFreeText = false;  // the reason takes a text typed by staff

  bool operator==(const TransferReasonEntity&) const = default;

  static TransferReasonEntity fromJson(const QJsonObject& json);
};

// The answer to a transfer.
struct TransferResultEntity {
  qint64 transferredCount = 0;
  std::optional<QString> fromOrderCode;
  std::optional<QString> toOrderCode;
  bool kitchenTicket = false;
  bool fromPromoOk = true;  // promotions of the giving order were synced again
  bool toPromoOk = true;

  bool operator==(const TransferResultEntity&) const = default;

  static TransferResultEntity fromJson(const QJsonObject& json);
};

// One line moved by a transfer.
struct OrderTransferLineEntity {
  std::optional<qint64> orderDetailId;
  QString productName;
  QString unitName;
  double quantity = 0;
  double unitPrice = 0;
  double amount = 0;
  qint64 statusAtTransfer = 0;
  QString statusAtTransferName;
  bool isPartial = false;

  bool operator==(const OrderTransferLineEntity&) const = default;

  static OrderTransferLineEntity fromJson(const QJsonObject& json);
};

// One transfer of lines into or out of an order.
struct OrderTransferBatchEntity {
  qint64 batchId = 0;
  std::optional<qint64> toOrderId;
  std::optional<QString> toOrderCode;
  std::optional<QString> toTableNames;  // tables of the receiving order, as one text
  std::optional<qint64> fromOrderId;
  std::optional<QString> fromOrderCode;
  std::optional<QString> fromTableNames;
  QString reasonDisplay;
  std::optional<QString> transferredAt;  // as sent
  std::optional<QString> transferredByName;
  bool kitchenTicket = false;
  QList<OrderTransferLineEntity> lines;

  bool operator==(const OrderTransferBatchEntity&) const = default;

  static OrderTransferBatchEntity fromJson(const QJsonObject& json);

  // The other side of the transfer: its table names, else "đơn " and its order
  // code, else "—".
  QString counterpartTableNames() const;
};
