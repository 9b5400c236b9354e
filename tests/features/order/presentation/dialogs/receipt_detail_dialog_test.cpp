/*
 * Checks which view the receipt dialog shows for each load state and what it sends to the cashier
 * printer. Load states are either built by hand or come from a cubit over a fake server, in which
 * case the test itself forwards each state change to the dialog. Printing ends in a rig whose
 * spooler records documents; their bytes are decoded back into a picture, whose height is compared
 * with the receipt's print layout. A printer has to be chosen on the rig before the press if
 * anything is to be printed.
 */
#include "features/order/presentation/dialogs/receipt_detail_dialog.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/document_scroll_area.h"
#include "core/presentation/widgets/layout_view.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "features/receipt/presentation/layouts/receipt_detail_print_layout.h"
#include "features/receipt/presentation/layouts/receipt_detail_screen_layout.h"
#include "features/receipt/presentation/layouts/receipt_screen_pieces.h"
#include "support/cashier_print_rig.h"
#include "support/escpos_decoder.h"
#include "support/order_rest_stack.h"
#include "support/receipt_samples.h"

namespace {

const QString kReceiptDetail = QStringLiteral("/fnb/v1/admin/order/getReceiptDetail");

// Builds an action state by hand. Status and receipt are set independently, which allows
// combinations such as a failed reload that still holds the earlier receipt.
OrderActionState loaded(BaseStatus status, std::optional<ReceiptDetailEntity> receipt, QString message = {}) {
  OrderActionState state;
  state.receiptStatus = status;
  state.receiptDetail = std::move(receipt);
  state.message = std::move(message);
  return state;
}

// The spy is attached before the click because a print that ends at once could emit printFinished
// inside click(). A failed wait leaves only this helper, so the caller's checks still run.
void pressPrint(ReceiptDetailDialog& dialog) {
  QSignalSpy finished(&dialog, &CashierDocumentDialog::printFinished);
  dialog.printButton()->click();
  ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
}

// The height of the receipt's paper form, in printer dots.
int paperDots(const ReceiptDetailEntity& receipt) {
  // The layout is measured at a width of 288 and printed at two dots per unit, which gives the 576
  // dots passed to the decoder. A layout 700 high would thus be 1400 dots.
  return 2 * ReceiptDetailPrintLayout(receipt, ReceiptSamples::order()).heightForWidth(288);
}

// Gives nullptr when the view shows no layout or one of another type. The pointer does not keep
// the layout alive, so use it before the dialog changes its view.
const ReceiptDetailScreenLayout* shownReceipt(const ReceiptDetailDialog& dialog) {
  return dynamic_cast<const ReceiptDetailScreenLayout*>(dialog.document()->view()->layoutShown().get());
}

}  // namespace

