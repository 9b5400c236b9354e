#pragma once

#include <QJsonObject>
#include <optional>

class FakeBackOffice;

// The demo back office's answers to the collect-money dialog: collecting money
// for an order, recording it as a customer debt, and paying a debt receipt.
// A collected or owed order moves on (status paid, its payments and receipt),
// and later reads of it give it so, for as long as the server runs. Debts and
// what is paid on them are kept in DemoDebts, where the debt lists read them.
namespace DemoCollectMoney {
// The order as the collections left it, or none when nothing was collected for it.
std::optional<QJsonObject> collectedOrder(qint64 orderId);
// Forgets every collection and debt.
void reset();

// POST collectMoney, debtMoney and collectMoneyForDebt under /fnb/v1/admin/order,
// starting from nothing; forgets it all when the server goes.
void serve(FakeBackOffice& server);
}  // namespace DemoCollectMoney
