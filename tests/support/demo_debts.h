#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The customer debts that change while the demo back office runs: debts
// recorded on orders in the station, and what is collected on any debt
// receipt (one of those, or one of the sample history the reports serve).
// The customer-debt lists and the debt reports read them from here.
namespace DemoDebts {

// A debt recorded on an order: its receipt is owed by the order's customer.
struct Debt {
  qint64 receiptId = 0;
  qint64 orderId = 0;
  qint64 restaurantId = 0;
  qint64 customerId = 0;
  QString customerName;
  QString customerPhone;
  QString receiptCode;  // "HD..."
  QString orderCode;    // "DH..."
  double amount = 0;    // what was left to pay on the order
  QDateTime at;
};

// Money collected on a debt receipt.
struct Collection {
  qint64 receiptId = 0;
  double amount = 0;
  QDateTime at;
};

void record(const Debt& debt);
// Oldest first.
QList<Debt> recorded();
void collect(const Collection& collection);
// What was collected on a receipt, oldest first.
QList<Collection> collectionsOf(qint64 receiptId);
double collectedOn(qint64 receiptId);

// What is still owed on a debt receipt: 0 once paid, none for a receipt that
// is no debt the demo knows.
std::optional<double> owedOn(qint64 receiptId);
// Where owedOn() looks for a receipt of the sample history: what was owed on it
// when the demo started, or none when it is no debt. None by default.
void setHistory(std::function<std::optional<double>(qint64 receiptId)> owedAtStart);

// Forgets the recorded debts and the collections.
void reset();

}  // namespace DemoDebts