TEST(ReceiptDetailDialog, PrintsTheLoadedReceiptOnTheCashierPrinterAndSaysHowItWent) {
  // A refused print still counts one document, because the failure comes at the end of it, after
  // the bytes were recorded. Without a printer the spooler is never reached.
  const struct {
    const char* what;
    bool printerChosen;
    bool spoolerFails;
    const char* toast;
    int documents;
  } cases[] = {
      {"no cashier printer", false, false, "error: Vui lòng chọn máy in mặc định trong cài đặt", 0},
      {"printed", true, false, "success: In hóa đơn thành công", 1},
      {"the spooler refuses it", true, true, "error: In hóa đơn thất bại. Vui lòng thử lại", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CashierPrintRig rig;
    if (c.printerChosen) rig.chooseCashierPrinter();
    if (c.spoolerFails) rig.spooler->failAt(SpoolStep::endDoc, 6);
    // No cubit is needed: the receipt is already in the state and nothing is loaded here.
    ReceiptDetailDialog dialog(ReceiptSamples::order(), nullptr,
                               loaded(BaseStatus::success, ReceiptSamples::receiptDetail()), rig.scope(),
                               rig.window.get());
    dialog.open();
    EXPECT_EQ(dialog.view(), ReceiptDetailDialog::View::receipt);
    pressPrint(dialog);

    // The rig writes each toast as its kind, a colon and the text, so the comparison covers both.
    EXPECT_EQ(rig.toasts(), QStringList{QString::fromUtf8(c.toast)});
    EXPECT_EQ(rig.spooler->documents.size(), c.documents);
    // The print overlay must be gone after every outcome, failures included.
    EXPECT_FALSE(dialog.printOverlay()->isLoading());
    if (c.documents) {
      // What was printed is the receipt shown.
      const EscPosPrintout printed = decodeEscPos(rig.spooler->documents.first().bytes, 576);
      ASSERT_TRUE(printed.ok);
      EXPECT_EQ(printed.image.height(), paperDots(ReceiptSamples::receiptDetail()));
    }
  }
}

TEST(ReceiptDetailDialog, PrintsTheReceiptTheStateHoldsWhateverTheLastLoadDid) {
  CashierPrintRig rig;
  rig.chooseCashierPrinter();
  // All cases share one receipt, so the expected paper height is the same wherever something is
  // printed.
  const ReceiptDetailEntity earlier = ReceiptSamples::receiptDetail();
  const struct {
    const char* what;
    OrderActionState state;
    // The view follows the status, while printing follows the held receipt: a failed reload shows
    // the failure yet prints, and a running one goes on showing the receipt.
    ReceiptDetailDialog::View view;
    const char* toast;
  } cases[] = {
      {"a reload failed after the receipt came", loaded(BaseStatus::failure, earlier, "Lỗi máy chủ"),
       ReceiptDetailDialog::View::failure, "success: In hóa đơn thành công"},
      {"a reload runs", loaded(BaseStatus::loading, earlier), ReceiptDetailDialog::View::receipt,
       "success: In hóa đơn thành công"},
      {"nothing loaded", loaded(BaseStatus::failure, std::nullopt), ReceiptDetailDialog::View::failure,
       "error: Không có dữ liệu receipt để in"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rig is shared by the cases, so documents of the case before are removed to keep the
    // count at 1.
    rig.spooler->documents.clear();
    ReceiptDetailDialog dialog(ReceiptSamples::order(), nullptr, c.state, rig.scope(), rig.window.get());
    dialog.open();
    EXPECT_EQ(dialog.view(), c.view);
    pressPrint(dialog);
    // value(0) gives an empty string when there is no toast, so a missing one fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(rig.toasts().value(0), QString::fromUtf8(c.toast));
    if (c.state.receiptDetail) {
      ASSERT_EQ(rig.spooler->documents.size(), 1);
      const EscPosPrintout printed = decodeEscPos(rig.spooler->documents.first().bytes, 576);
      ASSERT_TRUE(printed.ok);
      EXPECT_EQ(printed.image.height(), paperDots(earlier));
    } else {
      EXPECT_TRUE(rig.spooler->documents.isEmpty());
    }
    dialog.reject();
  }
}

TEST(ReceiptDetailDialog, AReloadThatFailsShowsTheFailureAndPrintsTheReceiptLoadedBefore) {
  CashierPrintRig rig;
  rig.chooseCashierPrinter();
  OrderRestStack rest;
  OrderActionCubit cubit(&rest.repository);
  rest.server.on("GET", kReceiptDetail, FakeReply::ok(ReceiptSamples::receiptDetailJson()));
  // The first load succeeds and leaves the receipt in the cubit's state, which the dialog is then
  // created with.
  runTask(cubit.getReceiptDetail(52817));
  ASSERT_EQ(cubit.state().receiptStatus, BaseStatus::success);

  ReceiptDetailDialog dialog(ReceiptSamples::order(), &cubit, cubit.state(), rig.scope(), rig.window.get());
  // The dialog is the context object, so the connection ends with it and the lambda cannot run on
  // a destroyed dialog.
  QObject::connect(&cubit, &CubitBase::stateChanged, &dialog, [&] { dialog.setActionState(cubit.state()); });
  dialog.open();
  // Registered again for the same path, so the second load gets this error instead of the receipt.
  rest.server.on("GET", kReceiptDetail, FakeReply::error(500, QStringLiteral("Máy chủ bận")));
  runTask(cubit.getReceiptDetail(52817));
  ASSERT_EQ(dialog.view(), ReceiptDetailDialog::View::failure);
  EXPECT_EQ(dialog.failureMessage()->text(), QStringLiteral("Máy chủ bận"));

  // The failed reload replaced the view but not the receipt held in the state, so printing still
  // works.
  pressPrint(dialog);
  EXPECT_EQ(rig.toasts().value(0), QStringLiteral("success: In hóa đơn thành công"));
  ASSERT_EQ(rig.spooler->documents.size(), 1);
  const EscPosPrintout printed = decodeEscPos(rig.spooler->documents.first().bytes, 576);
  ASSERT_TRUE(printed.ok);
  EXPECT_EQ(printed.image.height(), paperDots(ReceiptSamples::receiptDetail()));
}

TEST(ReceiptDetailDialog, TheTableOfA600PixelDialogSplitsItsInnerWidthByTheColumnShares) {
  CashierPrintRig rig;
  ReceiptDetailDialog dialog(ReceiptSamples::order(), nullptr,
                             loaded(BaseStatus::success, ReceiptSamples::receiptDetail()), rig.scope(),
                             rig.window.get());
  dialog.open();
  ASSERT_EQ(dialog.card()->width(), 600);
  LayoutView* view = dialog.document()->view();
  ASSERT_EQ(view->width(), 568);  // 16 of padding each side, the scroll bar over the margin

  // The 568 pixels less a 2-pixel frame on each side leave 564, split by shares of 8, 40, 12, 20
  // and 20 percent; the first column is 564 * 0.08 = 45.12.
  const QList<ReceiptScreenPieces::ColumnWidth> columns = ReceiptScreenPieces::calculateColumnWidths(568);
  const struct {
    const char* title;
    double width;
  } expected[] = {{"#", 45.12}, {"Sản phẩm", 225.6}, {"SL", 67.68}, {"ĐG", 112.8}, {"TT", 112.8}};
  ASSERT_EQ(columns.size(), 5);
  // The head texts sit in those columns, inside the 2-pixel frame and the lines between cells.
  const QList<PlacedText> placed = shownReceipt(dialog)->placedTexts(view->width());
  // Running left edge of the current column; it begins just inside the frame.
  qreal left = 2;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i].title);
    EXPECT_EQ(columns[i].title, QString::fromUtf8(expected[i].title));
    EXPECT_NEAR(columns[i].width, expected[i].width, 1e-9);
    // Takes the first placed text that equals the title as the column's head.
    const auto head = std::find_if(placed.begin(), placed.end(),
                                   [&](const PlacedText& text) { return text.text == columns[i].title; });
    ASSERT_NE(head, placed.end());
    EXPECT_NEAR(head->box.left(), left + 4, 1e-6);
    // Text is inset by 4 on both sides, and each column but the last also gives 2 to the line
    // after it. The first head is 45.12 - 8 - 2 = 35.12 wide, the last 112.8 - 8 = 104.8.
    EXPECT_NEAR(head->box.width(), expected[i].width - 8 - (i < 4 ? 2 : 0), 1e-6);
    left += expected[i].width;
  }
  // Adding the right frame brings the sum of the columns back to the full view width, 2 + 564 + 2.
  EXPECT_NEAR(left + 2, 568, 1e-6);
}

