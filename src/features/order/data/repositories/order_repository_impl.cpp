/*
 * Turns data source coroutines into ones that yield a Result: a returned value becomes the success
 * side, and an exception raised while awaiting or converting it becomes a ServerFailure. Most
 * methods start the remote call and hand its task to fold, or to foldList when the answer is a
 * list. createDebt awaits the call itself, because its answer may hold no order. The arguments are
 * passed on as they came, so the rules about their values are not applied in this layer.
 */
#include "features/order/data/repositories/order_repository_impl.h"

#include <exception>

#include "core/errors/error_message.h"

namespace {

// The value as the success side, any error as a ServerFailure with its
// user-facing text.
template <typename T, typename From>
QCoro::Task<Result<T>> fold(QCoro::Task<From> operation) {
  // The task is a by-value parameter, so it lives in this coroutine's frame while the wait is
  // suspended. Awaiting it rethrows whatever the remote coroutine threw, which is why the co_await
  // has to stay inside the try.
  try {
    From value = co_await std::move(operation);
    // The explicit T(...) converts the data source's type to the one the interface promises, so
    // From must be convertible to T. A throw during that conversion also ends as a failure.
    co_return Result<T>(T(std::move(value)));
  } catch (...) {
    // The exception has to be fetched inside the handler, as std::current_exception() is null once
    // nothing is being handled.
    co_return Result<T>(ServerFailure(errorMessage(std::current_exception())));
  }
}

// The caller names T and the compiler deduces From from the task, as in
// foldList<BaseOrderEntity>(...).
template <typename T, typename From>
QCoro::Task<Result<QList<T>>> foldList(QCoro::Task<QList<From>> operation) {
  try {
    const QList<From> values = co_await std::move(operation);
    // Converts element by element in the received order, because a QList<From> is not itself a
    // QList<T>. An empty answer gives a successful empty list, not a failure.
    co_return Result<QList<T>>(QList<T>(values.begin(), values.end()));
  } catch (...) {
    co_return Result<QList<T>>(ServerFailure(errorMessage(std::current_exception())));
  }
}

}  // namespace

QCoro::Task<Result<QList<BaseOrderEntity>>> OrderRepositoryImpl::getOrders(qint64 restaurantId,
                                                                           std::optional<QString> statuses,
                                                                           QString types) {
  return foldList<BaseOrderEntity>(remote_->getOrders(restaurantId, std::move(statuses), std::move(types)));
}

QCoro::Task<Result<QList<OrderCountModel>>> OrderRepositoryImpl::countOrdersByType(qint64 restaurantId) {
  return foldList<OrderCountModel>(remote_->countOrdersByType(restaurantId));
}

QCoro::Task<Result<OrderDetailEntity>> OrderRepositoryImpl::getOrderDetail(qint64 orderId) {
  return fold<OrderDetailEntity>(remote_->getOrderDetail(orderId));
}

QCoro::Task<Result<std::optional<OrderDetailEntity>>> OrderRepositoryImpl::createDebt(qint64 orderId) {
  try {
    std::optional<OrderDetailModel> order = co_await remote_->createDebt(orderId);
    // No order is a success too: the Result holds an empty optional, which keeps this case apart
    // from an error.
    if (!order) co_return Result<std::optional<OrderDetailEntity>>(std::optional<OrderDetailEntity>());
    // Dereferencing is valid only after the check above. The order is a local, so its content can
    // be moved out.
    co_return Result<std::optional<OrderDetailEntity>>(std::optional<OrderDetailEntity>(std::move(*order)));
  } catch (...) {
    co_return Result<std::optional<OrderDetailEntity>>(ServerFailure(errorMessage(std::current_exception())));
  }
}

QCoro::Task<Result<OrderDetailEntity>> OrderRepositoryImpl::collectMoneyNew(
    qint64 orderId, QList<PaymentInputEntity> payments) {
  return fold<OrderDetailEntity>(remote_->collectMoneyNew(orderId, std::move(payments)));
}

QCoro::Task<Result<QJsonValue>> OrderRepositoryImpl::collectMoneyForDebtNew(
    QList<PaymentInputEntity> payments, qint64 receiptId) {
  // A JSON null or undefined value still counts as success here; only an exception makes a
  // failure.
  return fold<QJsonValue>(remote_->collectMoneyForDebtNew(std::move(payments), receiptId));
}

