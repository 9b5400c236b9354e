#pragma once

#include <QJsonArray>
#include <QJsonObject>

class FakeBackOffice;

// The demo back office's answers to what staff do on an order: collecting
// money and debts, the receipt, payment methods, customers, the invoice,
// returned products, deliveries, moving lines between tables and the
// promotion engine. Answers are built from the sample orders; only the
// collections and debts, the customers and the moved lines (DemoCollectMoney,
// DemoCustomers, DemoTransfer) are kept between requests.
namespace DemoOrderActions {
// The promotion engine's answer for an order, with the given promotion ids applied.
QJsonObject enginePromotions(qint64 orderId, const QList<qint64>& applied);

void serve(FakeBackOffice& server);
}  // namespace DemoOrderActions
