#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>

#include "core/entities/pusher/pusher_notification.h"

struct Profile;
class OrderCountCubit;
class OrderDetailCubit;
class OrderListCubit;

// The calls the session and the main layout make to the real-time service:
// connect to the restaurants of a profile, disconnect, and a broadcast of
// notifications. The real-time service implements it.
class RealtimeConnector : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual QCoro::Task<void> connectProfile(Profile profile) = 0;
  virtual QCoro::Task<void> disconnectAll() = 0;

  // The state holders that events reload. The screens write and clear them;
  // the service never owns them. A holder that goes away is forgotten.
  OrderListCubit* orderListCubit() const;
  OrderCountCubit* orderCountCubit() const;
  void setOrderListCubit(OrderListCubit* cubit);
  void setOrderCountCubit(OrderCountCubit* cubit);
  void unregisterOrderListCubit();
  void unregisterOrderCountCubit();
  // One detail holder per order id; a later registration replaces the earlier.
  void registerOrderDetailCubit(qint64 orderId, OrderDetailCubit* cubit);
  void unregisterOrderDetailCubit(qint64 orderId);
  OrderDetailCubit* orderDetailCubit(qint64 orderId) const;

 Q_SIGNALS:
  // Every open main layout hears every notification, and so does every open order detail.
  void notification(const PusherNotification& notice);

 protected:
  // Logout forgets every registered holder.
  void forgetRegisteredHolders();
  // The detail holders still alive, by order id.
  QHash<qint64, OrderDetailCubit*> orderDetailCubits() const;

 private:
  QPointer<QObject> orderList_;
  QPointer<QObject> orderCount_;
  QHash<qint64, QPointer<QObject>> details_;
};

// Connects nowhere: only the holder registrations (the locator holds PusherService).
class NoopRealtimeConnector : public RealtimeConnector {
  Q_OBJECT

 public:
  using RealtimeConnector::RealtimeConnector;

  QCoro::Task<void> connectProfile(Profile profile) override;
  QCoro::Task<void> disconnectAll() override;
};
