/*
 * Checks the provisional bill dialog on both its sides: the bill drawn on screen and the one sent
 * to the cashier printer. Two tick boxes, for the amount in the QR address and for a centred note,
 * change both bills, and the tests compare them through texts, placed boxes, pixels and read QR
 * codes. Printed bytes are caught by the rig's spooler and decoded back into a picture. Tests that
 * need QR pictures have a fake server supply them, which must be set up before the dialog is
 * created.
 */
#include "features/order/presentation/dialogs/temporary_receipt_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/document_scroll_area.h"
#include "core/presentation/widgets/layout_view.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/services/image_loader.h"
#include "core/services/widget_to_image_service.h"
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "features/receipt/presentation/layouts/payment_qr.h"
#include "features/receipt/presentation/layouts/temporary_bill_screen_layout.h"
#include "support/cashier_print_rig.h"
#include "support/escpos_decoder.h"
#include "support/fake_back_office.h"
#include "support/receipt_samples.h"

namespace {

// Presses "In phiếu" and waits for the print to run its course.
void pressPrint(TemporaryReceiptDialog& dialog) {
  // Listening starts before the click, as a print that stops early, for example without a printer,
  // might finish inside click().
  QSignalSpy finished(&dialog, &CashierDocumentDialog::printFinished);
  dialog.printButton()->click();
  ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
}

// An order whose restaurant has the given SePay flag and transfer code. Every nested JSON object
// is a copy, so the changes are put back from the inside out: configuration, then restaurant, then
// order.
OrderDetailEntity orderWithTransfers(int sepay, const QString& transferCode) {
  return ReceiptSamples::order([&](QJsonObject& json) {
    QJsonObject restaurant = json["restaurant"].toObject();
    QJsonObject configuration = restaurant["configuration"].toObject();
    configuration["enable_sepay_payment"] = sepay;
    configuration["transfer_qr_code"] = transferCode;
    restaurant["configuration"] = configuration;
    json["restaurant"] = restaurant;
  });
}

// Bills point at the fake's QR service while it lives.
class QrService {
 public:
  // Members are built before this body runs, so the registered loader is ready to use. The server
  // must outlive this object, because bills ask it for pictures.
  explicit QrService(FakeBackOffice& server) {
    PaymentQr::setServiceAddress(ReceiptSamples::serveQrImages(server));
    sl.registerInstance<ImageLoader>(&images);
  }
  // The service address is process-wide, so it is cleared for the tests that follow.
  ~QrService() { PaymentQr::setServiceAddress({}); }

