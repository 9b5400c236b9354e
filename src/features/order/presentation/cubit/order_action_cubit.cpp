/*
 * Runs the actions on one order through the repository and turns each reply into states. General
 * actions share one path: startGeneral emits loading with the order id, the request is awaited,
 * and finishGeneral emits the outcome in the common status. Receipt, shipping and customer
 * creation follow the same steps but write their own status fields, so they leave the general
 * status alone. The last two methods only hand on the repository's task. After each wait, an
 * emitting action checks that the cubit still exists and is open before it touches the state.
 */
#include "features/order/presentation/cubit/order_action_cubit.h"

#include <QPointer>
#include <exception>

#include "features/order/domain/repositories/order_repository.h"

namespace {

// The whole text of a caught error.
QString fullText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

}  // namespace

// A none field cannot empty an optional such as orderDetail; it only leaves the earlier value in
// place.
OrderActionState OrderActionState::copyWith(Changes changes) const {
  OrderActionState next = *this;
  if (changes.status) next.status = *changes.status;
  if (changes.message) next.message = std::move(*changes.message);
  if (changes.orderId) next.orderId = *changes.orderId;
  if (changes.orderDetail) next.orderDetail = std::move(*changes.orderDetail);
  if (changes.receiptDetail) next.receiptDetail = std::move(*changes.receiptDetail);
  if (changes.receiptStatus) next.receiptStatus = *changes.receiptStatus;
  if (changes.shippingStatus) next.shippingStatus = *changes.shippingStatus;
  if (changes.shippingActionType) next.shippingActionType = *changes.shippingActionType;
  if (changes.createCustomerStatus) next.createCustomerStatus = *changes.createCustomerStatus;
  return next;
}

OrderActionCubit::OrderActionCubit(OrderRepository* repository, QObject* parent)
    : Cubit<OrderActionState>(OrderActionState{}, parent), repository_(repository) {}

// The message is not cleared here, so an earlier text can still be in the state while status is
// loading; it is to be read together with the status.
void OrderActionCubit::startGeneral(qint64 orderId) {
  emit(state().copyWith({.status = BaseStatus::loading, .orderId = orderId}));
}

void OrderActionCubit::failGeneral(const Failure& failure) {
  emit(state().copyWith({.status = BaseStatus::failure, .message = failure.message()}));
}

// The overload is picked by the result type of the request. This one replaces the held order, so
// the screen gets the order as it is after the action.
void OrderActionCubit::finishGeneral(const Result<OrderDetailEntity>& result) {
  if (result.isFailure()) {
    failGeneral(result.failure());
  } else {
    emit(state().copyWith({.status = BaseStatus::success, .orderDetail = result.value()}));
  }
}

// For actions whose reply carries no order: orderDetail keeps what it held before, and the value
// of the bool is not read.
void OrderActionCubit::finishGeneral(const Result<bool>& result) {
  if (result.isFailure()) {
    failGeneral(result.failure());
  } else {
    emit(state().copyWith({.status = BaseStatus::success}));
  }
}

// A debt can be recorded without an order coming back, so success has two forms here: with an
// order, or with none after a second read has also failed.
QCoro::Task<Result<std::optional<OrderDetailEntity>>> OrderActionCubit::createDebt(qint64 orderId) {
  using Outcome = Result<std::optional<OrderDetailEntity>>;
  QPointer<OrderActionCubit> self(this);
  startGeneral(orderId);
  const Outcome result = co_await repository_->createDebt(orderId);
  // The caller still gets the outcome of the debt when the cubit is gone; only the states and the
  // second read are skipped.
  if (!self || self->isClosed()) co_return result;
  if (result.isFailure()) {
    failGeneral(result.failure());
    co_return result;
  }
  std::optional<OrderDetailEntity> order = result.value();
  if (!order) {
    // The debt is recorded; only reading the order back failed. Try once more,
    // and report the debt as recorded either way.
    const Result<OrderDetailEntity> reload = co_await repository_->getOrderDetail(orderId);
    // This second wait needs its own check, as the cubit may have gone away since the first. The
    // debt counts as a success here too.
    if (!self || self->isClosed()) co_return Outcome(order);
    if (reload.isSuccess()) order = reload.value();
  }
  // If order is still none, copyWith keeps the earlier orderDetail, so the state shows success
  // with the order as it was before the debt.
  emit(state().copyWith({.status = BaseStatus::success, .orderDetail = order}));
  co_return Outcome(order);
}

