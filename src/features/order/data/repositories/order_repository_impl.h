/*
 * Puts the remote data source behind the OrderRepository interface, with each operation returned
 * as an awaitable Result. The borrowed pointer is the only thing stored, so one call leaves
 * nothing here for the next. Errors raised inside a remote task reach the caller as the failure
 * side once the returned task is awaited.
 */
#pragma once

#include "features/order/data/datasources/order_remote_data_source.h"
#include "features/order/domain/repositories/order_repository.h"

// Folds every data source operation into a Result.
class OrderRepositoryImpl : public OrderRepository {
 public:
  // remote is not owned.
  explicit OrderRepositoryImpl(OrderRemoteDataSource* remote) : remote_(remote) {}

  // Leaving statuses empty is allowed and is handed on as an empty optional, not as an empty
  // string.
  QCoro::Task<Result<QList<BaseOrderEntity>>> getOrders(qint64 restaurantId, std::optional<QString> statuses,
                                                        QString types) override;
  QCoro::Task<Result<QList<OrderCountModel>>> countOrdersByType(qint64 restaurantId) override;
  QCoro::Task<Result<OrderDetailEntity>> getOrderDetail(qint64 orderId) override;

  // Needs two checks: first that the Result succeeded, then that its optional holds an order.
  QCoro::Task<Result<std::optional<OrderDetailEntity>>> createDebt(qint64 orderId) override;
  QCoro::Task<Result<OrderDetailEntity>> collectMoneyNew(qint64 orderId,
                                                         QList<PaymentInputEntity> payments) override;
  // Succeeds with the raw JSON value instead of an entity, so the caller has to interpret it.
  QCoro::Task<Result<QJsonValue>> collectMoneyForDebtNew(QList<PaymentInputEntity> payments,
                                                         qint64 receiptId) override;
  QCoro::Task<Result<ReceiptDetailEntity>> getReceiptDetail(qint64 orderId) override;
  QCoro::Task<Result<QList<PaymentMethodEntity>>> getPaymentMethods() override;
  QCoro::Task<Result<OrderDetailEntity>> updatePaymentMethod(qint64 orderId, qint64 paymentMethodId) override;

  QCoro::Task<Result<OrderDetailEntity>> updateCustomerInfo(qint64 customerId, qint64 orderId) override;
  QCoro::Task<Result<OrderDetailEntity>> updateInvoiceInfo(qint64 invoice,
                                                           std::optional<QString> invoicePhotoPath,
                                                           qint64 orderId) override;

  // For both calls, look at the bool as well as at the success side: a successful Result may hold
  // false.
  QCoro::Task<Result<bool>> confirmReturnedProducts(QJsonObject extraBody, qint64 orderId) override;
  QCoro::Task<Result<bool>> rejectReturnedProducts(QJsonObject extraBody, qint64 orderId) override;

  QCoro::Task<Result<OrderDetailEntity>> bookShipping(qint64 orderId, qint64 shippingPartnerId) override;
  QCoro::Task<Result<OrderDetailEntity>> cancelShipping(QString cancelCode, std::optional<QString> comment,
                                                        QString partnerTransactionId) override;

  QCoro::Task<Result<CustomerEntity>> createCustomer(QString firstName, qint64 gender, QString lastName,
                                                     QString phone) override;

  QCoro::Task<Result<EnginePromotionsResultEntity>> getEnginePromotions(qint64 orderId) override;
  // Applying and removing take the same arguments in the same order and both yield a whole result
  // entity, the type getEnginePromotions returns.
  QCoro::Task<Result<EnginePromotionsResultEntity>> applyEnginePromotion(
      std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) override;
  QCoro::Task<Result<EnginePromotionsResultEntity>> removeEnginePromotion(
      std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) override;

 private:
  // Must be non-null and outlive this object, since the methods dereference it directly.
  OrderRemoteDataSource* remote_;
};
