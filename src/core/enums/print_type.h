#pragma once

#include <QString>

// The kinds of print job.
enum class PrintType { bill, kitchen, bar, ingredient, temporary, cancelProduct, transferProduct };

// "bill", "kitchen", …, "transferProduct".
QString printTypeName(PrintType type);

// The printed layouts.
enum class ReceiptTemplateType {
  temporary,
  bill,
  kitchen,
  materialKitchen,
  materialBar,
  materialIngredient,
  individualProduct,
  cancelProduct,
};

// "temporary", "bill", …, "cancelProduct".
QString receiptTemplateTypeName(ReceiptTemplateType type);