// Each general action: loading with the order id, then the outcome, unless the
// holder went away meanwhile.

QCoro::Task<Result<OrderDetailEntity>> OrderActionCubit::collectMoneyNew(qint64 orderId,
                                                                         QList<PaymentInputEntity> payments) {
  QPointer<OrderActionCubit> self(this);
  startGeneral(orderId);
  // The result goes back to the caller whether or not a state was emitted, so money that was
  // collected is reported even after the screen has closed.
  Result<OrderDetailEntity> result = co_await repository_->collectMoneyNew(orderId, payments);
  if (self && !self->isClosed()) self->finishGeneral(result);
  co_return result;
}

// Callers get no result from this and the next four actions; they learn the outcome from the state
// alone.
QCoro::Task<void> OrderActionCubit::updatePaymentMethod(qint64 orderId, qint64 paymentMethodId) {
  QPointer<OrderActionCubit> self(this);
  startGeneral(orderId);
  const Result<OrderDetailEntity> result =
      co_await repository_->updatePaymentMethod(orderId, paymentMethodId);
  if (self && !self->isClosed()) self->finishGeneral(result);
}

QCoro::Task<void> OrderActionCubit::updateCustomerInfo(qint64 customerId, qint64 orderId) {
  QPointer<OrderActionCubit> self(this);
  startGeneral(orderId);
  const Result<OrderDetailEntity> result = co_await repository_->updateCustomerInfo(customerId, orderId);
  if (self && !self->isClosed()) self->finishGeneral(result);
}

// The path is taken by value, so the coroutine holds its own copy for as long as the request runs.
QCoro::Task<void> OrderActionCubit::updateInvoiceInfo(qint64 invoice, std::optional<QString> invoicePhotoPath,
                                                      qint64 orderId) {
  QPointer<OrderActionCubit> self(this);
  startGeneral(orderId);
  const Result<OrderDetailEntity> result =
      co_await repository_->updateInvoiceInfo(invoice, invoicePhotoPath, orderId);
  if (self && !self->isClosed()) self->finishGeneral(result);
}

// Uses the bool form of finishGeneral, so the order held in the state is not refreshed by a
// confirmation; rejectReturnedProducts behaves the same.
QCoro::Task<void> OrderActionCubit::confirmReturnedProducts(QJsonObject extraBody, qint64 orderId) {
  QPointer<OrderActionCubit> self(this);
  startGeneral(orderId);
  const Result<bool> result = co_await repository_->confirmReturnedProducts(extraBody, orderId);
  if (self && !self->isClosed()) self->finishGeneral(result);
}

QCoro::Task<void> OrderActionCubit::rejectReturnedProducts(QJsonObject extraBody, qint64 orderId) {
  QPointer<OrderActionCubit> self(this);
  startGeneral(orderId);
  const Result<bool> result = co_await repository_->rejectReturnedProducts(extraBody, orderId);
  if (self && !self->isClosed()) self->finishGeneral(result);
}

// Leaves status and orderId untouched, so a receipt can load beside a general action without
// disturbing its progress.
QCoro::Task<void> OrderActionCubit::getReceiptDetail(qint64 orderId) {
  QPointer<OrderActionCubit> self(this);
  emit(state().copyWith({.receiptStatus = BaseStatus::loading}));
  try {
    const Result<ReceiptDetailEntity> result = co_await repository_->getReceiptDetail(orderId);
    if (!self || self->isClosed()) co_return;
    if (result.isFailure()) {
      // Designated initializers must follow the order in which Changes declares its fields, so
      // message comes before receiptStatus; swapping them does not compile.
      emit(state().copyWith({.message = result.failure().message(), .receiptStatus = BaseStatus::failure}));
    } else {
      emit(state().copyWith({.receiptDetail = result.value(), .receiptStatus = BaseStatus::success}));
    }
  } catch (...) {
    // An exception can also arrive after the wait, when the cubit is already gone, so the check is
    // repeated before emitting.
    if (!self || self->isClosed()) co_return;
    emit(state().copyWith(
        {.message = QStringLiteral("Lỗi không mong muốn: ") + fullText(std::current_exception()),
         .receiptStatus = BaseStatus::failure}));
  }
}

