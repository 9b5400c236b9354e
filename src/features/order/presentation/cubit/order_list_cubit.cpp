/*
 * Fetches a restaurant's orders, filtered by types and statuses, and keeps them in the state
 * together with the request's values. The values are stored with the loading state, before the
 * reply, so refreshOrders can repeat even a fetch that failed. A generation number lets only the
 * newest fetch emit its outcome, and the old orders stay in the state until a fetch succeeds.
 */
#include "features/order/presentation/cubit/order_list_cubit.h"

#include <QPointer>
#include <exception>

#include "core/errors/error_message.h"
#include "core/logs/talker_service.h"
#include "features/order/domain/repositories/order_repository.h"

namespace {
const QString kUnexpected = QStringLiteral("Lỗi không mong muốn: ");
}  // namespace

OrderListState OrderListState::copyWith(BaseStatus newStatus, std::optional<QString> newMessage,
                                        std::optional<QList<BaseOrderEntity>> newOrders,
                                        std::optional<qint64> newRestaurantId,
                                        std::optional<QString> newTypes,
                                        std::optional<QString> newStatuses) const {
  OrderListState next = *this;
  next.status = newStatus;
  if (newMessage) next.message = std::move(*newMessage);
  if (newOrders) next.orders = std::move(*newOrders);
  if (newRestaurantId) next.restaurantId = *newRestaurantId;
  if (newTypes) next.types = std::move(*newTypes);
  if (newStatuses) next.statuses = std::move(*newStatuses);
  return next;
}

OrderListCubit::OrderListCubit(OrderRepository* repository, QObject* parent)
    : Cubit<OrderListState>(OrderListState{}, parent), repository_(repository) {}

// Gives true when this call emitted its own outcome, be it success or failure, and false when it
// was overtaken or the cubit went away. True therefore does not mean that orders were loaded.
QCoro::Task<bool> OrderListCubit::fetchOrders(qint64 restaurantId, std::optional<QString> statuses,
                                              QString types) {
  QPointer<OrderListCubit> self(this);
  const quint64 generation = ++generation_;
  try {
    emit(state().copyWith(BaseStatus::loading, std::nullopt, std::nullopt, restaurantId, types, statuses));
    // Ids start at 1, so 0 or a negative id fails without a request. The generation was already
    // raised, so a fetch still in flight is dropped and cannot cover this failure.
    if (restaurantId < 1) {
      emit(state().copyWith(BaseStatus::failure, QStringLiteral("ID nhà hàng không hợp lệ")));
      co_return true;
    }
    // The two texts are filled in by one arg call, so a percent sign followed by a digit inside
    // types is not taken for a placeholder.
    TalkerService::log(QStringLiteral("Fetching orders for restaurantId: %1, types: %2, statuses: %3")
                           .arg(restaurantId)
                           .arg(types, statuses.value_or(QStringLiteral("null"))),
                       QStringLiteral("OrderListCubit"));
    const Result<QList<BaseOrderEntity>> result =
        co_await repository_->getOrders(restaurantId, statuses, types);
    if (!self || self->isClosed() || generation != generation_) co_return false;
    if (result.isFailure()) {
      emit(state().copyWith(BaseStatus::failure, QStringLiteral("Không thể tải danh sách đơn hàng: ") +
                                                     result.failure().message()));
    } else {
      emit(state().copyWith(BaseStatus::success, std::nullopt, result.value()));
    }
  } catch (...) {
    // An overtaken fetch that throws is dropped like a late reply, so its error cannot replace the
    // state of the newer one.
    if (!self || self->isClosed() || generation != generation_) co_return false;
    emit(state().copyWith(BaseStatus::failure, kUnexpected + errorMessage(std::current_exception())));
  }
  co_return true;
}

// Does nothing until a restaurant id is stored. The result of fetchOrders is not passed on, so
// callers read the outcome from the state.
QCoro::Task<void> OrderListCubit::refreshOrders() {
  if (!state().restaurantId) co_return;
  const qint64 restaurantId = *state().restaurantId;
  const std::optional<QString> statuses = state().statuses;
  const QString types = state().types.value_or(QString());
  co_await fetchOrders(restaurantId, statuses, types);
}
