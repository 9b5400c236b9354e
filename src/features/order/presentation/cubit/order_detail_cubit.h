#pragma once

#include <QCoroTask>
#include <optional>

#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"
#include "features/order/domain/entities/order_detail_entity.h"

class OrderRepository;

// The one order an order detail screen shows.
struct OrderDetailState : BaseState {
  std::optional<OrderDetailEntity> orderDetail;  // the last order loaded or given
  std::optional<qint64> orderId;                 // set by every load

  // Keeps every field not given, so loading and failure states still carry the last order.
  OrderDetailState copyWith(BaseStatus newStatus, std::optional<QString> newMessage = std::nullopt,
                            std::optional<OrderDetailEntity> newOrderDetail = std::nullopt,
                            std::optional<qint64> newOrderId = std::nullopt) const;

  bool operator==(const OrderDetailState&) const = default;
};

// Loads, reloads and takes over the order of one detail screen. A load
// overtaken by a newer load or by an order given through updateOrderDetail is
// dropped.
class OrderDetailCubit : public Cubit<OrderDetailState> {
  Q_OBJECT

 public:
  explicit OrderDetailCubit(OrderRepository* repository, QObject* parent = nullptr);

  // Finishes once the result has been emitted (or the reply was overtaken).
  QCoro::Task<void> getOrderDetail(qint64 orderId);
  // Reloads the order id held; nothing before the first load.
  QCoro::Task<void> refreshOrderDetail();
  // Shows an order another call has returned, without a request.
  void updateOrderDetail(const OrderDetailEntity& order);

 private:
  OrderRepository* repository_;
  quint64 generation_ = 0;
};
