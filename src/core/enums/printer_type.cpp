/*
 * Maps printer roles to fixed text names and hands out one shared list of the roles.
 */
#include "core/enums/printer_type.h"

QString printerTypeName(PrinterType type) {
  switch (type) {
    case PrinterType::kitchen: return QStringLiteral("kitchen");
    case PrinterType::kitchenMain: return QStringLiteral("kitchenMain");
    case PrinterType::kitchenSub: return QStringLiteral("kitchenSub");
    case PrinterType::bar: return QStringLiteral("bar");
    case PrinterType::ingredient: return QStringLiteral("ingredient");
    case PrinterType::cashier: return QStringLiteral("cashier");
  }
  // Each enumerator has its own case, so only a value cast from some other number gets here and
  // yields a null string.
  return {};
}

const QList<PrinterType>& printerTypes() {
  static const QList<PrinterType> all{PrinterType::kitchen, PrinterType::kitchenMain, PrinterType::kitchenSub,
                                      PrinterType::bar,     PrinterType::ingredient,  PrinterType::cashier};
  return all;
}
