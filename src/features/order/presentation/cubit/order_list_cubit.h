#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"
#include "features/order/domain/entities/base_order_entity.h"

class OrderRepository;

// The orders of one restaurant for the chosen service types and statuses.
struct OrderListState : BaseState {
  QList<BaseOrderEntity> orders;       // in the server's order
  std::optional<qint64> restaurantId;  // of the last fetch
  std::optional<QString> types;        // comma-joined service type ids of the last fetch
  std::optional<QString> statuses;     // comma-joined status ids of the last fetch

  // Keeps every field not given.
  OrderListState copyWith(BaseStatus newStatus, std::optional<QString> newMessage = std::nullopt,
                          std::optional<QList<BaseOrderEntity>> newOrders = std::nullopt,
                          std::optional<qint64> newRestaurantId = std::nullopt,
                          std::optional<QString> newTypes = std::nullopt,
                          std::optional<QString> newStatuses = std::nullopt) const;

  bool operator==(const OrderListState&) const = default;
};

// The app-wide order list. A reply overtaken by a newer fetch is dropped.
class OrderListCubit : public Cubit<OrderListState> {
  Q_OBJECT

 public:
  explicit OrderListCubit(OrderRepository* repository, QObject* parent = nullptr);

  // Finishes once the outcome has been emitted: true then, false when a newer
  // fetch overtook this one (or the holder closed) and nothing was emitted.
  QCoro::Task<bool> fetchOrders(qint64 restaurantId, std::optional<QString> statuses, QString types);
  // Repeats the last fetch; nothing before the first one.
  QCoro::Task<void> refreshOrders();

 private:
  OrderRepository* repository_;
  quint64 generation_ = 0;
};
