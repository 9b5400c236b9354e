/*
 * Counts a restaurant's orders by type and keeps the totals in a map from which the tab badges are
 * computed. Each count takes a new generation number, and a reply is used only while its number is
 * still the latest. Loading and failure states keep the old map, so the badges hold their numbers
 * until a new count succeeds.
 */
#include "features/order/presentation/cubit/order_count_cubit.h"

#include <QPointer>
#include <exception>

#include "core/errors/error_message.h"
#include "features/order/domain/repositories/order_repository.h"

namespace {
const QString kUnexpected = QStringLiteral("Lỗi không mong muốn: ");
}  // namespace

// A type missing from the map counts as 0. With counts {0: 4, 1: 2, 3: 5}, tab 0 gives 5 + 0 = 5,
// tab 1 gives 2 and tab 2 gives 4.
qint64 OrderCountState::getCountForTab(int tabIndex) const {
  switch (tabIndex) {
    case 0: return counts.value(3) + counts.value(2);
    case 1: return counts.value(1);
    case 2: return counts.value(0);
    default: return 0;
  }
}

OrderCountState OrderCountState::copyWith(BaseStatus newStatus, std::optional<QString> newMessage,
                                          std::optional<QMap<qint64, qint64>> newCounts,
                                          std::optional<qint64> newRestaurantId) const {
  OrderCountState next = *this;
  next.status = newStatus;
  if (newMessage) next.message = std::move(*newMessage);
  if (newCounts) next.counts = std::move(*newCounts);
  if (newRestaurantId) next.restaurantId = *newRestaurantId;
  return next;
}

OrderCountCubit::OrderCountCubit(OrderRepository* repository, QObject* parent)
    : Cubit<OrderCountState>(OrderCountState{}, parent), repository_(repository) {}

QCoro::Task<void> OrderCountCubit::countOrders(qint64 restaurantId) {
  QPointer<OrderCountCubit> self(this);
  const quint64 generation = ++generation_;
  try {
    emit(state().copyWith(BaseStatus::loading, std::nullopt, std::nullopt, restaurantId));
    const Result<QList<OrderCountModel>> result = co_await repository_->countOrdersByType(restaurantId);
    // The pointer is tested first because generation_ is a member and cannot be read once the
    // cubit is deleted.
    if (!self || self->isClosed() || generation != generation_) co_return;
    if (result.isFailure()) {
      emit(state().copyWith(BaseStatus::failure, result.failure().message()));
      co_return;
    }
    // Built from empty, so types missing from the reply disappear; if a type comes twice, the
    // later total replaces the earlier one.
    QMap<qint64, qint64> counts;
    for (const OrderCountModel& count : result.value()) counts.insert(count.type, count.total);
    emit(state().copyWith(BaseStatus::success, std::nullopt, counts));
  } catch (...) {
    if (!self || self->isClosed() || generation != generation_) co_return;
    emit(state().copyWith(BaseStatus::failure, kUnexpected + errorMessage(std::current_exception())));
  }
}
