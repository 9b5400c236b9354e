/*
 * Lets a test decide what each order repository operation answers, when it answers and in which
 * order. Every override packs its arguments into a list and forwards to the ScriptedCall of its
 * operation, whose next() records them, picks a step, waits if held or delayed, and then returns
 * or throws. Scripts are filled with reply(), fail() or throws() before the code under test makes
 * its calls. Each operation has its own steps and its own hold, so holding one does not stop the
 * others.
 */
#pragma once

#include <QCoroTask>
#include <QCoroTimer>
#include <QList>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <coroutine>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/errors/failures.h"
#include "features/order/domain/repositories/order_repository.h"

// The scripted answers of one repository operation, taken in turn (the last
// one repeats), each after its own delay; also records every call's arguments.
// Between hold() and release() calls wait, so a test orders the answers itself.
template <typename T>
class ScriptedCall {
 public:
  // Calls from now on wait before they answer, until release().
  void hold() { holding_ = true; }
  // Lets the waiting calls answer, in the order they came, and stops holding.
  void release() {
    // Holding ends and the list is swapped out before anything resumes, because a resumed call can
    // lead straight to another next() or hold(). Without the swap, a new entry in waiting_ could
    // invalidate the loop's iterators.
    holding_ = false;
    std::vector<std::coroutine_handle<>> waiting;
    waiting.swap(waiting_);
    for (std::coroutine_handle<> call : waiting) call.resume();
  }
  // Counts held calls only; one that is sleeping through its delay is not included.
  qsizetype waiting() const { return static_cast<qsizetype>(waiting_.size()); }

  ScriptedCall& reply(Result<T> result, int delayMs = 0) {
    // Returning the object allows chains, such as a reply followed by a failure for the second
    // call.
    steps_.push_back({std::move(result), {}, delayMs});
    return *this;
  }
  ScriptedCall& fail(const QString& message, int delayMs = 0) {
    return reply(ServerFailure(message), delayMs);
  }
  // Throws a std::runtime_error with the text, as no repository should.
  ScriptedCall& throws(const QString& text, int delayMs = 0) {
    // A step without a result is the mark for throwing; next() tests for it.
    steps_.push_back({std::nullopt, text, delayMs});
    return *this;
  }

  qsizetype count() const { return calls.size(); }
  QList<QVariantList> calls;  // the arguments of each call

  // A QCoro task starts running at once, so the call is on record before the caller awaits
  // anything. The arguments come by value because the coroutine can outlive the caller's
  // expression.
  QCoro::Task<Result<T>> next(QVariantList arguments) {
    calls.append(std::move(arguments));
    // An operation with no script fails at once, even while calls are held, so a forgotten script
    // shows up as a failure and not as a hang.
    if (steps_.empty()) co_return ServerFailure(QStringLiteral("not scripted"));
    // With two steps, calls use positions 0, 1, 1 and so on, since the index is capped at the last
    // one. The step is chosen before any waiting, so call order decides which answer a call gets,
    // whatever the delays. It is copied because steps_ may grow and move its elements while this
    // call is suspended.
    const Step step = steps_[std::min(index_++, steps_.size() - 1)];
    if (holding_) co_await Held{this};
    // The delay starts after the hold, so it counts from release(). Two calls with delays of 50
    // and 10 released together answer in reverse order.
    if (step.delayMs > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(step.delayMs));
    if (!step.result) throw std::runtime_error(step.error.toStdString());
    // The result is copied out, and the script keeps its own for the repeats.
    co_return *step.result;
  }

 private:
  struct Step {
    std::optional<Result<T>> result;
    QString error;
    int delayMs = 0;
  };
  // Suspends a call until release() resumes it.
  struct Held {
    ScriptedCall* call;
    bool await_ready() const noexcept { return !call->holding_; }
    // waiting_ has the only handle through which a held call goes on, so a call that is never
    // released never answers.
    void await_suspend(std::coroutine_handle<> handle) { call->waiting_.push_back(handle); }
    void await_resume() const noexcept {}
  };

  std::vector<Step> steps_;
  // Counts the calls that were given a step, and goes on rising past the last one.
  std::size_t index_ = 0;
  bool holding_ = false;
  std::vector<std::coroutine_handle<>> waiting_;
};

// An OrderRepository answering from per-operation scripts, for tests about a
// state holder alone. Optional arguments are recorded as a null QVariant when none.
class ScriptedOrderRepository : public OrderRepository {
 public:
  // The scripts are public so that tests can fill them and read the recorded calls directly. One
  // left untouched answers with the "not scripted" failure.
  ScriptedCall<QList<BaseOrderEntity>> getOrdersCall;
  ScriptedCall<QList<OrderCountModel>> countOrdersByTypeCall;
  ScriptedCall<OrderDetailEntity> getOrderDetailCall;
  ScriptedCall<std::optional<OrderDetailEntity>> createDebtCall;
  ScriptedCall<OrderDetailEntity> collectMoneyNewCall;
  ScriptedCall<QJsonValue> collectMoneyForDebtNewCall;
  ScriptedCall<ReceiptDetailEntity> getReceiptDetailCall;
  ScriptedCall<QList<PaymentMethodEntity>> getPaymentMethodsCall;
  ScriptedCall<OrderDetailEntity> updatePaymentMethodCall;
  ScriptedCall<OrderDetailEntity> updateCustomerInfoCall;
  ScriptedCall<OrderDetailEntity> updateInvoiceInfoCall;
  ScriptedCall<bool> confirmReturnedProductsCall;
  ScriptedCall<bool> rejectReturnedProductsCall;
  ScriptedCall<OrderDetailEntity> bookShippingCall;
  ScriptedCall<OrderDetailEntity> cancelShippingCall;
  ScriptedCall<CustomerEntity> createCustomerCall;
  ScriptedCall<EnginePromotionsResultEntity> getEnginePromotionsCall;
  ScriptedCall<EnginePromotionsResultEntity> applyEnginePromotionCall;
  ScriptedCall<EnginePromotionsResultEntity> removeEnginePromotionCall;

