/*
 * Checks the path from a print event to the bytes given to the spooler: the event is read from
 * JSON, the queue looks at the restaurant's switch, loads the transfer QR picture if SePay is on,
 * and prints a layout on the cashier printer. Tests adjust the order's configuration, start a
 * print, wait until the queue is idle, then decode the recorded ESC/POS bytes or search the log.
 * The service locator and the address of the QR service are global, so the test class sets them
 * before each test and clears them afterwards.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <functional>

#include "core/providers/printer_provider.h"
#include "core/services/image_loader.h"
#include "core/services/printer_service.h"
#include "core/services/pusher_printing_service.h"
#include "di/service_locator.h"
#include "features/receipt/presentation/layouts/layout_pieces.h"
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "features/receipt/presentation/layouts/payment_qr.h"
#include "features/receipt/presentation/layouts/receipt_canvas.h"
#include "support/async_test.h"
#include "support/escpos_decoder.h"
#include "support/fake_back_office.h"
#include "support/layout_keeping_printer_service.h"
#include "support/log_scope.h"
#include "support/receipt_samples.h"
#include "support/recording_print_spooler.h"
#include "support/test_prefs.h"

// The temporary bills and payment receipts that "printBill" and "printReceipt"
// events print on the cashier printer.

namespace {

// The same name has to be in the spooler's printer list and in the provider's cashier setting; the
// tests compare the recorded printer with it.
const QString kCashier = QStringLiteral("Quầy thu ngân XP-80");

// Sets one switch in the order's restaurant configuration, or removes it when the value is
// nullopt, so that "absent" can be tested apart from 0.
void setConfiguration(QJsonObject& order, const QString& key, const std::optional<QJsonValue>& value) {
  QJsonObject restaurant = order["restaurant"].toObject();
  QJsonObject configuration = restaurant["configuration"].toObject();
  if (value) {
    configuration[key] = *value;
  } else {
    configuration.remove(key);
  }
  // toObject() returned copies, so the change has to be stored back level by level; without these
  // two assignments the order would stay as it was.
  restaurant["configuration"] = configuration;
  order["restaurant"] = restaurant;
}

QJsonObject receiptJson() {
  return {{"id", 3301},
          {"order_id", 52817},
          {"status", 1},
          {"receipt_code", "HD2612210042"},
          {"total_amount", 1245000},
          {"created_at", "2026-12-21T12:10:00Z"}};
}

// Wires a real printer service and queue to a recording spooler and a fake server, so that a print
// runs in full without a device.
class PusherPrintingBillsTest : public ::testing::Test {
 protected:
  PusherPrintingBillsTest() {
    spooler->printers = {QStringLiteral("Microsoft Print to PDF"), kCashier};
    // Empties the locator before registering, so nothing left from another test is found in place
    // of this image loader.
    sl.reset();
    sl.registerInstance<ImageLoader>(&images);
    runTask(provider.setPrinter(PrinterType::cashier, kCashier));
    // Points the QR addresses at the fake server, which is what lets the tests count, hold or
    // refuse the picture requests.
    PaymentQr::setServiceAddress(ReceiptSamples::serveQrImages(server));
  }
  // The body runs while the members still exist, so the locator lets go of its pointer to the
  // image loader before the loader is destroyed.
  ~PusherPrintingBillsTest() override {
    PaymentQr::setServiceAddress({});
    sl.reset();
    // The fixed clock makes the path of the debug picture predictable, so the file a print may
    // leave behind can be found and removed.
    QFile::remove(WindowsPrinterService::debugImagePath(kClock));
  }

  // Returns when the print task ends, which is not yet when the document is out: the queue carries
  // on by itself, so a test has to wait with printed() before it looks at the spooler.
  void printBill(const QJsonObject& order, bool qrIncludeAmount = false) {
    auto event = PrintBillEvent::fromJson({{"order_id", 52817},
                                           {"order_code", "DH2612210042"},
                                           {"order", order},
                                           {"qr_include_amount", qrIncludeAmount}});
    // A failed ASSERT here leaves this helper only; the calling test goes on and then fails at its
    // own checks.
    ASSERT_TRUE(event.ok());
    runTask(queue.printTemporaryBill(event.value()));
  }
  // A null receipt still has to give a readable event, since the queue and not the parser is
  // expected to turn it down.
  void printReceipt(const QJsonObject& order, const QJsonValue& receipt = receiptJson()) {
    auto event = PrintReceiptEvent::fromJson(
        {{"order_id", 52817}, {"order_code", "DH2612210042"}, {"order", order}, {"receipt", receipt}});
    ASSERT_TRUE(event.ok());
    runTask(queue.printReceipt(event.value()));
  }
  bool printed(qsizetype documents) {
    // Wants the exact number of documents and an idle queue, because a document may be recorded
    // while its job is still being finished.
    return waitUntil([&] { return spooler->documents.size() == documents && !queue.isProcessing(); });
  }
  // Asks the bill's own widget for its picture address, so the expected URL follows the layout.
  // Pass the same amount flag as to printBill(), or the address may be that of a different bill.
  QUrl qrOf(const QJsonObject& order, bool qrIncludeAmount = false) const {
    return OrderTemporaryReceiptWidget(ReceiptSamples::order([&](QJsonObject& json) { json = order; }), false,
                                       qrIncludeAmount)
        .qrImageUrl();
  }

  // A constant time for the printer service, used again by the destructor to find the debug
  // picture.
  static constexpr qint64 kClock = 4'102'445'100'000;
  TestPrefs prefs;
  LogScope log;
  FakeBackOffice server;
  QNetworkAccessManager network;
  ImageLoader images{&network};
  PrinterProvider provider;
  std::shared_ptr<RecordingPrintSpooler> spooler = std::make_shared<RecordingPrintSpooler>();
  WindowsPrinterService printers{spooler, [] { return kClock; }};
  // Declared last because it holds pointers to the printer service and the provider, and so is
  // destroyed before them.
  PusherPrintingService queue{&printers, &provider};
};

}  // namespace

TEST_F(PusherPrintingBillsTest, EachDocumentPrintsOnTheCashierPrinterWhenTheRestaurantAllowsIt) {
  const struct {
    const char* what;
    bool bill;  // a temporary bill, otherwise a payment receipt
    // A switch that is absent counts as allowed, just like 1; only the 0 rows are denied.
    std::optional<QJsonValue> allowed;
    const char* widget;  // none: denied
  } cases[] = {
      {"receipt, switch 1", false, 1, "OrderReceiptWidget"},
      {"receipt, switch absent", false, std::nullopt, "OrderReceiptWidget"},
      {"receipt, switch 0", false, 0, nullptr},
      {"bill, switch 1", true, 1, "OrderTemporaryReceiptWidget"},
      {"bill, switch absent", true, std::nullopt, "OrderTemporaryReceiptWidget"},
      {"bill, switch 0", true, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    spooler->documents.clear();
    LogScope lines;
    QJsonObject order = ReceiptSamples::orderJson();
    // Keeps QR loading out of this test, so the outcome depends on the print switch alone.
    setConfiguration(order, "enable_sepay_payment", 0);
    // Bills and receipts have separate switches; the one that belongs to the other document is
    // left as the sample has it.
    setConfiguration(order, c.bill ? "enable_auto_print_bill" : "enable_auto_print_receipt", c.allowed);
    if (c.bill) {
      printBill(order);
    } else {
      printReceipt(order);
    }
    if (!c.widget) {
      EXPECT_TRUE(lines.has(c.bill ? "PRINT BILL PERMISSION DENIED for restaurant 3"
                                   : "PRINT RECEIPT PERMISSION DENIED for restaurant 3"));
      // No waiting is needed for a denial: the print task has ended by now, and nothing may have
      // been put in the queue.
      EXPECT_EQ(queue.queuedJobs(), 0);
      EXPECT_FALSE(queue.isProcessing());
      EXPECT_TRUE(spooler->documents.isEmpty());
      continue;
    }
    ASSERT_TRUE(printed(1));
    EXPECT_EQ(spooler->documents.first().printer, kCashier);
    EXPECT_TRUE(decodeEscPos(spooler->documents.first().bytes, 576).ok);
    EXPECT_TRUE(lines.has("  ├─ Printer Type: PrinterType.cashier"));
    // The logged types are easy to mix up: PrintType.bill is the payment receipt, and a bill from
    // printBill is PrintType.temporary.
    EXPECT_TRUE(
        lines.has(c.bill ? "  ├─ Print Type: PrintType.temporary" : "  ├─ Print Type: PrintType.bill"));
    EXPECT_TRUE(lines.has(QStringLiteral("  └─ Widget: ") + QString::fromUtf8(c.widget)));
  }
}

TEST_F(PusherPrintingBillsTest, AReceiptEventWithoutItsReceiptPrintsNothing) {
  QJsonObject order = ReceiptSamples::orderJson();
  // The switch is on, so that the missing receipt and not the permission is what stops the print.
  setConfiguration(order, "enable_auto_print_receipt", 1);
  printReceipt(order, QJsonValue::Null);
  EXPECT_TRUE(log.has("PusherPrintingService: Order DH2612210042 does not have a receipt yet"));
  EXPECT_EQ(queue.queuedJobs(), 0);
  EXPECT_TRUE(spooler->documents.isEmpty());
}

TEST_F(PusherPrintingBillsTest, WithSepayTheBillWaitsForItsQrAndPrintsIt) {
  const QJsonObject order = ReceiptSamples::orderJson();  // SePay on
  // The first value is the longest wait for the picture, the second the settle time after it has
  // come.
  queue.setQrWait(std::chrono::seconds(5), std::chrono::milliseconds(20));
  printBill(order, true);
  const QUrl qr = qrOf(order, true);
  // The picture is in the shared cache before the bill is queued.
  EXPECT_TRUE(images.cached(qr));
  // Exactly one request: drawing the bill has to take the picture from the cache and not load it
  // again.
  EXPECT_EQ(server.count("GET", "/img"), 1);
  EXPECT_TRUE(log.has("🖼️ Sepay enabled - Pre-fetching QR image..."));
  ASSERT_TRUE(printed(1));

  const EscPosPrintout printout = decodeEscPos(spooler->documents.first().bytes, 576);
  ASSERT_TRUE(printout.ok);
  // Skips only the reading of the code; the cache, request and decoding checks above have already
  // run.
  if (!ReceiptSamples::hasQrReader()) GTEST_SKIP() << "zbarimg is not installed";
  // The served picture holds its own address as QR text, so reading it back from the printout
  // proves that the right picture was printed, sharp enough to scan.
  EXPECT_EQ(ReceiptSamples::readQrCode(printout.image), qr.toString(QUrl::FullyEncoded));
}

TEST_F(PusherPrintingBillsTest, AQrThatTakesTooLongIsNotWaitedForBeyondTheLimit) {
  // The server keeps the request open until release(), so the 150 ms limit is certain to run out
  // first.
  server.hold("GET", "/img");
  queue.setQrWait(std::chrono::milliseconds(150), std::chrono::milliseconds(20));
  const QJsonObject order = ReceiptSamples::orderJson();
  const QUrl qr = qrOf(order);
  // Starts as true, so the test also fails if the spooler callback is not called.
  bool cachedAtPrint = true;
  spooler->onDocument = [&](const RecordingPrintSpooler::Document&) {
    // Looked up while the document is being handed over, because the picture may reach the cache
    // later and a check after the print would not show what the bill had.
    cachedAtPrint = images.cached(qr).has_value();
  };
  printBill(order);
  ASSERT_TRUE(printed(1));
  EXPECT_FALSE(cachedAtPrint);  // printed before the picture came, its box empty
  // Printing without the picture must neither drop the running request nor start another one.
  EXPECT_EQ(server.count("GET", "/img"), 1);
  // The load goes on and lands in the cache for the next print.
  server.release("GET", "/img");
  EXPECT_TRUE(waitUntil([&] { return images.cached(qr).has_value(); }));
}

TEST_F(PusherPrintingBillsTest, AQrThatFailsToLoadIsReportedAndTheBillPrintsAtOnce) {
  // Removes the routes set up by the constructor, so that the picture request gets the 404 and not
  // a QR image.
  server.clearRoutes();
  server.on("GET", "/img", FakeReply::error(404, QStringLiteral("no such image")));
  // A settle time longer than any wait here: the bill cannot be waiting for it.
  queue.setQrWait(std::chrono::seconds(5), std::chrono::minutes(10));
  const QJsonObject order = ReceiptSamples::orderJson();
  printBill(order);
  ASSERT_TRUE(printed(1));
  bool reported = false;
  for (const LogEntry& entry : log.entries()) {
    reported |= entry.message == QStringLiteral("Cannot load the QR image ") + qrOf(order).toString();
  }
  EXPECT_TRUE(reported);
}

TEST_F(PusherPrintingBillsTest, WithoutSepayNoQrIsLoaded) {
  QJsonObject order = ReceiptSamples::orderJson();
  setConfiguration(order, "enable_sepay_payment", 0);
  // A transfer code in the configuration must not bring the loading back while SePay is off.
  setConfiguration(order, "transfer_qr_code", "00020101021138");
  printBill(order);
  EXPECT_TRUE(log.has("ℹ️ Sepay disabled - Skipping QR pre-fetch"));
  ASSERT_TRUE(printed(1));
  // Counted after the document is out, so a request made while drawing would be caught too, not
  // just one made ahead of it.
  EXPECT_EQ(server.count("GET", "/img"), 0);
}

TEST_F(PusherPrintingBillsTest, AThousandLineBillPrintsInBoundedNumberedPiecesWithEveryLine) {
  QJsonArray lines;
  QStringList names;
  for (int i = 1; i <= 1000; ++i) {
    // Padded to four digits, from "Món 0001" to "Món 1000", so each name is unique and none is the
    // beginning of another.
    names.append(QStringLiteral("Món %1").arg(i, 4, 10, QLatin1Char('0')));
    lines.append(
        QJsonObject{{"id", 100000 + i},
                    {"order_id", 52817},
                    {"product_id", 5000 + i},
                    {"quantity", 1},
                    {"price", 10000},
                    {"status", 1},
                    {"product", QJsonObject{{"id", 5000 + i}, {"name", names.last()}, {"price", 10000}}}});
  }
  QJsonObject order = ReceiptSamples::orderJson();
  order["order_details"] = lines;
  setConfiguration(order, "enable_sepay_payment", 0);
  setConfiguration(order, "enable_auto_print_receipt", 1);

  // Keeps the layouts it prints, so the texts can be read from them directly; the recorded bytes
  // hold only a picture. It has its own queue but shares the spooler and the provider with the
  // test class.
  LayoutKeepingPrinterService keeping(spooler);
  PusherPrintingService pieces(&keeping, &provider);
  const struct {
    const char* what;
    // Held as a function so that a print starts inside the loop, after the lists have been
    // cleared.
    std::function<QCoro::Task<void>()> print;
    QString title;
  } cases[] = {
      {"payment receipt",
       [&] {
         return pieces.printReceipt(PrintReceiptEvent::fromJson({{"order_id", 52817},
                                                                 {"order_code", "DH2612210042"},
                                                                 {"order", order},
                                                                 {"receipt", receiptJson()}})
                                        .value());
       },
       QStringLiteral("HÓA ĐƠN THANH TOÁN")},
      {"temporary bill",
       [&] {
         return pieces.printTemporaryBill(
             PrintBillEvent::fromJson({{"order_id", 52817}, {"order_code", "DH2612210042"}, {"order", order}})
                 .value());
       },
       QStringLiteral("PHIẾU TẠM TÍNH")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    spooler->documents.clear();
    keeping.layouts.clear();
    runTask(c.print());
    // Waits for an idle and empty queue because the number of pieces isn't known beforehand, which
    // rules out printed(). The limit is large to leave room for drawing a thousand lines.
    ASSERT_TRUE(waitUntil([&] { return !pieces.isProcessing() && pieces.queuedJobs() == 0; }, 600000));

    // Pieces of at most 2 m of paper, each a document of its own, numbered on its title.
    const qsizetype count = spooler->documents.size();
    // Three or more pieces ensure that there is one in the middle, which must have neither the
    // branch heading nor the closing thanks.
    ASSERT_GE(count, 3);
    // Layouts and documents are read by the same index below, so there has to be one layout for
    // each document, in the same order.
    ASSERT_EQ(keeping.layouts.size(), count);
    QStringList printed;
    for (qsizetype i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(spooler->documents[i].printer, kCashier);
      const EscPosPrintout printout = decodeEscPos(spooler->documents[i].bytes, 576);
      ASSERT_TRUE(printout.ok) << printout.error.toStdString();
      EXPECT_LE(printout.image.height(), 2 * kMaxTicketHeight);
      const auto* bill = dynamic_cast<const ReceiptLayout*>(keeping.layouts[i].get());
      ASSERT_NE(bill, nullptr);
      const QStringList texts = bill->texts();
      // With four pieces, the second one (i = 1) must have the title followed by " (2/4)", exactly
      // once.
      EXPECT_EQ(texts.count(c.title + QStringLiteral(" (%1/%2)").arg(i + 1).arg(count)), 1);
      // The branch heads the first piece, the thanks close the last.
      EXPECT_EQ(texts.contains(QStringLiteral("CN: Kimo Quận 1")), i == 0);
      EXPECT_EQ(texts.contains(QStringLiteral("Cảm ơn quý khách!")), i == count - 1);
      for (const QString& text : texts) {
        // Collects the product names across the pieces in print order; the other texts are passed
        // over by their prefix.
        if (text.startsWith(QStringLiteral("Món "))) printed.append(text);
      }
    }
    // Every line once, in the order's order.
    EXPECT_EQ(printed.join(QLatin1Char('\n')).toStdString(), names.join(QLatin1Char('\n')).toStdString());
  }
}
