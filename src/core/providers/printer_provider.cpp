/*
 * Maps each printer role to one or more keys in the key-value store and keeps a per-instance map
 * of names in front of it. A lookup tries the role's read keys in order, while a save writes its
 * write keys and updates the map. Some roles share keys, so a save reaches other instances through
 * a common list of live objects and is matched there by key, not by role.
 */
#include "core/providers/printer_provider.h"

#include <QList>
#include <algorithm>

#include "core/storage/shared_prefs.h"

namespace {

const QString kKitchenMain = QStringLiteral("kitchen_main_printer");
const QString kKitchen = QStringLiteral("kitchen_printer");
const QString kKitchenSub = QStringLiteral("kitchen_sub_printer");
const QString kBar = QStringLiteral("bar_printer");
const QString kIngredient = QStringLiteral("ingredient_printer");
const QString kDefault = QStringLiteral("default_printer");
const QString kCashier = QStringLiteral("cashier_printer");

// Every instance alive, so that a save reaches the memory of the others.
QList<PrinterProvider*>& liveProviders() {
  static QList<PrinterProvider*> providers;
  return providers;
}

}  // namespace

PrinterProvider::PrinterProvider(QObject* parent) : QObject(parent) { liveProviders().append(this); }

// setPrinter() calls through the raw pointers in this list, so a destroyed instance must not stay
// in it.
PrinterProvider::~PrinterProvider() { liveProviders().removeOne(this); }

QStringList PrinterProvider::readKeys(PrinterType type) {
  switch (type) {
    case PrinterType::kitchen:
    case PrinterType::kitchenMain: return {kKitchenMain, kKitchen};
    case PrinterType::kitchenSub: return {kKitchenSub};
    case PrinterType::bar: return {kBar};
    case PrinterType::ingredient: return {kIngredient};
    case PrinterType::cashier: return {kDefault, kCashier};
  }
  return {};
}

QStringList PrinterProvider::writeKeys(PrinterType type) {
  switch (type) {
    case PrinterType::kitchen: return {kKitchenMain, kKitchen};
    case PrinterType::kitchenMain: return {kKitchenMain};
    case PrinterType::kitchenSub: return {kKitchenSub};
    case PrinterType::bar: return {kBar};
    case PrinterType::ingredient: return {kIngredient};
    // The reverse of the read order: if only the second write fails, a lookup from the store still
    // finds the old default_printer value first.
    case PrinterType::cashier: return {kCashier, kDefault};
  }
  return {};
}

QCoro::Task<std::optional<QString>> PrinterProvider::getPrinter(PrinterType type) {
  const auto known = remembered_.find(type);
  // A copy: the task's co_return moves from what it is given.
  if (known != remembered_.end() && known->second) co_return std::optional<QString>(known->second);

  // A stored empty text is a value: the fallback is read only when nothing is stored.
  std::optional<QString> name;
  for (const QString& key : readKeys(type)) {
    name = SharedPrefs::getString(key);
    if (name) break;
  }
  remembered_[type] = name;
  co_return name;
}

QCoro::Task<bool> PrinterProvider::setPrinter(PrinterType type, QString name) {
  bool saved = true;
  for (const QString& key : writeKeys(type)) {
    // A failure does not stop the loop, so false can mean that some keys already hold the new
    // name.
    if (!SharedPrefs::setString(key, name)) saved = false;
  }
  remembered_[type] = name;
  if (saved) {
    const QStringList written = writeKeys(type);
    // Runs before changed() is emitted, so a slot that asks another instance gets the new name.
    for (PrinterProvider* other : liveProviders()) {
      if (other != this) other->forgetRolesReading(written);
    }
    Q_EMIT changed();
  }
  co_return saved;
}

void PrinterProvider::forgetRolesReading(const QStringList& keys) {
  // For example, a written kitchen_main_printer drops both kitchen and kitchenMain, but leaves
  // kitchenSub.
  std::erase_if(remembered_, [&keys](const auto& entry) {
    const QStringList read = readKeys(entry.first);
    return std::any_of(read.begin(), read.end(), [&keys](const QString& key) { return keys.contains(key); });
  });
}

QCoro::Task<std::optional<QString>> PrinterProvider::defaultPrinter() {
  return getPrinter(PrinterType::cashier);
}
