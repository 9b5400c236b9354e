/*
 * Loads the customers who owe money into the state, and lets the newest load alone report its
 * outcome. Searching and refreshing differ just in the keyword they hand to the one fetch, which
 * numbers every load and compares that number once the reply is in. The stale flag is separate
 * from the state: marking raises it and signals, and the start of the next load lowers it.
 */
#include "features/customer_debt/presentation/cubit/customer_debt_list_cubit.h"

#include <QPointer>
#include <exception>

#include "core/errors/error_message.h"
#include "features/customer_debt/domain/repositories/customer_debt_repository.h"

using customer_debt::CustomerDebtEntity;

CustomerDebtListState CustomerDebtListState::copyWith(
    BaseStatus newStatus, std::optional<QString> newMessage,
    std::optional<QList<CustomerDebtEntity>> newDebts,
    std::optional<std::optional<QString>> newKeyword) const {
  CustomerDebtListState next = *this;
  next.status = newStatus;
  if (newMessage) next.message = std::move(*newMessage);
  if (newDebts) next.debts = std::move(*newDebts);
  if (newKeyword) next.keyword = std::move(*newKeyword);
  return next;
}

CustomerDebtListCubit::CustomerDebtListCubit(CustomerDebtRepository* repository, QObject* parent)
    : Cubit<CustomerDebtListState>(CustomerDebtListState{}, parent), repository_(repository) {}

QCoro::Task<bool> CustomerDebtListCubit::fetchCustomerDebts(std::optional<QString> keyword) {
  // After the co_await the cubit may be deleted, closed or busy with a newer load, so the guard
  // tests self before it reads any member. With load 1 still waiting, a second call sets
  // generation_ to 2; reply 1 then finds 1 != 2 and emits nothing.
  QPointer<CustomerDebtListCubit> self(this);
  const quint64 generation = ++generation_;
  stale_ = false;
  const auto overtaken = [&] { return !self || self->isClosed() || generation != self->generation_; };
  try {
    // The keyword arrives as a given value even when it holds none, so loading the whole list
    // clears the last search; std::nullopt here would keep it.
    emit(state().copyWith(BaseStatus::loading, std::nullopt, std::nullopt, keyword));
    const Result<QList<CustomerDebtEntity>> result = co_await repository_->getCustomerDebtList(keyword);
    if (overtaken()) co_return false;
    if (result.isFailure()) {
      emit(state().copyWith(BaseStatus::failure, kFailurePrefix + result.failure().message()));
    } else {
      emit(state().copyWith(BaseStatus::success, std::nullopt, result.value()));
    }
  } catch (...) {
    if (overtaken()) co_return false;
    emit(state().copyWith(BaseStatus::failure, kUnexpectedPrefix + errorMessage(std::current_exception())));
  }
  co_return true;
}

QCoro::Task<void> CustomerDebtListCubit::refreshDebts() { co_await fetchCustomerDebts(state().keyword); }

void CustomerDebtListCubit::markStale() {
  stale_ = true;
  Q_EMIT markedStale();
}

QCoro::Task<void> CustomerDebtListCubit::searchDebts(QString text) {
  // Named first: a conditional temporary inside co_await is miscompiled by some GCC versions.
  std::optional<QString> keyword;
  if (!text.isEmpty()) keyword = text;
  co_await fetchCustomerDebts(std::move(keyword));
}
