#pragma once

#include <QList>
#include <QString>

// The printer roles; each role has its own chosen printer.
enum class PrinterType {
  kitchen,      // the earlier single kitchen role; shares its stored name with kitchenMain
  kitchenMain,  // main kitchen
  kitchenSub,   // second kitchen
  bar,
  ingredient,
  cashier,  // payment receipts and temporary bills
};

// "kitchen", "kitchenMain", "kitchenSub", "bar", "ingredient", "cashier".
QString printerTypeName(PrinterType type);
// Every role, in declaration order.
const QList<PrinterType>& printerTypes();
