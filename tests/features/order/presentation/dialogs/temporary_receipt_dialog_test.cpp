#include "features/order/presentation/dialogs/temporary_receipt_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSignalSpy>
#include <QUrlQuery>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/presentation/widgets/print_preview.h"
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "support/cashier_print_rig.h"
#include "support/escpos_decoder.h"
#include "support/receipt_samples.h"

namespace {

// Presses "In phiếu" and waits for the print to run its course.
void pressPrint(TemporaryReceiptDialog& dialog) {
  QSignalSpy finished(&dialog, &CashierDocumentDialog::printFinished);
  dialog.printButton()->click();
  ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
}

}  // namespace

TEST(TemporaryReceiptDialog, PrintsTheBillOnTheCashierPrinterAndSaysHowItWent) {
  const struct {
    const char* what;
    bool printerChosen;
    bool spoolerFails;
    bool serviceRegistered;
    const char* toast;
    int documents;
  } cases[] = {
      {"no cashier printer", false, false, true, "warning: Vui lòng chọn máy in mặc định trong cài đặt", 0},
      {"printed", true, false, true, "success: In phiếu thành công", 1},
      {"the spooler refuses it", true, true, true, "error: In phiếu thất bại. Vui lòng thử lại", 1},
      {"no printer service", true, false, false, "error: Lỗi khi in: ServiceLocator: no registration", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CashierPrintRig rig;
    if (c.printerChosen) rig.chooseCashierPrinter();
    if (c.spoolerFails) rig.spooler->failAt(SpoolStep::writePrinter, 5);
    if (!c.serviceRegistered) sl.reset();
    TemporaryReceiptDialog dialog(ReceiptSamples::order(), nullptr, rig.scope(), rig.window.get());
    dialog.open();
    pressPrint(dialog);

    ASSERT_EQ(rig.toasts().size(), 1);
    EXPECT_TRUE(rig.toasts().first().startsWith(QString::fromUtf8(c.toast)))
        << rig.toasts().first().toStdString();
    EXPECT_EQ(rig.spooler->documents.size(), c.documents);
    EXPECT_FALSE(dialog.printOverlay()->isLoading());
    EXPECT_TRUE(dialog.isVisible());  // the dialog stays open for another print
  }
}

TEST(TemporaryReceiptDialog, PrintsTheBillItShowsWithTheOptionsTicked) {
  CashierPrintRig rig;
  rig.chooseCashierPrinter();
  TemporaryReceiptDialog dialog(ReceiptSamples::order(), nullptr, rig.scope(), rig.window.get());
  dialog.open();
  // The restaurant asks for the amount in its QR.
  EXPECT_TRUE(dialog.qrAmountBox()->isChecked());
  EXPECT_FALSE(dialog.centreNoteBox()->isChecked());
  EXPECT_EQ(QUrlQuery(dialog.shownBill()->qrImageUrl()).hasQueryItem("amount"), true);

  dialog.qrAmountBox()->click();
  dialog.centreNoteBox()->click();
  EXPECT_FALSE(dialog.qrIncludeAmount());
  EXPECT_TRUE(dialog.centreNote());
  EXPECT_FALSE(QUrlQuery(dialog.shownBill()->qrImageUrl()).hasQueryItem("amount"));
  EXPECT_EQ(dialog.preview()->printLayout(), dialog.shownBill());

  pressPrint(dialog);
  ASSERT_EQ(rig.spooler->documents.size(), 1);
  EXPECT_EQ(rig.spooler->documents.first().printer, CashierPrintRig::kPrinter);
  const EscPosPrintout printed = decodeEscPos(rig.spooler->documents.first().bytes, 576);
  ASSERT_TRUE(printed.ok) << printed.error.toStdString();
  EXPECT_EQ(printed.image.height(), 2 * dialog.shownBill()->heightForWidth(288));
}

TEST(TemporaryReceiptDialog, TheButtonSpeaksTheCurrentLanguageTheTitleStaysVietnamese) {
  CashierPrintRig rig;
  LocaleProvider english;
  english.setLocale(QStringLiteral("en"));
  AppScope scope = rig.scope();
  scope.locale = &english;
  TemporaryReceiptDialog dialog(ReceiptSamples::order(), nullptr, scope, rig.window.get());
  EXPECT_EQ(dialog.printButton()->label(), QStringLiteral("Print"));
  EXPECT_EQ(dialog.centreNoteBox()->text(), QStringLiteral("Center Note"));
  EXPECT_EQ(dialog.qrAmountBox()->text(), QStringLiteral("Add amount to QR"));
  EXPECT_EQ(dialog.titleView()->text(), QStringLiteral("Phiếu tạm tính"));
}
