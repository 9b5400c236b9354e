#pragma once

#include <QCoroTask>
#include <QMap>
#include <optional>

#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"

class OrderRepository;

// How many orders each service type has, for the badges of the service tabs.
struct OrderCountState : BaseState {
  QMap<qint64, qint64> counts;         // service type id -> number of orders
  std::optional<qint64> restaurantId;  // of the last count

  // The badge number of a service tab of the order list (0 on-site service with
  // table bookings, 1 delivery, 2 take-away); 0 for any other tab.
  qint64 getCountForTab(int tabIndex) const;

  // Keeps every field not given.
  OrderCountState copyWith(BaseStatus newStatus, std::optional<QString> newMessage = std::nullopt,
                           std::optional<QMap<qint64, qint64>> newCounts = std::nullopt,
                           std::optional<qint64> newRestaurantId = std::nullopt) const;

  // The counts and the restaurant take part, so new counts always reach the screen.
  bool operator==(const OrderCountState&) const = default;
};

// The app-wide order counts. A reply overtaken by a newer count is dropped.
class OrderCountCubit : public Cubit<OrderCountState> {
  Q_OBJECT

 public:
  explicit OrderCountCubit(OrderRepository* repository, QObject* parent = nullptr);

  // Finishes once the counts or the failure have been emitted (or the reply was overtaken).
  QCoro::Task<void> countOrders(qint64 restaurantId);

 private:
  OrderRepository* repository_;
  quint64 generation_ = 0;
};
