/*
 * Keeps debts and collections as two lists that grow until a reset, and works out what is still
 * owed from them on each read.
 */
#include "support/demo_debts.h"

#include <algorithm>

namespace {

struct Book {
  QList<DemoDebts::Debt> debts;
  QList<DemoDebts::Collection> collections;
};

Book& book() {
  static Book kept;
  return kept;
}

// Stands apart from Book, so reset() leaves the lookup in place.
std::function<std::optional<double>(qint64)>& history() {
  static std::function<std::optional<double>(qint64)> owed;
  return owed;
}

}  // namespace

namespace DemoDebts {

void record(const Debt& debt) { book().debts.append(debt); }

QList<Debt> recorded() { return book().debts; }

void collect(const Collection& collection) { book().collections.append(collection); }

QList<Collection> collectionsOf(qint64 receiptId) {
  QList<Collection> found;
  for (const Collection& c : book().collections) {
    if (c.receiptId == receiptId) found.append(c);
  }
  return found;
}

double collectedOn(qint64 receiptId) {
  double sum = 0;
  for (const Collection& c : collectionsOf(receiptId)) sum += c.amount;
  return sum;
}

std::optional<double> owedOn(qint64 receiptId) {
  std::optional<double> owed;
  // There is no early exit: with two debts on one receipt, the later one counts.
  for (const Debt& debt : book().debts) {
    if (debt.receiptId == receiptId) owed = debt.amount;
  }
  // A recorded debt wins over the history, which is asked only when set.
  if (!owed && history()) owed = history()(receiptId);
  if (!owed) return std::nullopt;
  // For example, 300000 owed with 100000 and 250000 collected gives 0, not -50000.
  return std::max(0.0, *owed - collectedOn(receiptId));
}

void setHistory(std::function<std::optional<double>(qint64)> owedAtStart) {
  history() = std::move(owedAtStart);
}

void reset() { book() = Book{}; }

}  // namespace DemoDebts
