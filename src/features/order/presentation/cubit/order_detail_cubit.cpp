/*
 * Holds the order of one screen, filled either by a load or by an order handed in. Both ways raise
 * the same generation number, so whichever came last wins and an older reply is dropped. A refresh
 * repeats the load with the id stored by the last one.
 */
#include "features/order/presentation/cubit/order_detail_cubit.h"

#include <QPointer>
#include <exception>

#include "core/errors/error_message.h"
#include "features/order/domain/repositories/order_repository.h"

OrderDetailState OrderDetailState::copyWith(BaseStatus newStatus, std::optional<QString> newMessage,
                                            std::optional<OrderDetailEntity> newOrderDetail,
                                            std::optional<qint64> newOrderId) const {
  OrderDetailState next = *this;
  next.status = newStatus;
  if (newMessage) next.message = std::move(*newMessage);
  if (newOrderDetail) next.orderDetail = std::move(*newOrderDetail);
  if (newOrderId) next.orderId = *newOrderId;
  return next;
}

OrderDetailCubit::OrderDetailCubit(OrderRepository* repository, QObject* parent)
    : Cubit<OrderDetailState>(OrderDetailState{}, parent), repository_(repository) {}

QCoro::Task<void> OrderDetailCubit::getOrderDetail(qint64 orderId) {
  QPointer<OrderDetailCubit> self(this);
  const quint64 generation = ++generation_;
  emit(state().copyWith(BaseStatus::loading, std::nullopt, std::nullopt, orderId));
  try {
    const Result<OrderDetailEntity> result = co_await repository_->getOrderDetail(orderId);
    // If load 1 is waiting when load 2 starts, generation_ is 2 and reply 1 is dropped, even when
    // it arrives last.
    if (!self || self->isClosed() || generation != generation_) co_return;
    if (result.isFailure()) {
      emit(state().copyWith(BaseStatus::failure, result.failure().message()));
    } else {
      emit(state().copyWith(BaseStatus::success, std::nullopt, result.value()));
    }
  } catch (...) {
    if (!self || self->isClosed() || generation != generation_) co_return;
    emit(state().copyWith(BaseStatus::failure,
                          QStringLiteral("Lỗi không mong muốn: ") + errorMessage(std::current_exception())));
  }
}

QCoro::Task<void> OrderDetailCubit::refreshOrderDetail() {
  if (!state().orderId) co_return;
  co_await getOrderDetail(*state().orderId);
}

// Raising the number first stops a load still in flight from replacing this order with older data.
// The stored orderId is not changed, so a later refresh still loads the id of the last load.
void OrderDetailCubit::updateOrderDetail(const OrderDetailEntity& order) {
  ++generation_;
  emit(state().copyWith(BaseStatus::success, std::nullopt, order));
}
