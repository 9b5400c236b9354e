#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class FakeBackOffice;

// The sample orders of the demo back office: orders of every service type and
// open status in the demo staff member's restaurants, each with its full
// detail. Everything on them happened before the demo started (DemoClock);
// only table bookings and pre-orders may be booked for a later day.
namespace DemoOrders {
// Every sample order of a restaurant as full orders (the list entries are their headers).
QJsonArray orders(qint64 restaurantId);
// The full order of an id, or an empty object when no sample has it.
QJsonObject order(qint64 orderId);
// The id of the receipt an order is paid or owed on.
inline qint64 receiptIdOf(qint64 orderId) { return 3000 + orderId % 1000; }

// Live changes while the demo runs (the demo back office's events make them).
// A new order of the restaurant with that service type and status, booked now;
// it joins the list, the counts and the single order. Gives the full order.
QJsonObject addOrder(qint64 restaurantId, int type, int status);
// Moves an order (a sample or a new one) to another status.
void setStatus(qint64 orderId, int status);
// Forgets the new orders and the status changes.
void resetLiveChanges();

// What the order's lines add up to, as a bill groups them: lines not cancelled,
// net of their returns, a combo at its own price, a flash-sale line's flash part
// at its price and the rest at the product's.
double subtotal(const QJsonObject& order);
// Makes "price_original" the lines' subtotal and "total_price" that with the
// fees, less the coupon and membership discounts.
void settleTotals(QJsonObject& order);

// An order of the past as the reports name it: paid, or booked as a debt, with its receipt.
struct PastLine {
  qint64 productId = 0;
  QString name;
  QString unit;
  double price = 0;
  double quantity = 0;
};
struct PastOrder {
  qint64 id = 0;
  qint64 restaurantId = 12;
  QString code;
  int type = 3;
  QStringList tables;
  int slot = 0;
  qint64 customerId = 0;  // 0: a walk-in guest
  QString customerName;
  QString customerPhone;
  QDateTime start;
  QDateTime end;
  QList<PastLine> lines;
  double discount = 0;
  double serviceFee = 0;
  double shippingFee = 0;
  double deposit = 0;
  qint64 receiptId = 0;
  QString receiptCode;
  bool debt = false;  // booked as the customer's debt, nothing paid
  qint64 paymentMethodId = 1;
  QString paymentMethodName;
  double reduced = 0;  // the small change let go
  double tip = 0;
};
// The full order of it, its totals following from its lines.
QJsonObject pastOrder(const PastOrder& past);
// Where order() looks for an id that no sample has (the reports' orders); none by default.
void setPastOrders(std::function<std::optional<QJsonObject>(qint64 orderId)> find);

// Scripts the order list (filtered by restaurant, types and statuses), the
// single order read from the same path, and the counts by service type.
void serve(FakeBackOffice& server);
}  // namespace DemoOrders
