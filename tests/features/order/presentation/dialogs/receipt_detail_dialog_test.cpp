#include "features/order/presentation/dialogs/receipt_detail_dialog.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/presentation/widgets/print_preview.h"
#include "support/cashier_print_rig.h"
#include "support/escpos_decoder.h"
#include "support/order_rest_stack.h"
#include "support/receipt_samples.h"

namespace {

const QString kReceiptDetail = QStringLiteral("/fnb/v1/admin/order/getReceiptDetail");

OrderActionState loaded(BaseStatus status, std::optional<ReceiptDetailEntity> receipt, QString message = {}) {
  OrderActionState state;
  state.receiptStatus = status;
  state.receiptDetail = std::move(receipt);
  state.message = std::move(message);
  return state;
}

void pressPrint(ReceiptDetailDialog& dialog) {
  QSignalSpy finished(&dialog, &CashierDocumentDialog::printFinished);
  dialog.printButton()->click();
  ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
}

}  // namespace

TEST(ReceiptDetailDialog, PrintsTheLoadedReceiptOnTheCashierPrinterAndSaysHowItWent) {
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
    ReceiptDetailDialog dialog(ReceiptSamples::order(), nullptr,
                               loaded(BaseStatus::success, ReceiptSamples::receiptDetail()), rig.scope(),
                               rig.window.get());
    dialog.open();
    EXPECT_EQ(dialog.view(), ReceiptDetailDialog::View::receipt);
    pressPrint(dialog);

    EXPECT_EQ(rig.toasts(), QStringList{QString::fromUtf8(c.toast)});
    EXPECT_EQ(rig.spooler->documents.size(), c.documents);
    EXPECT_FALSE(dialog.printOverlay()->isLoading());
    if (c.documents) {
      // What was printed is the receipt shown.
      const EscPosPrintout printed = decodeEscPos(rig.spooler->documents.first().bytes, 576);
      ASSERT_TRUE(printed.ok);
      EXPECT_EQ(printed.image.height(), 2 * dialog.preview()->paperHeight());
    }
  }
}

TEST(ReceiptDetailDialog, AfterAFailedLoadNoEarlierReceiptIsPrinted) {
  CashierPrintRig rig;
  rig.chooseCashierPrinter();
  const std::optional<ReceiptDetailEntity> earlier = ReceiptSamples::receiptDetail();
  const struct {
    const char* what;
    OrderActionState state;
    ReceiptDetailDialog::View view;
  } cases[] = {
      {"the load failed, an earlier receipt is kept", loaded(BaseStatus::failure, earlier, "Lỗi máy chủ"),
       ReceiptDetailDialog::View::failure},
      {"a load runs again", loaded(BaseStatus::loading, earlier), ReceiptDetailDialog::View::receipt},
      {"nothing loaded", loaded(BaseStatus::failure, std::nullopt), ReceiptDetailDialog::View::failure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig.spooler->documents.clear();
    ReceiptDetailDialog dialog(ReceiptSamples::order(), nullptr, c.state, rig.scope(), rig.window.get());
    dialog.open();
    EXPECT_EQ(dialog.view(), c.view);
    pressPrint(dialog);
    EXPECT_EQ(rig.toasts().value(0), QStringLiteral("error: Không có dữ liệu receipt để in"));
    EXPECT_TRUE(rig.spooler->documents.isEmpty());
    dialog.reject();
  }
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

  rest.server.on("GET", kReceiptDetail, FakeReply::ok(ReceiptSamples::receiptDetailJson()).after(150));
  dialog.retryButton()->click();
  ASSERT_TRUE(waitUntil([&] { return dialog.loadingOverlay()->isLoading(); }));
  EXPECT_EQ(dialog.loadingOverlay()->message(), QStringLiteral("Cập nhật"));
  ASSERT_TRUE(waitUntil([&] { return dialog.view() == ReceiptDetailDialog::View::receipt; }));
  EXPECT_FALSE(dialog.loadingOverlay()->isLoading());
  EXPECT_GT(dialog.preview()->paperHeight(), 600);
  EXPECT_EQ(rest.server.lastRequest("GET", kReceiptDetail)->queryValue("order_id"), QStringLiteral("52817"));
}

TEST(ReceiptDetailDialog, AFailureWithoutMessageSaysAnErrorHappened) {
  CashierPrintRig rig;
  ReceiptDetailDialog dialog(ReceiptSamples::order(), nullptr, loaded(BaseStatus::failure, std::nullopt),
                             rig.scope(), rig.window.get());
  EXPECT_EQ(dialog.failureMessage()->text(), QStringLiteral("Có lỗi xảy ra"));
  dialog.setActionState(loaded(BaseStatus::initial, std::nullopt));
  EXPECT_EQ(dialog.view(), ReceiptDetailDialog::View::empty);
}