  QCoro::Task<Result<QList<BaseOrderEntity>>> getOrders(qint64 restaurantId, std::optional<QString> statuses,
                                                        QString types) override {
    // The overrides are plain functions that hand on the task from next(), and they record
    // arguments in the order of their parameters. That order differs between operations, so check
    // the signature before reading a position.
    return getOrdersCall.next({restaurantId, opt(statuses), types});
  }
  QCoro::Task<Result<QList<OrderCountModel>>> countOrdersByType(qint64 restaurantId) override {
    return countOrdersByTypeCall.next({restaurantId});
  }
  QCoro::Task<Result<OrderDetailEntity>> getOrderDetail(qint64 orderId) override {
    return getOrderDetailCall.next({orderId});
  }
  QCoro::Task<Result<std::optional<OrderDetailEntity>>> createDebt(qint64 orderId) override {
    return createDebtCall.next({orderId});
  }
  QCoro::Task<Result<OrderDetailEntity>> collectMoneyNew(qint64 orderId,
                                                         QList<PaymentInputEntity> payments) override {
    // Just the number of payments is recorded, not their contents.
    return collectMoneyNewCall.next({orderId, payments.size()});
  }
  QCoro::Task<Result<QJsonValue>> collectMoneyForDebtNew(QList<PaymentInputEntity> payments,
                                                         qint64 receiptId) override {
    // The payment count comes first here and the receipt id second, the reverse of
    // collectMoneyNew().
    return collectMoneyForDebtNewCall.next({payments.size(), receiptId});
  }
  QCoro::Task<Result<ReceiptDetailEntity>> getReceiptDetail(qint64 orderId) override {
    return getReceiptDetailCall.next({orderId});
  }
  QCoro::Task<Result<QList<PaymentMethodEntity>>> getPaymentMethods() override {
    // An empty argument list is still appended, so count() rises for this operation too.
    return getPaymentMethodsCall.next({});
  }
  QCoro::Task<Result<OrderDetailEntity>> updatePaymentMethod(qint64 orderId,
                                                             qint64 paymentMethodId) override {
    return updatePaymentMethodCall.next({orderId, paymentMethodId});
  }
  QCoro::Task<Result<OrderDetailEntity>> updateCustomerInfo(qint64 customerId, qint64 orderId) override {
    // The customer id is at position 0 and the order id at position 1.
    return updateCustomerInfoCall.next({customerId, orderId});
  }
  QCoro::Task<Result<OrderDetailEntity>> updateInvoiceInfo(qint64 invoice,
                                                           std::optional<QString> invoicePhotoPath,
                                                           qint64 orderId) override {
    return updateInvoiceInfoCall.next({invoice, opt(invoicePhotoPath), orderId});
  }
  QCoro::Task<Result<bool>> confirmReturnedProducts(QJsonObject extraBody, qint64 orderId) override {
    // The body is stored whole as a QJsonObject, which a test gets back with toJsonObject().
    return confirmReturnedProductsCall.next({QVariant::fromValue(extraBody), orderId});
  }
  QCoro::Task<Result<bool>> rejectReturnedProducts(QJsonObject extraBody, qint64 orderId) override {
    return rejectReturnedProductsCall.next({QVariant::fromValue(extraBody), orderId});
  }
  QCoro::Task<Result<OrderDetailEntity>> bookShipping(qint64 orderId, qint64 shippingPartnerId) override {
    return bookShippingCall.next({orderId, shippingPartnerId});
  }
  QCoro::Task<Result<OrderDetailEntity>> cancelShipping(QString cancelCode, std::optional<QString> comment,
                                                        QString partnerTransactionId) override {
    return cancelShippingCall.next({cancelCode, opt(comment), partnerTransactionId});
  }
  QCoro::Task<Result<CustomerEntity>> createCustomer(QString firstName, qint64 gender, QString lastName,
                                                     QString phone) override {
    return createCustomerCall.next({firstName, gender, lastName, phone});
  }
  QCoro::Task<Result<EnginePromotionsResultEntity>> getEnginePromotions(qint64 orderId) override {
    return getEnginePromotionsCall.next({orderId});
  }
  QCoro::Task<Result<EnginePromotionsResultEntity>> applyEnginePromotion(
      std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) override {
    // Both optionals keep their place when absent, so the order id is at position 1 in either
    // case.
    return applyEnginePromotionCall.next({opt(code), orderId, opt(promotionId)});
  }
  QCoro::Task<Result<EnginePromotionsResultEntity>> removeEnginePromotion(
      std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) override {
    return removeEnginePromotionCall.next({opt(code), orderId, opt(promotionId)});
  }

 private:
  template <typename V>
  static QVariant opt(const std::optional<V>& value) {
    // A present but empty string gives a valid QVariant and an absent one an invalid QVariant, so
    // isValid() tells them apart.
    return value ? QVariant::fromValue(*value) : QVariant();
  }
};
