/*
 * Renders the kitchen, cancellation and transfer tickets as the printer would print them and
 * writes each as a PNG. Sample order data goes into a layout, save() passes the layout to
 * printed(), and that runs the printer service against a recording spooler and decodes the
 * captured bytes back into an image. Two small builders supply the order and its product lines.
 * The one test is disabled through its name prefix, so an ordinary run leaves the screenshots
 * untouched.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <memory>

#include "core/services/printer_service.h"
#include "features/receipt/presentation/layouts/cancel_product_receipt_widget.h"
#include "features/receipt/presentation/layouts/individual_product_receipt_widget.h"
#include "features/receipt/presentation/layouts/material_receipt_widget.h"
#include "features/receipt/presentation/layouts/transfer_product_receipt_widget.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/escpos_decoder.h"
#include "support/recording_print_spooler.h"

// Writes the pictures of the kitchen tickets in docs/screenshots/, each read
// back from the ESC/POS bytes the printer would get. Run it by hand:
//   station_tests --gtest_also_run_disabled_tests --gtest_filter='TicketPictures.*'

namespace {

// A fixed print time keeps the pictures the same from one run to the next; the clock inside
// printed() is a separate one.
const QDateTime kPrinted(QDate(2025, 3, 9), QTime(18, 5));
const QString kPrinter = QStringLiteral("XP-80C");

// The order detail id follows from the product id, so product 2 gets 502. Two lines built with the
// same id share it too: both rows of product 1 in the test carry 501 and differ only in their
// notes.
MaterialReceiptProduct product(qint64 id, const QString& name, const QString& unit, double quantity,
                               const QString& note = {}) {
  MaterialReceiptProduct line;
  line.productId = id;
  line.productName = name;
  line.productUnitName = unit;
  line.responsibleDepartment = QStringLiteral("1");
  line.quantity = quantity;
  line.note = note;
  line.orderDetailId = 500 + id;
  return line;
}

// Two tables, so the ticket has to show more than one name; the cancellation ticket below uses
// one.
MaterialReceiptOrderInfo onsiteOrder() {
  MaterialReceiptOrderInfo order;
  order.id = 52801;
  order.code = QStringLiteral("DH2503090042");
  order.type = 3;
  order.slot = 4;
  order.table = {QJsonObject{{"name", "Bàn A1"}}, QJsonObject{{"name", "Bàn A2"}}};
  order.userName = QStringLiteral("Nguyễn Thị Hồng Nhung");
  return order;
}

// The picture the printer prints for the layout.
QImage printed(std::shared_ptr<const PrintLayout> layout) {
  auto spooler = std::make_shared<RecordingPrintSpooler>();
  spooler->printers = {kPrinter};
  // The service's clock returns this one value throughout, so debugImagePath(ms) below can work
  // out the same path. Adding the process id gives two test processes running at once different
  // paths.
  const qint64 ms = 7'800'000'000'000 + QCoreApplication::applicationPid();
  WindowsPrinterService service(spooler, [ms] { return ms; });
  const bool ok = runTask(service.printReceipt(kPrinter, std::move(layout)));
  // Removed before the result is checked, so a failed print leaves no debug picture behind either.
  QFile::remove(WindowsPrinterService::debugImagePath(ms));
  // A failed print, a spooler without documents and undecodable bytes all end as a null image,
  // which save() reports.
  if (!ok || spooler->documents.isEmpty()) return {};
  const EscPosPrintout printout = decodeEscPos(spooler->documents.first().bytes, 576);
  return printout.ok ? printout.image : QImage();
}

// The ASSERTs leave only this function, not the calling test, so one ticket that can't be written
// doesn't stop the ones after it.
void save(const QString& name, std::shared_ptr<const PrintLayout> layout) {
  const QImage image = printed(std::move(layout));
  ASSERT_FALSE(image.isNull()) << name.toStdString();
  const QDir docs(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/screenshots"));
  // The folder has to exist already; it is not created here.
  ASSERT_TRUE(docs.exists());
  EXPECT_TRUE(image.save(docs.filePath(name), "PNG")) << name.toStdString();
}

}  // namespace

TEST(TicketPictures, DISABLED_WritesTheKitchenCancellationAndTransferTickets) {
  const AppLocalizations& vi = AppLocalizations::of(QStringLiteral("vi"));

  MaterialReceiptProduct combo = product(9, "Combo trưa văn phòng", "Suất", 2);
  combo.isProductSet = true;
  // Replaces the 509 that product() derived. The two dishes of the set name 900 as their parentId,
  // and that is what ties them to this line.
  combo.orderDetailId = 900;
  MaterialReceiptProduct rice = product(10, "Cơm gà Hội An", "Đĩa", 2, "Thêm nước mắm gừng");
  rice.parentId = 900;
  rice.parentName = combo.productName;
  MaterialReceiptProduct soup = product(11, "Canh chua cá lóc", "Bát", 2);
  soup.parentId = 900;
  soup.parentName = combo.productName;
  // The set's dishes are listed apart, with another product between them, and product 1 comes
  // twice with different notes, so the layout gets lines that are not neatly grouped.
  save(QStringLiteral("ticket-kitchen.png"),
       std::make_shared<MaterialReceiptWidget>(
           onsiteOrder(),
           QList<MaterialReceiptProduct>{product(1, "Phở bò tái lăn", "Bát", 1, "Ít bánh, nhiều hành"),
                                         product(2, "Bún chả Hà Nội", "Suất", 1.5), combo, rice,
                                         product(1, "Phở bò tái lăn", "Bát", 1, "Không rau thơm"), soup,
                                         product(3, "Chả giò rế tôm cua", "Đĩa", 1, "Ít bánh, nhiều hành")},
           QStringLiteral("kitchenMain"), vi, 288, kPrinted));

  // A copy of the set's dish, so it keeps its parent name and its note; only the quantity changes,
  // to a fractional one.
  MaterialReceiptProduct single = rice;
  single.quantity = 1.5;
  save(QStringLiteral("ticket-kitchen-single.png"),
       std::make_shared<IndividualProductReceiptWidget>(onsiteOrder(), single, QStringLiteral("kitchenMain"),
                                                        vi, 288, kPrinted));

  OrderDetailCancelOrderInfo cancelOrder;
  cancelOrder.code = QStringLiteral("DH2503090042");
  cancelOrder.type = 3;
  cancelOrder.slot = 4;
  cancelOrder.table = {QJsonObject{{"name", "Bàn A1"}}};
  OrderDetailCancelProductInfo cancelled;
  cancelled.dateTimeCancel = QStringLiteral("2025-03-09 18:12:00");
  cancelled.productName = QStringLiteral("Lẩu thái hải sản");
  cancelled.productUnitName = QStringLiteral("Nồi");
  cancelled.quantity = 1;
  cancelled.reasonCancel = QStringLiteral("Khách đổi ý, gọi món khác");
  save(QStringLiteral("ticket-cancellation.png"),
       std::make_shared<CancelProductReceiptWidget>(cancelOrder, cancelled, vi, 288, kPrinted));

  OrderDetailTransferEvent transfer;
  transfer.from = {52801, QStringLiteral("DH2503090042"), QStringLiteral("Bàn A1, Bàn A2")};
  transfer.to = {52815, QStringLiteral("DH2503090057"), QStringLiteral("Bàn B5")};
  // Covers a fractional quantity, 0.5, and a line whose unit name is empty.
  transfer.lines = {
      {QStringLiteral("Phở bò tái lăn"), QStringLiteral("Bát"), 2, 3, QStringLiteral("Đang chế biến")},
      {QStringLiteral("Trà đá"), QStringLiteral("Ly"), 0.5, 1, QStringLiteral("Chờ chế biến")},
      {QStringLiteral("Chả giò rế tôm cua"), QString(), 1, 4, QStringLiteral("Đã xong")}};
  transfer.reasonDisplay = QStringLiteral("Khách chuyển sang bàn rộng hơn");
  transfer.transferredByName = QStringLiteral("Trần Văn Đức");
  transfer.timestamp = QStringLiteral("2025-03-09T18:20:00");
  save(QStringLiteral("ticket-transfer.png"),
       std::make_shared<TransferProductReceiptWidget>(transfer, 288, kPrinted));
}