  // Declared before the loader, which takes its address and must be destroyed first.
  QNetworkAccessManager network;
  ImageLoader images{&network};
};

// The part of the picture inside the box (logical pixels).
QImage crop(const QImage& picture, const QRectF& box) {
  const qreal ratio = picture.devicePixelRatio();
  // With a pixel ratio of 2, a box 184 wide becomes 368 device pixels. toAlignedRect rounds
  // outwards, so fractional edges lose no pixel of a QR code.
  return picture.copy(QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect());
}

// The leftmost and rightmost dark pixel inside the box, in logical pixels of the picture.
std::pair<int, int> inkSpan(const QImage& picture, const QRectF& box) {
  const qreal ratio = picture.devicePixelRatio();
  // Start values beyond either edge, so the first dark pixel sets both. Rows without any ink give
  // the picture's width on the left and a right end no greater than 0.
  int left = picture.width();
  int right = -1;
  for (int y = static_cast<int>(box.top() * ratio); y < static_cast<int>(box.bottom() * ratio); ++y) {
    // The box only chooses the rows; each is scanned across the whole picture, so the result can
    // be compared with the picture's margins. The box must lie within the picture's height.
    for (int x = 0; x < picture.width(); ++x) {
      // Grey runs from 0 for black to 255 for white, so the lighter half, including faint smoothed
      // edges, is not counted as ink.
      if (qGray(picture.pixel(x, y)) >= 128) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return {static_cast<int>(left / ratio), static_cast<int>(right / ratio)};
}

// Returns the first entry with this text as a reference into the list, so callers keep the list in
// a variable.
const PlacedText& placed(const QList<PlacedText>& texts, const QString& text) {
  // Static, so that a reference can be returned when nothing matches.
  static const PlacedText none;
  for (const PlacedText& one : texts) {
    if (one.text == text) return one;
  }
  // Marks the test as failed but goes on; the fatal ASSERT macros cannot be used in a function
  // that returns a value.
  ADD_FAILURE() << "no text " << text.toStdString();
  return none;
}

}  // namespace

TEST(TemporaryReceiptDialog, PrintsTheBillOnTheCashierPrinterAndSaysHowItWent) {
  // A missing printer is a warning, the other failures are errors. A refused write still leaves
  // its document on the spooler's list, whereas a missing service stops the print before the
  // spooler.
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
    // Empties the locator after the printer was chosen, so the print fails on looking up the
    // service and the toast carries the exception's text.
    if (!c.serviceRegistered) sl.reset();
    TemporaryReceiptDialog dialog(ReceiptSamples::order(), nullptr, rig.scope(), rig.window.get());
    dialog.open();
    pressPrint(dialog);

    ASSERT_EQ(rig.toasts().size(), 1);
    // Only the beginning is compared, as the exception's text may go on after the expected part.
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
  // The amount box works through the address of the QR picture: ticked, the address has an
  // "amount" parameter; unticked, it has none.
  EXPECT_EQ(QUrlQuery(dialog.shownBill()->bill().qrImageUrl()).hasQueryItem("amount"), true);

  dialog.qrAmountBox()->click();
  dialog.centreNoteBox()->click();
  EXPECT_FALSE(dialog.qrIncludeAmount());
  EXPECT_TRUE(dialog.centreNote());
  EXPECT_FALSE(QUrlQuery(dialog.shownBill()->bill().qrImageUrl()).hasQueryItem("amount"));
  EXPECT_TRUE(dialog.shownBill()->bill().centreNote());
  // The view must hold the same bill object that shownBill() returns, not the one from before the
  // clicks.
  EXPECT_EQ(dialog.document()->view()->layoutShown(), dialog.shownBill());

  pressPrint(dialog);
  ASSERT_EQ(rig.spooler->documents.size(), 1);
  EXPECT_EQ(rig.spooler->documents.first().printer, CashierPrintRig::kPrinter);
  const EscPosPrintout printed = decodeEscPos(rig.spooler->documents.first().bytes, 576);
  ASSERT_TRUE(printed.ok) << printed.error.toStdString();
  // The paper bill is laid out 288 wide and printed at double size on 576 dots, so its height
  // doubles too.
  EXPECT_EQ(printed.image.height(), 2 * dialog.paperBill()->heightForWidth(288));
}

TEST(TemporaryReceiptDialog, TheScreenQrIsTheSepayPictureOfTheAddressThePaperCarries) {
  if (!ReceiptSamples::hasQrReader()) GTEST_SKIP() << "zbarimg is not installed";
  CashierPrintRig rig;
  FakeBackOffice server;
  // Created before the dialog, so that the bills built by it already point at the fake service.
  QrService qr(server);
  TemporaryReceiptDialog dialog(ReceiptSamples::order(), nullptr, rig.scope(), rig.window.get());
  dialog.open();
  LayoutView* view = dialog.document()->view();
  const QRectF box = dialog.shownBill()->qrImageBox(view->width());
  EXPECT_EQ(box.size(), QSizeF(184, 184));  // a 200-pixel box less its 8-pixel inset

  for (const bool withAmount : {true, false}) {
    SCOPED_TRACE(withAmount ? "amount ticked" : "amount unticked");
    // Clicks only when the box is not yet in the wanted state; it starts ticked, so the first pass
    // leaves it alone.
    if (dialog.qrIncludeAmount() != withAmount) dialog.qrAmountBox()->click();
    const QUrl paper = dialog.paperBill()->qrImageUrl();
    EXPECT_EQ(QUrlQuery(paper).hasQueryItem(QStringLiteral("amount")), withAmount);
    // The screen loads the picture asynchronously. Waiting on the paper bill's address also shows
    // that both bills use the same one.
    ASSERT_TRUE(waitUntil([&] { return qr.images.cached(paper).has_value(); }));
    QApplication::processEvents();
    const QImage shown = view->grab().toImage();
    // The code read off the screen must be the paper's full address, which relies on the fake
    // service encoding each requested address in the picture it returns.
    EXPECT_EQ(ReceiptSamples::readQrCode(crop(shown, box)), paper.toString(QUrl::FullyEncoded));
  }
}

TEST(TemporaryReceiptDialog, OnlySepayShowsTheQrBoxOnScreenATransferCodeOnlyPrints) {
  const QString code = QStringLiteral("00020101021138570010A000000727012700069704360113007100012345602");
  // SePay puts a QR on screen and on paper. A transfer code with SePay off appears on paper only,
  // under another caption, and with neither there is no QR block.
  const struct {
    const char* what;
    int sepay;
    QString transferCode;
    bool onScreen;
    const char* paperCaption;  // none: no QR block on paper
  } cases[] = {
      {"SePay on", 1, QString(), true, "Mã QR chuyển khoản"},
      {"SePay off, a transfer code", 0, code, false, "Mã QR thanh toán"},
      {"SePay off, no transfer code", 0, QString(), false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CashierPrintRig rig;
    rig.chooseCashierPrinter();
    TemporaryReceiptDialog dialog(orderWithTransfers(c.sepay, c.transferCode), nullptr, rig.scope(),
                                  rig.window.get());
    dialog.open();
    const QStringList screen = dialog.shownBill()->texts(dialog.document()->view()->width());
    EXPECT_EQ(screen.contains(QStringLiteral("Chuyển khoản tự động")), c.onScreen);
    EXPECT_EQ(screen.contains(QStringLiteral("Mã chuyển khoản đơn hàng DH2612210042")), c.onScreen);
    // The QR box must be empty exactly when the texts around it are absent, so no blank frame is
    // left behind.
    EXPECT_EQ(dialog.shownBill()->qrImageBox(568).isEmpty(), !c.onScreen);
    EXPECT_FALSE(screen.contains(QStringLiteral("Mã QR thanh toán")));
    const QStringList paper = dialog.paperBill()->texts();
    // First whether either caption is there at all, then, below, that it is the right one of the
    // two.
    EXPECT_EQ(paper.contains(QStringLiteral("Mã QR chuyển khoản")) ||
                  paper.contains(QStringLiteral("Mã QR thanh toán")),
              c.paperCaption != nullptr);
    if (c.paperCaption) {
      EXPECT_TRUE(paper.contains(QString::fromUtf8(c.paperCaption)));
    }

    // Only the transfer code case goes on to print, and only where a QR reader is installed.
    if (c.transferCode.isEmpty() || !ReceiptSamples::hasQrReader()) continue;
    pressPrint(dialog);
    ASSERT_EQ(rig.spooler->documents.size(), 1);
    const EscPosPrintout printed = decodeEscPos(rig.spooler->documents.first().bytes, 576);
    ASSERT_TRUE(printed.ok);
    // The whole printout is searched, and the code on it must match the configured text character
    // for character.
    EXPECT_EQ(ReceiptSamples::readQrCode(printed.image), code);
  }
}

TEST(TemporaryReceiptDialog, CentringTheNoteCentresLabelAndNoteOnScreenButOnlyTheNoteOnPaper) {
  CashierPrintRig rig;
  // Without SePay and transfer code the bill has no QR block in either form.
  TemporaryReceiptDialog dialog(orderWithTransfers(0, QString()), nullptr, rig.scope(), rig.window.get());
  dialog.open();
  LayoutView* view = dialog.document()->view();
  const auto centred = [](std::pair<int, int> ink, int width) {
    // Compares the blank margins on both sides and allows 3 pixels of difference. Ink from 100 to
    // 188 on a width of 288 leaves 100 and 288 - 1 - 188 = 99, which counts as centred.
    return std::abs(ink.first - (width - 1 - ink.second)) <= 3;
  };
  for (const bool centre : {false, true}) {
    SCOPED_TRACE(centre ? "centred" : "left");
    if (dialog.centreNote() != centre) dialog.centreNoteBox()->click();
    QApplication::processEvents();

    const QImage screen = view->grab().toImage();
    const QList<PlacedText> onScreen = dialog.shownBill()->placedTexts(view->width());
    for (const char* text : {"Lưu ý:", "Hẹn gặp lại!"}) {
      SCOPED_TRACE(text);
      const std::pair<int, int> ink = inkSpan(screen, placed(onScreen, QString::fromUtf8(text)).box);
      // Works in both passes: with the box unticked the ink must not be centred, and the check
      // below has it begin at the left edge.
      EXPECT_EQ(centred(ink, view->width()), centre);
      if (!centre) {
        EXPECT_LE(ink.first, 2);
      }
    }

    const std::shared_ptr<const OrderTemporaryReceiptWidget> bill = dialog.paperBill();
    // Renders the paper bill directly, so neither a printer nor the decoder is involved.
    const std::optional<QImage> paper = WidgetToImageService::render(*bill);
    ASSERT_TRUE(paper.has_value());
    const QList<PlacedText> onPaper = bill->placedTexts();
    const std::pair<int, int> label = inkSpan(*paper, placed(onPaper, QStringLiteral("Lưu ý:")).box);
    // The label starts at the left edge in both passes; on paper only the note follows the box.
    EXPECT_LE(label.first, 4);
    const std::pair<int, int> note = inkSpan(*paper, placed(onPaper, QStringLiteral("Hẹn gặp lại!")).box);
    EXPECT_EQ(centred(note, 288), centre);
  }
}

TEST(TemporaryReceiptDialog, TheButtonSpeaksTheCurrentLanguageTheTitleStaysVietnamese) {
  CashierPrintRig rig;
  // Declared before the dialog and so destroyed after it, since the scope holds only a pointer to
  // it.
  LocaleProvider english;
  english.setLocale(QStringLiteral("en"));
  // The rig's scope is taken as a local value, where just the locale is exchanged.
  AppScope scope = rig.scope();
  scope.locale = &english;
  TemporaryReceiptDialog dialog(ReceiptSamples::order(), nullptr, scope, rig.window.get());
  EXPECT_EQ(dialog.printButton()->label(), QStringLiteral("Print"));
  EXPECT_EQ(dialog.centreNoteBox()->text(), QStringLiteral("Center Note"));
  EXPECT_EQ(dialog.qrAmountBox()->text(), QStringLiteral("Add amount to QR"));
  EXPECT_EQ(dialog.titleView()->text(), QStringLiteral("Phiếu tạm tính"));
}
