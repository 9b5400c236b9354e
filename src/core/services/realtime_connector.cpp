/*
 * Holds the objects that real-time events reload as weak references, so none is owned and a
 * destroyed one reads as null. Screens set and clear them by type, and a subclass looks them up
 * when an event arrives. Details are kept per order id, and a disconnect drops all three kinds
 * together.
 */
#include "core/services/realtime_connector.h"

#include "features/auth/domain/entities/profile.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"

// The cast from QObject needs the complete cubit type, hence the include. It is sound because the
// typed setter is the only way in.
OrderListCubit* RealtimeConnector::orderListCubit() const { return static_cast<OrderListCubit*>(orderList_.data()); }

OrderCountCubit* RealtimeConnector::orderCountCubit() const {
  return static_cast<OrderCountCubit*>(orderCount_.data());
}

void RealtimeConnector::setOrderListCubit(OrderListCubit* cubit) { orderList_ = cubit; }
void RealtimeConnector::setOrderCountCubit(OrderCountCubit* cubit) { orderCount_ = cubit; }
void RealtimeConnector::unregisterOrderListCubit() { orderList_.clear(); }
void RealtimeConnector::unregisterOrderCountCubit() { orderCount_.clear(); }

void RealtimeConnector::registerOrderDetailCubit(qint64 orderId, OrderDetailCubit* cubit) {
  details_.insert(orderId, cubit);
}

void RealtimeConnector::unregisterOrderDetailCubit(qint64 orderId) { details_.remove(orderId); }

OrderDetailCubit* RealtimeConnector::orderDetailCubit(qint64 orderId) const {
  return static_cast<OrderDetailCubit*>(details_.value(orderId).data());
}

// Entries of destroyed holders stay in details_ until unregistered or replaced, so dead ones are
// skipped here and callers get no null pointers.
QHash<qint64, OrderDetailCubit*> RealtimeConnector::orderDetailCubits() const {
  QHash<qint64, OrderDetailCubit*> alive;
  for (auto it = details_.begin(); it != details_.end(); ++it) {
    if (it.value()) alive.insert(it.key(), static_cast<OrderDetailCubit*>(it.value().data()));
  }
  return alive;
}

void RealtimeConnector::forgetRegisteredHolders() {
  orderList_.clear();
  orderCount_.clear();
  details_.clear();
}

QCoro::Task<void> NoopRealtimeConnector::connectProfile(Profile profile) {
  (void)profile;
  co_return;
}

QCoro::Task<void> NoopRealtimeConnector::disconnectAll() {
  forgetRegisteredHolders();
  co_return;
}
