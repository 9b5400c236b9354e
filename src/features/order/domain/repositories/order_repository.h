#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "core/errors/result.h"
#include "features/order/data/models/order_count_model.h"
#include "features/order/domain/entities/base_order_entity.h"
#include "features/order/domain/entities/customer_entity.h"
#include "features/order/domain/entities/engine_promotion_entity.h"
#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/domain/entities/payment_input_entity.h"
#include "features/order/domain/entities/payment_method_entity.h"
#include "features/order/domain/entities/receipt_detail_entity.h"

// The order operations as failure-or-value results: never throws, every failure
// is a ServerFailure. The arguments are those of the data source operation of
// the same name.
class OrderRepository {
 public:
  virtual ~OrderRepository() = default;

  virtual QCoro::Task<Result<QList<BaseOrderEntity>>> getOrders(qint64 restaurantId,
                                                                std::optional<QString> statuses,
                                                                QString types) = 0;
  virtual QCoro::Task<Result<QList<OrderCountModel>>> countOrdersByType(qint64 restaurantId) = 0;
  virtual QCoro::Task<Result<OrderDetailEntity>> getOrderDetail(qint64 orderId) = 0;

  // Success once the debt is recorded; the order is none when only reading it
  // again failed, and the caller reloads it.
  virtual QCoro::Task<Result<std::optional<OrderDetailEntity>>> createDebt(qint64 orderId) = 0;
  virtual QCoro::Task<Result<OrderDetailEntity>> collectMoneyNew(qint64 orderId,
                                                                 QList<PaymentInputEntity> payments) = 0;
  // The reply's "data", untyped (null when absent).
  virtual QCoro::Task<Result<QJsonValue>> collectMoneyForDebtNew(QList<PaymentInputEntity> payments,
                                                                 qint64 receiptId) = 0;
  virtual QCoro::Task<Result<ReceiptDetailEntity>> getReceiptDetail(qint64 orderId) = 0;
  virtual QCoro::Task<Result<QList<PaymentMethodEntity>>> getPaymentMethods() = 0;
  virtual QCoro::Task<Result<OrderDetailEntity>> updatePaymentMethod(qint64 orderId,
                                                                     qint64 paymentMethodId) = 0;

  virtual QCoro::Task<Result<OrderDetailEntity>> updateCustomerInfo(qint64 customerId, qint64 orderId) = 0;
  // invoicePhotoPath: a local file, or none.
  virtual QCoro::Task<Result<OrderDetailEntity>> updateInvoiceInfo(qint64 invoice,
                                                                   std::optional<QString> invoicePhotoPath,
                                                                   qint64 orderId) = 0;

  // Success (true) only when the server answered true; anything else is a failure.
  virtual QCoro::Task<Result<bool>> confirmReturnedProducts(QJsonObject extraBody, qint64 orderId) = 0;
  virtual QCoro::Task<Result<bool>> rejectReturnedProducts(QJsonObject extraBody, qint64 orderId) = 0;

  virtual QCoro::Task<Result<OrderDetailEntity>> bookShipping(qint64 orderId, qint64 shippingPartnerId) = 0;
  virtual QCoro::Task<Result<OrderDetailEntity>> cancelShipping(QString cancelCode,
                                                                std::optional<QString> comment,
                                                                QString partnerTransactionId) = 0;

  virtual QCoro::Task<Result<CustomerEntity>> createCustomer(QString firstName, qint64 gender,
                                                             QString lastName, QString phone) = 0;

  virtual QCoro::Task<Result<EnginePromotionsResultEntity>> getEnginePromotions(qint64 orderId) = 0;
  virtual QCoro::Task<Result<EnginePromotionsResultEntity>> applyEnginePromotion(
      std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) = 0;
  virtual QCoro::Task<Result<EnginePromotionsResultEntity>> removeEnginePromotion(
      std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) = 0;
};
