/*
 * Turns a layout type into a ready print layout by pairing the matching receipt class with made-up
 * order data. The preview and the test print both come through here, so they show the same form.
 * The caller's `now` goes into the sample data and the ticket constructors alike, which keeps the
 * times on one form in agreement.
 */
#include "features/printer_settings/presentation/layouts/sample_receipt_builder.h"

#include "features/printer_settings/domain/entities/print_preview_samples.h"
#include "features/receipt/presentation/layouts/cancel_product_receipt_widget.h"
#include "features/receipt/presentation/layouts/individual_product_receipt_widget.h"
#include "features/receipt/presentation/layouts/kitchen_receipt.h"
#include "features/receipt/presentation/layouts/material_receipt_widget.h"
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"

namespace {
constexpr int kWidth = 288;
}

std::shared_ptr<const PrintLayout> buildSampleReceipt(ReceiptTemplateType type,
                                                      const AppLocalizations& tables, const QDateTime& now) {
  namespace Samples = PrintPreviewSamples;
  switch (type) {
    case ReceiptTemplateType::temporary:
      return std::make_shared<OrderTemporaryReceiptWidget>(Samples::order(now), false, false, kWidth);
    case ReceiptTemplateType::bill:
      return std::make_shared<BillReceipt>(QStringLiteral("HÓA ĐƠN THANH TOÁN"), Samples::billText(now),
                                           kWidth);
    // The text already carries its times from `now`; the same moment is passed once more for the
    // layout itself.
    case ReceiptTemplateType::kitchen:
      return std::make_shared<KitchenReceipt>(QStringLiteral("PHIẾU CHẾ BIẾN"), Samples::kitchenText(now),
                                              kWidth, now);
    case ReceiptTemplateType::materialKitchen:
    case ReceiptTemplateType::materialBar:
    case ReceiptTemplateType::materialIngredient: {
      // Three layouts share one widget and the same sample products; only this department key
      // tells them apart.
      const QString department = type == ReceiptTemplateType::materialKitchen ? QStringLiteral("kitchen")
                                 : type == ReceiptTemplateType::materialBar   ? QStringLiteral("bar")
                                                                              : QStringLiteral("ingredient");
      return std::make_shared<MaterialReceiptWidget>(Samples::ticketOrder(), Samples::ticketProducts(),
                                                     department, tables, kWidth, now);
    }
    case ReceiptTemplateType::individualProduct:
      // first() needs a list that is not empty. The samples open with "Phở Bò Tái" x2, so the
      // ticket shows that line alone.
      return std::make_shared<IndividualProductReceiptWidget>(Samples::ticketOrder(),
                                                              Samples::ticketProducts().first(),
                                                              QStringLiteral("kitchen"), tables, kWidth, now);
    case ReceiptTemplateType::cancelProduct:
      return std::make_shared<CancelProductReceiptWidget>(
          Samples::cancelOrder(), Samples::cancelledProduct(now), tables, kWidth, now);
  }
  // Only a type without a case gets here, so a caller that dereferences the result relies on every
  // type being handled above.
  return nullptr;
}
