/*
 * Takes finished layouts through printing and examines the resulting picture: its size in dots
 * and, where a reader is installed, the content of its QR code. For the SePay bill the QR service
 * is replaced by a local server, and the image is fetched through the bill's own loader before
 * printing. The address must be redirected before the bill's QR address is used, and the loader
 * must outlive the bill that points to it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QNetworkAccessManager>

#include "core/services/image_loader.h"
#include "features/receipt/presentation/layouts/order_receipt_widget.h"
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "features/receipt/presentation/layouts/payment_qr.h"
#include "features/receipt/presentation/layouts/receipt_detail_print_layout.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/receipt_samples.h"

// The receipts as the printer gets them: rendered, filtered to one bit, sent
// as ESC/POS and read back. With KIMO_RECEIPT_PICTURES set to a folder, the
// pictures are also written there.

namespace {

// Returns void because a fatal assertion needs that. A failed save ends this function and marks
// the test as failed, but the calling test goes on.
void keep(const QImage& picture, const QString& name) {
  const QString folder = qEnvironmentVariable("KIMO_RECEIPT_PICTURES");
  if (!folder.isEmpty()) {
    ASSERT_TRUE(picture.save(QDir(folder).filePath(name)));
  }
}

using ReceiptSamples::setConfiguration;

// Redirects the QR service for the length of a scope. The setting is shared by the whole program,
// so the destructor clears it even when an assertion or a skip leaves the test early. An earlier
// address is not remembered, so two of these should not be nested.
class ServiceAddress {
 public:
  explicit ServiceAddress(const QUrl& address) { PaymentQr::setServiceAddress(address); }
  ~ServiceAddress() { PaymentQr::setServiceAddress({}); }
};

}  // namespace

TEST(ReceiptPrintouts, EachDocumentPrintsWholeAtTheDotsOfThePaper) {
  ReceiptLiteEntity receipt;
  receipt.status = 1;
  receipt.receiptCode = QStringLiteral("HD2612210042");
  receipt.totalAmount = 1245000;
  receipt.createdAt = QDateTime(QDate(2026, 12, 21), QTime(19, 10));
  const OrderDetailEntity order = ReceiptSamples::order();
  const struct {
    const char* file;
    std::shared_ptr<const PrintLayout> layout;
  } documents[] = {
      {"receipt-payment.png", std::make_shared<OrderReceiptWidget>(
                                  order, receipt, 288, QDateTime(QDate(2026, 12, 21), QTime(19, 12)))},
      {"receipt-detail.png",
       std::make_shared<ReceiptDetailPrintLayout>(ReceiptSamples::receiptDetail(), order)},
  };
  for (const auto& document : documents) {
    SCOPED_TRACE(document.file);
    const QImage picture = ReceiptSamples::printOut(document.layout);
    ASSERT_FALSE(picture.isNull());
    // The paper has two dots per layout unit, 2 × 288 = 576. A height of exactly twice the
    // laid-out one shows that nothing was cut off or added.
    EXPECT_EQ(picture.width(), 576);
    EXPECT_EQ(picture.height(), 2 * document.layout->heightForWidth(288));
    keep(picture, QString::fromUtf8(document.file));
  }
}

TEST(ReceiptPrintouts, TheTemporaryBillCarriesTheSepayQrOfItsAddress) {
  // The order of these declarations matters, since locals are destroyed in reverse: the loader
  // goes before the network manager it uses, and the address is reset before the server stops.
  FakeBackOffice server;
  const ServiceAddress service(ReceiptSamples::serveQrImages(server));
  QNetworkAccessManager network;
  ImageLoader images(&network);
  const OrderDetailEntity order = ReceiptSamples::order([](QJsonObject& json) {
    json["code"] = "DH2612210042";
    setConfiguration(json, "code", "Q1");
  });
  const auto bill = std::make_shared<OrderTemporaryReceiptWidget>(order, true, true, 288, &images);
  // Waits for the QR image before the bill is printed. A failed download is reported here and not
  // later as a code that cannot be read.
  ASSERT_FALSE(runTask(images.load(bill->qrImageUrl())).isNull());

  const QImage picture = ReceiptSamples::printOut(bill);
  ASSERT_FALSE(picture.isNull());
  keep(picture, QStringLiteral("receipt-temporary-bill.png"));
  // Placed after the print and the saved picture, so that both still happen on a machine without
  // the reader.
  if (!ReceiptSamples::hasQrReader()) GTEST_SKIP() << "zbarimg is not installed";
  // The fully encoded form is compared, because that is the text of the address with its escapes
  // intact.
  EXPECT_EQ(ReceiptSamples::readQrCode(picture), bill->qrImageUrl().toString(QUrl::FullyEncoded));
}

TEST(ReceiptPrintouts, WithoutSepayTheBillCarriesTheRestaurantsTransferCode) {
  const QString code = QStringLiteral(
      "00020101021138570010A00000072701270006970436011300710001234560208QRIBFTTA"
      "53037045802VN6304ABCD");
  const auto bill =
      std::make_shared<OrderTemporaryReceiptWidget>(ReceiptSamples::order([&](QJsonObject& json) {
                                                      // SePay is switched off explicitly, since it would
                                                      // take precedence over the transfer code.
                                                      setConfiguration(json, "enable_sepay_payment", 0);
                                                      setConfiguration(json, "transfer_qr_code", code);
                                                    }),
                                                    false, false);
  const QImage picture = ReceiptSamples::printOut(bill);
  ASSERT_FALSE(picture.isNull());
  keep(picture, QStringLiteral("receipt-temporary-bill-local-qr.png"));
  if (!ReceiptSamples::hasQrReader()) GTEST_SKIP() << "zbarimg is not installed";
  // The code must come back character for character, which shows that its modules survive the
  // reduction to one bit and the printer format.
  EXPECT_EQ(ReceiptSamples::readQrCode(picture), code);
}