QCoro::Task<Result<ReceiptDetailEntity>> OrderRepositoryImpl::getReceiptDetail(qint64 orderId) {
  return fold<ReceiptDetailEntity>(remote_->getReceiptDetail(orderId));
}

QCoro::Task<Result<QList<PaymentMethodEntity>>> OrderRepositoryImpl::getPaymentMethods() {
  return foldList<PaymentMethodEntity>(remote_->getPaymentMethods());
}

QCoro::Task<Result<OrderDetailEntity>> OrderRepositoryImpl::updatePaymentMethod(qint64 orderId,
                                                                                qint64 paymentMethodId) {
  return fold<OrderDetailEntity>(remote_->updatePaymentMethod(orderId, paymentMethodId));
}

// The customer id comes first here, while updatePaymentMethod takes the order id first. Both are
// qint64, so swapped arguments would compile.
QCoro::Task<Result<OrderDetailEntity>> OrderRepositoryImpl::updateCustomerInfo(qint64 customerId,
                                                                               qint64 orderId) {
  return fold<OrderDetailEntity>(remote_->updateCustomerInfo(customerId, orderId));
}

QCoro::Task<Result<OrderDetailEntity>> OrderRepositoryImpl::updateInvoiceInfo(
    qint64 invoice, std::optional<QString> invoicePhotoPath, qint64 orderId) {
  return fold<OrderDetailEntity>(remote_->updateInvoiceInfo(invoice, std::move(invoicePhotoPath), orderId));
}

QCoro::Task<Result<bool>> OrderRepositoryImpl::confirmReturnedProducts(QJsonObject extraBody,
                                                                       qint64 orderId) {
  // The data source's bool is passed through, so false arrives as a success holding false, not as
  // a ServerFailure.
  return fold<bool>(remote_->confirmReturnedProducts(std::move(extraBody), orderId));
}

QCoro::Task<Result<bool>> OrderRepositoryImpl::rejectReturnedProducts(QJsonObject extraBody, qint64 orderId) {
  return fold<bool>(remote_->rejectReturnedProducts(std::move(extraBody), orderId));
}

QCoro::Task<Result<OrderDetailEntity>> OrderRepositoryImpl::bookShipping(qint64 orderId,
                                                                         qint64 shippingPartnerId) {
  return fold<OrderDetailEntity>(remote_->bookShipping(orderId, shippingPartnerId));
}

QCoro::Task<Result<OrderDetailEntity>> OrderRepositoryImpl::cancelShipping(QString cancelCode,
                                                                           std::optional<QString> comment,
                                                                           QString partnerTransactionId) {
  // The code and the transaction id are both QString, so their order must match the data source's
  // by hand.
  return fold<OrderDetailEntity>(
      remote_->cancelShipping(std::move(cancelCode), std::move(comment), std::move(partnerTransactionId)));
}

QCoro::Task<Result<CustomerEntity>> OrderRepositoryImpl::createCustomer(QString firstName, qint64 gender,
                                                                        QString lastName, QString phone) {
  return fold<CustomerEntity>(
      remote_->createCustomer(std::move(firstName), gender, std::move(lastName), std::move(phone)));
}

QCoro::Task<Result<EnginePromotionsResultEntity>> OrderRepositoryImpl::getEnginePromotions(qint64 orderId) {
  return fold<EnginePromotionsResultEntity>(remote_->getEnginePromotions(orderId));
}

QCoro::Task<Result<EnginePromotionsResultEntity>> OrderRepositoryImpl::applyEnginePromotion(
    std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) {
  // Either code or promotionId may be empty, and both are forwarded unchanged; this layer does not
  // choose between them.
  return fold<EnginePromotionsResultEntity>(
      remote_->applyEnginePromotion(std::move(code), orderId, promotionId));
}

QCoro::Task<Result<EnginePromotionsResultEntity>> OrderRepositoryImpl::removeEnginePromotion(
    std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) {
  return fold<EnginePromotionsResultEntity>(
      remote_->removeEnginePromotion(std::move(code), orderId, promotionId));
}