// Gives the outcome twice: as createCustomerStatus for the screen and as the returned customer for
// the caller. The customer itself is not stored in the state.
QCoro::Task<std::optional<CustomerEntity>> OrderActionCubit::createCustomer(QString firstName, qint64 gender,
                                                                            QString lastName, QString phone) {
  QPointer<OrderActionCubit> self(this);
  emit(state().copyWith({.createCustomerStatus = BaseStatus::loading}));
  const Result<CustomerEntity> result =
      co_await repository_->createCustomer(firstName, gender, lastName, phone);
  // None is returned here whatever the reply was, so a caller cannot conclude from none that no
  // customer was created.
  if (!self || self->isClosed()) co_return std::nullopt;
  if (result.isFailure()) {
    emit(state().copyWith(
        {.message = result.failure().message(), .createCustomerStatus = BaseStatus::failure}));
    co_return std::nullopt;
  }
  emit(state().copyWith({.createCustomerStatus = BaseStatus::success}));
  co_return result.value();
}

// Booking and cancelling share shippingStatus, so each state also names the action type; without
// it a listener could not tell whose loading, success or failure it sees.
QCoro::Task<void> OrderActionCubit::bookShipping(qint64 orderId, qint64 shippingPartnerId) {
  QPointer<OrderActionCubit> self(this);
  emit(state().copyWith({.orderId = orderId,
                         .shippingStatus = BaseStatus::loading,
                         .shippingActionType = ShippingActionType::book}));
  const Result<OrderDetailEntity> result = co_await repository_->bookShipping(orderId, shippingPartnerId);
  if (!self || self->isClosed()) co_return;
  if (result.isFailure()) {
    emit(state().copyWith({.message = result.failure().message(),
                           .shippingStatus = BaseStatus::failure,
                           .shippingActionType = ShippingActionType::book}));
  } else {
    emit(state().copyWith({.orderDetail = result.value(),
                           .shippingStatus = BaseStatus::success,
                           .shippingActionType = ShippingActionType::book}));
  }
}

// Takes no order id, because the transaction id identifies the delivery to cancel; the orderId in
// the state stays as it was.
QCoro::Task<void> OrderActionCubit::cancelShipping(QString cancelCode, std::optional<QString> comment,
                                                   QString partnerTransactionId) {
  QPointer<OrderActionCubit> self(this);
  emit(state().copyWith(
      {.shippingStatus = BaseStatus::loading, .shippingActionType = ShippingActionType::cancel}));
  const Result<OrderDetailEntity> result =
      co_await repository_->cancelShipping(cancelCode, comment, partnerTransactionId);
  if (!self || self->isClosed()) co_return;
  if (result.isFailure()) {
    emit(state().copyWith({.message = result.failure().message(),
                           .shippingStatus = BaseStatus::failure,
                           .shippingActionType = ShippingActionType::cancel}));
  } else {
    // Unlike the other successes, this one writes a message, which replaces any earlier failure
    // text in the shared field.
    emit(state().copyWith({.message = QStringLiteral("Hủy vận chuyển thành công"),
                           .orderDetail = result.value(),
                           .shippingStatus = BaseStatus::success,
                           .shippingActionType = ShippingActionType::cancel}));
  }
}

// Not a coroutine itself: it returns the repository's task and uses no member afterwards, so it
// needs no check that the cubit still exists. The caller must handle failures, as no state reports
// them.
QCoro::Task<Result<QJsonValue>> OrderActionCubit::collectMoneyForDebtNew(QList<PaymentInputEntity> payments,
                                                                         qint64 receiptId) {
  return repository_->collectMoneyForDebtNew(std::move(payments), receiptId);
}

QCoro::Task<Result<QList<PaymentMethodEntity>>> OrderActionCubit::getPaymentMethods() {
  return repository_->getPaymentMethods();
}
