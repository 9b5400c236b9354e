/*
 * Loads one customer's debt receipts into a shared state and publishes the stages of a load:
 * loading, then success or failure. Loads may overlap, so a counter numbers them, and a load
 * writes its outcome after the wait just when its number is still the newest. The customer id
 * enters the state with the loading stage, and a refresh reads it back from there.
 */
#include "features/customer_debt/presentation/cubit/customer_debt_detail_cubit.h"

#include <QPointer>
#include <exception>

#include "core/errors/error_message.h"
#include "features/customer_debt/domain/repositories/customer_debt_repository.h"

using customer_debt::DebtReceiptEntity;

CustomerDebtDetailState CustomerDebtDetailState::copyWith(
    BaseStatus newStatus, std::optional<QString> newMessage, std::optional<qint64> newCustomerId,
    std::optional<QString> newCustomerName, std::optional<QList<DebtReceiptEntity>> newReceipts) const {
  CustomerDebtDetailState next = *this;
  next.status = newStatus;
  // A success emitted without a message keeps the text of an earlier failure, so readers go by the
  // status first.
  if (newMessage) next.message = std::move(*newMessage);
  if (newCustomerId) next.customerId = *newCustomerId;
  if (newCustomerName) next.customerName = std::move(*newCustomerName);
  if (newReceipts) next.receipts = std::move(*newReceipts);
  return next;
}

CustomerDebtDetailCubit::CustomerDebtDetailCubit(CustomerDebtRepository* repository, QObject* parent)
    : Cubit<CustomerDebtDetailState>(CustomerDebtDetailState{}, parent), repository_(repository) {}

QCoro::Task<bool> CustomerDebtDetailCubit::fetchDebtDetail(qint64 customerId,
                                                           std::optional<QString> customerName) {
  QPointer<CustomerDebtDetailCubit> self(this);
  const quint64 generation = ++generation_;
  // The null test comes first because the cubit may be destroyed during the wait and the other
  // tests read its members. If load 2 starts while load 1 waits, generation_ is 2 and 1 != 2 drops
  // the first reply.
  const auto overtaken = [&] { return !self || self->isClosed() || generation != self->generation_; };
  try {
    // The new id is set while the old receipts stay, so the receipts are sure to match customerId
    // in the success state alone.
    emit(state().copyWith(BaseStatus::loading, std::nullopt, customerId, customerName));
    const Result<QList<DebtReceiptEntity>> result = co_await repository_->getCustomerDebtDetail(customerId);
    if (overtaken()) co_return false;
    if (result.isFailure()) {
      emit(state().copyWith(BaseStatus::failure, kFailurePrefix + result.failure().message()));
    } else {
      emit(state().copyWith(BaseStatus::success, std::nullopt, std::nullopt, std::nullopt, result.value()));
    }
  } catch (...) {
    if (overtaken()) co_return false;
    emit(state().copyWith(BaseStatus::failure, kUnexpectedPrefix + errorMessage(std::current_exception())));
  }
  co_return true;
}

QCoro::Task<void> CustomerDebtDetailCubit::refreshDebtDetail() {
  if (!state().customerId) co_return;
  co_await fetchDebtDetail(*state().customerId, state().customerName);
}
