/*
 * Turns the print and receipt template enums into fixed text names. The two sets overlap, so
 * "bill" or "kitchen" alone does not tell which enum it came from.
 */
#include "core/enums/print_type.h"

QString printTypeName(PrintType type) {
  // There is no default branch, so compilers that check enum switches can warn when a new
  // enumerator has no name.
  switch (type) {
    case PrintType::bill: return QStringLiteral("bill");
    case PrintType::kitchen: return QStringLiteral("kitchen");
    case PrintType::bar: return QStringLiteral("bar");
    case PrintType::ingredient: return QStringLiteral("ingredient");
    case PrintType::temporary: return QStringLiteral("temporary");
    case PrintType::cancelProduct: return QStringLiteral("cancelProduct");
    case PrintType::transferProduct: return QStringLiteral("transferProduct");
  }
  // Reached only by a value outside the cases above, which gives a null string.
  return {};
}

QString receiptTemplateTypeName(ReceiptTemplateType type) {
  switch (type) {
    case ReceiptTemplateType::temporary: return QStringLiteral("temporary");
    case ReceiptTemplateType::bill: return QStringLiteral("bill");
    case ReceiptTemplateType::kitchen: return QStringLiteral("kitchen");
    case ReceiptTemplateType::materialKitchen: return QStringLiteral("materialKitchen");
    case ReceiptTemplateType::materialBar: return QStringLiteral("materialBar");
    case ReceiptTemplateType::materialIngredient: return QStringLiteral("materialIngredient");
    case ReceiptTemplateType::individualProduct: return QStringLiteral("individualProduct");
    case ReceiptTemplateType::cancelProduct: return QStringLiteral("cancelProduct");
  }
  // As in printTypeName, a value with no case ends here as a null string.
  return {};
}