TEST(ReceiptDetailDialog, AFailedLoadShowsItsMessageAndTryAgainLoadsTheReceipt) {
  CashierPrintRig rig;
  OrderRestStack rest;
  sl.registerInstance<PrinterService>(&rig.service);
  OrderActionCubit cubit(&rest.repository);
  rest.server.on("GET", kReceiptDetail, FakeReply::error(404, QStringLiteral("Không tìm thấy hóa đơn")));
  runTask(cubit.getReceiptDetail(52817));
  ASSERT_EQ(cubit.state().receiptStatus, BaseStatus::failure);

  ReceiptDetailDialog dialog(ReceiptSamples::order(), &cubit, cubit.state(), rig.scope(), rig.window.get());
  QObject::connect(&cubit, &CubitBase::stateChanged, &dialog, [&] { dialog.setActionState(cubit.state()); });
  dialog.open();
  EXPECT_EQ(dialog.view(), ReceiptDetailDialog::View::failure);
  EXPECT_EQ(dialog.failureMessage()->text(), QStringLiteral("Không tìm thấy hóa đơn"));

  // The reply is delayed so that the loading overlay stays up long enough to be seen.
  rest.server.on("GET", kReceiptDetail, FakeReply::ok(ReceiptSamples::receiptDetailJson()).after(150));
  // Retry loads through the cubit given to the dialog; the connection above then brings the new
  // states back to it.
  dialog.retryButton()->click();
  ASSERT_TRUE(waitUntil([&] { return dialog.loadingOverlay()->isLoading(); }));
  EXPECT_EQ(dialog.loadingOverlay()->message(), QStringLiteral("Cập nhật"));
  ASSERT_TRUE(waitUntil([&] { return dialog.view() == ReceiptDetailDialog::View::receipt; }));
  EXPECT_FALSE(dialog.loadingOverlay()->isLoading());
  ASSERT_NE(shownReceipt(dialog), nullptr);
  // The code comes from the served JSON, which shows that the retried receipt is on screen.
  EXPECT_EQ(shownReceipt(dialog)->receipt().code, QStringLiteral("HD2612210042"));
  EXPECT_GT(dialog.document()->view()->height(), 900);
  // The last request is the retry's, so it must ask for the same order as the first load.
  EXPECT_EQ(rest.server.lastRequest("GET", kReceiptDetail)->queryValue("order_id"), QStringLiteral("52817"));
}

TEST(ReceiptDetailDialog, AFailureWithoutMessageSaysAnErrorHappened) {
  CashierPrintRig rig;
  ReceiptDetailDialog dialog(ReceiptSamples::order(), nullptr, loaded(BaseStatus::failure, std::nullopt),
                             rig.scope(), rig.window.get());
  // The state's message is empty, so the general text takes its place.
  EXPECT_EQ(dialog.failureMessage()->text(), QStringLiteral("Có lỗi xảy ra"));
  // Nothing loaded and nothing failed gives the empty view, even on a dialog that was never
  // opened.
  dialog.setActionState(loaded(BaseStatus::initial, std::nullopt));
  EXPECT_EQ(dialog.view(), ReceiptDetailDialog::View::empty);
}
