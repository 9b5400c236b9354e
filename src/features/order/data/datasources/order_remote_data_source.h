#pragma once

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "features/order/data/models/base_order_model.h"
#include "features/order/data/models/customer_model.h"
#include "features/order/data/models/order_count_model.h"
#include "features/order/data/models/order_detail_model.h"
#include "features/order/data/models/payment_method_model.h"
#include "features/order/data/models/receipt_detail_model.h"
#include "features/order/domain/entities/engine_promotion_entity.h"
#include "features/order/domain/entities/payment_input_entity.h"
#include "features/order/domain/entities/transfer_entity.h"

// The back office's order, customer and table operations. Every operation
// either gives its value or throws a ServerException whose message can be shown
// to staff as it is. Keeps no state between calls.
class OrderRemoteDataSource {
 public:
  virtual ~OrderRemoteDataSource() = default;

  // Orders. statuses and types are comma-joined id lists ("3,2"); statuses is
  // sent only when given.
  virtual QCoro::Task<QList<BaseOrderModel>> getOrders(qint64 restaurantId, std::optional<QString> statuses,
                                                       QString types) = 0;
  virtual QCoro::Task<QList<OrderCountModel>> countOrdersByType(qint64 restaurantId) = 0;
  virtual QCoro::Task<OrderDetailModel> getOrderDetail(qint64 orderId) = 0;

  // Money. createDebt records the debt, then reads the order again; the order is
  // none when only that re-read failed (the debt is recorded all the same).
  virtual QCoro::Task<std::optional<OrderDetailModel>> createDebt(qint64 orderId) = 0;
  virtual QCoro::Task<OrderDetailModel> collectMoneyNew(qint64 orderId,
                                                        QList<PaymentInputEntity> payments) = 0;
  // The reply's "data" as it came, null included.
  virtual QCoro::Task<QJsonValue> collectMoneyForDebtNew(QList<PaymentInputEntity> payments,
                                                         qint64 receiptId) = 0;
  virtual QCoro::Task<ReceiptDetailModel> getReceiptDetail(qint64 orderId) = 0;
  virtual QCoro::Task<QList<PaymentMethodModel>> getPaymentMethods() = 0;
  virtual QCoro::Task<OrderDetailModel> updatePaymentMethod(qint64 orderId, qint64 paymentMethodId) = 0;

  // Customer and invoice. invoicePhotoPath is a local file.
  virtual QCoro::Task<OrderDetailModel> updateCustomerInfo(qint64 customerId, qint64 orderId) = 0;
  virtual QCoro::Task<OrderDetailModel> updateInvoiceInfo(qint64 invoice,
                                                          std::optional<QString> invoicePhotoPath,
                                                          qint64 orderId) = 0;
  virtual QCoro::Task<QList<CustomerModel>> searchCustomers(QString keyword) = 0;
  virtual QCoro::Task<CustomerModel> createCustomer(QString firstName, qint64 gender, QString lastName,
                                                    QString phone) = 0;

  // Returned products: gives true when the server answered true; any other
  // answer throws with the reply's message or a text of our own.
  virtual QCoro::Task<bool> confirmReturnedProducts(QJsonObject extraBody, qint64 orderId) = 0;
  virtual QCoro::Task<bool> rejectReturnedProducts(QJsonObject extraBody, qint64 orderId) = 0;

  // Shipping.
  virtual QCoro::Task<OrderDetailModel> bookShipping(qint64 orderId, qint64 shippingPartnerId) = 0;
  virtual QCoro::Task<OrderDetailModel> cancelShipping(QString cancelCode, std::optional<QString> comment,
                                                       QString partnerTransactionId) = 0;

  // Table transfer. items: one {"order_detail_id", "quantity"} object per moved line.
  virtual QCoro::Task<QList<TransferTableAreaEntity>> getTransferTableAreas(qint64 restaurantId) = 0;
  virtual QCoro::Task<QList<TransferTableEntity>> getTransferTables(qint64 tableAreaId) = 0;
  virtual QCoro::Task<QList<TransferReasonEntity>> getTransferReasons() = 0;
  virtual QCoro::Task<TransferResultEntity> transferOrderDetail(qint64 fromOrderId, QJsonArray items,
                                                                QString reasonCode,
                                                                std::optional<QString> reasonText,
                                                                QString requestId, qint64 toOrderId) = 0;

  // Engine promotions; a 401 or 403 answer here does not end the session. A
  // non-empty code names the promotion, else the promotion id.
  virtual QCoro::Task<EnginePromotionsResultEntity> getEnginePromotions(qint64 orderId) = 0;
  virtual QCoro::Task<EnginePromotionsResultEntity> applyEnginePromotion(
      std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) = 0;
  virtual QCoro::Task<EnginePromotionsResultEntity> removeEnginePromotion(
      std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) = 0;
};
