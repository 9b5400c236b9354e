/*
 * Holds the fixed list of printable layouts and turns each one into its Vietnamese name. The
 * printer settings page fills its layout list from both and reads a picked row back as a position
 * in the list, so the order here is also the row order on screen.
 */
#include "features/printer_settings/domain/entities/receipt_template_names.h"

const QList<ReceiptTemplateType>& receiptTemplateTypes() {
  // Built once, on the first call, and shared afterwards, so the returned reference stays valid
  // for later callers.
  static const QList<ReceiptTemplateType> types{
      ReceiptTemplateType::temporary,         ReceiptTemplateType::bill,
      ReceiptTemplateType::kitchen,           ReceiptTemplateType::materialKitchen,
      ReceiptTemplateType::materialBar,       ReceiptTemplateType::materialIngredient,
      ReceiptTemplateType::individualProduct, ReceiptTemplateType::cancelProduct,
  };
  return types;
}

QString receiptTemplateDisplayName(ReceiptTemplateType type) {
  switch (type) {
    case ReceiptTemplateType::temporary: return QStringLiteral("Phiếu tạm tính");
    case ReceiptTemplateType::bill: return QStringLiteral("Hóa đơn thanh toán");
    case ReceiptTemplateType::kitchen: return QStringLiteral("Phiếu chế biến (đơn giản)");
    case ReceiptTemplateType::materialKitchen: return QStringLiteral("Phiếu chế biến bếp");
    case ReceiptTemplateType::materialBar: return QStringLiteral("Phiếu chế biến bar");
    case ReceiptTemplateType::materialIngredient: return QStringLiteral("Phiếu nguyên liệu");
    case ReceiptTemplateType::individualProduct: return QStringLiteral("Phiếu từng sản phẩm");
    case ReceiptTemplateType::cancelProduct: return QStringLiteral("Phiếu hủy món");
  }
  // Reached only by a value without a case above; the caller then gets an empty name.
  return {};
}
