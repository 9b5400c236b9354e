/*
 * Turns order events into tickets on a recording spooler and checks which printer gets which rows.
 * The fixture joins a printer provider, a printer service that keeps its layouts and the print
 * queue. A payload goes through its event's fromJson() into the queue, and the test waits for the
 * queue to go idle before it reads the kept layouts, the spooled documents and the failure
 * notices. Layouts and documents are matched by index, so a round that compares them must start
 * with both lists cleared. The last test leaves the fixture and follows a failed job through the
 * real-time service to a notification.
 */
#include "core/services/pusher_printing_service.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <functional>
#include <memory>

#include "core/network/pusher_client.h"
#include "core/providers/printer_provider.h"
#include "core/services/printer_service.h"
#include "core/services/pusher_event_handler.h"
#include "core/services/pusher_service.h"
#include "features/receipt/presentation/layouts/ticket_canvas.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/escpos_decoder.h"
#include "support/layout_keeping_printer_service.h"
#include "support/log_scope.h"
#include "support/recording_audio_player.h"
#include "support/recording_print_spooler.h"
#include "support/test_prefs.h"

namespace {

// The same text must stand in the spooler's printer list and in the provider's role, or the job
// finds no printer. The names also begin the strings that tickets() returns, so the expected
// values are built from these constants.
const QString kMain = QStringLiteral("Bếp chính XP-80");
const QString kSub = QStringLiteral("Bếp phụ XP-80");
const QString kBar = QStringLiteral("Quầy bar");
const QString kStore = QStringLiteral("Kho");

// Text that is not valid JSON gives an empty object here, not an error, so a typing mistake in a
// payload shows up later as a failed parse or a missing ticket.
QJsonObject parse(const char* text) { return QJsonDocument::fromJson(text).object(); }

// Lines one under the other, readable in a failure.
std::string shown(const QStringList& texts) { return texts.join(QLatin1Char('\n')).toStdString(); }

// A print queue on the locator-like provider, the real printer service and a
// recording spooler that knows the four kitchen printers.
class PusherPrintingServiceTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, whatever this list says: the spooler must
  // exist before the printer service that shares it, and both the service and the provider before
  // the queue that points to them.
  PusherPrintingServiceTest()
      : spooler(std::make_shared<RecordingPrintSpooler>()), printers(spooler), queue(&printers, &provider) {
    // The first name is given to no role, so a ticket that fell back to the first printer in the
    // list would show up under an unexpected name.
    spooler->printers = {QStringLiteral("Microsoft Print to PDF"), kMain, kSub, kBar, kStore};
    // Stamps the time a document reaches the spooler, in milliseconds on the fixture's clock. The
    // differences between neighbours are the gaps that the one-at-a-time test measures.
    spooler->onDocument = [this](const RecordingPrintSpooler::Document&) {
      printedAt.append(clock.elapsed());
    };
    clock.start();
    QObject::connect(&queue, &PusherPrintingService::printFailed,
                     [this](const PusherNotification& notice) { failures.append(notice); });
    choose(PrinterType::kitchenMain, kMain);
    choose(PrinterType::kitchenSub, kSub);
    choose(PrinterType::bar, kBar);
    choose(PrinterType::ingredient, kStore);
  }

  // Runs the provider's task to its end before returning, so the role is set by the time the next
  // job is queued.
  void choose(PrinterType role, const QString& name) { runTask(provider.setPrinter(role, name)); }

  // Queues the event's tickets and waits for the queue to finish them.
  void print(const QJsonObject& payload) {
    auto event = MaterialReceiptEvent::fromJson(payload);
    // In a helper, an ASSERT leaves this function but not the test that called it. After a bad
    // payload the test goes on and its own checks fail as well.
    ASSERT_TRUE(event.ok());
    runTask(queue.printMaterialReceipt(event.value()));
    // The printing task ends once the jobs are queued, not once they are printed. Both conditions
    // are needed for an idle queue: nothing waiting, and no job still in hand.
    ASSERT_TRUE(waitUntil([&] { return !queue.isProcessing() && queue.queuedJobs() == 0; }));
  }

  // Each job as "printer: texts of its table rows", in print order.
  QStringList tickets() const {
    QStringList all;
    for (qsizetype i = 0; i < printers.layouts.size(); ++i) {
      // The service keeps its layouts under a common base type, while texts() belongs to
      // TicketLayout, hence the cast.
      const auto* ticket = dynamic_cast<const TicketLayout*>(printers.layouts[i].get());
      QStringList texts = ticket ? ticket->texts() : QStringList();
      // Empty cells, such as the unit of a product without one, would otherwise leave double
      // spaces in the joined rows.
      texts.removeAll(QString());
      // The head row ends with "SL"; the rows follow it.
      const qsizetype head = texts.indexOf(QStringLiteral("SL"));
      // value(i) gives an empty document when fewer documents than layouts came through, so the
      // mismatch shows as a missing printer name and not as an index error. If a ticket has no
      // "SL" cell, head is -1 and mid(0) keeps the whole text, title included.
      all.append(spooler->documents.value(i).printer + QStringLiteral(": ") + texts.first() +
                 QStringLiteral(" | ") + texts.mid(head + 1).join(QLatin1Char(' ')));
    }
    return all;
  }

  // Names the layout class of each kept ticket, in print order. This tells a single-line ticket
  // from a table ticket, which the texts alone may not show.
  QStringList widgets() const {
    QStringList all;
    for (const auto& layout : printers.layouts) all.append(layout->typeName());
    return all;
  }

  // Declared ahead of the provider, so it is in place before the provider is built and is still
  // there when the provider is destroyed.
  TestPrefs prefs;
  LogScope log;
  PrinterProvider provider;
  // Shared with the printer service, while the fixture keeps its own handle to change the printer
  // list, provoke failures and read the documents.
  std::shared_ptr<RecordingPrintSpooler> spooler;
  LayoutKeepingPrinterService printers;
  PusherPrintingService queue;
  QElapsedTimer clock;
  QList<qint64> printedAt;
  QList<PusherNotification> failures;
};

// An order with the switches given as JSON text, and lines
// "name:department:area:ingredient" (area "-" for none).
QJsonObject receipt(const char* switches, const QStringList& lines) {
  QJsonArray products;
  // Counts from 1 and gives both ids: the first line gets product 1 and order detail 101, the
  // second 2 and 102.
  int id = 0;
  for (const QString& line : lines) {
    // The parts are read by index, so a line needs all four of them and a product name may not
    // hold a colon. "Bún:1:1:1" is department 1, kitchen area 1, with an ingredient ticket wanted.
    const QStringList part = line.split(':');
    ++id;
    QJsonObject product{{"product_id", id},
                        {"product_name", part[0]},
                        {"responsible_department", part[1]},
                        {"need_material_receipt", part[3] == "1"},
                        {"product_unit_name", "Phần"},
                        {"quantity", 1},
                        {"order_detail_id", 100 + id}};
    // With "-" the key is left out altogether, which differs from an area of 0: the routing test
    // relies on a product that names no area.
    if (part[2] != "-") product["kitchen_area"] = part[2].toInt();
    products.append(product);
  }
  QJsonObject order{{"id", 52}, {"code", "DH20"}, {"type", 3}, {"slot", 2}, {"user_name", "Lan"}};
  order["restaurant_configuration"] = QJsonDocument::fromJson(switches).object();
  return {{"data", QJsonObject{{"order", order}, {"products", products}}}};
}

}  // namespace

TEST_F(PusherPrintingServiceTest, RoutesLinesByDepartmentKitchenAreaAndSwitches) {
  // Department 1 is the kitchen: no area and area 1 go to the main printer, area 2 to the sub
  // printer. Gỏi, in area 3, is expected on no ticket. Department 2 is the bar. Bún and Cà phê end
  // in 1 and so appear a second time, on the ingredient ticket.
  const QStringList lines{"Phở:1:-:0", "Bún:1:1:1", "Nem:1:2:0", "Gỏi:1:3:0", "Trà:2:-:0", "Cà phê:2:-:1"};
  struct Case {
    const char* name;
    const char* switches;
    QStringList tickets;
  };
  // The first switch decides whether kitchen tickets print at all; the second splits them and has
  // no effect while the first is off. true and the number 1 both count as on, the text "1" does
  // not. Bar and ingredient tickets are expected in the same form in all six cases, whatever the
  // switches say.
  const QList<Case> cases{
      {"kitchen tickets on",
       R"({"enable_printing_kitchen_product_receipt": true})",
       {kMain + ": CHẾ BIẾN BẾP CHÍNH | PHỞ Phần 1.00 BÚN Phần 1.00",
        kSub + ": CHẾ BIẾN BẾP PHỤ | NEM Phần 1.00",
        kBar + ": PHIẾU CHẾ BIẾN | TRÀ Phần 1.00 CÀ PHÊ Phần 1.00",
        kStore + ": PHIẾU NGUYÊN LIỆU | BÚN Phần 1.00 CÀ PHÊ Phần 1.00"}},
      {"kitchen tickets on as the number 1",
       R"({"enable_printing_kitchen_product_receipt": 1, "enable_separative_kitchen_product_receipt": 0})",
       {kMain + ": CHẾ BIẾN BẾP CHÍNH | PHỞ Phần 1.00 BÚN Phần 1.00",
        kSub + ": CHẾ BIẾN BẾP PHỤ | NEM Phần 1.00",
        kBar + ": PHIẾU CHẾ BIẾN | TRÀ Phần 1.00 CÀ PHÊ Phần 1.00",
        kStore + ": PHIẾU NGUYÊN LIỆU | BÚN Phần 1.00 CÀ PHÊ Phần 1.00"}},
      {"kitchen tickets off: bar and ingredients only",
       R"({"enable_printing_kitchen_product_receipt": 0, "enable_separative_kitchen_product_receipt": true})",
       {kBar + ": PHIẾU CHẾ BIẾN | TRÀ Phần 1.00 CÀ PHÊ Phần 1.00",
        kStore + ": PHIẾU NGUYÊN LIỆU | BÚN Phần 1.00 CÀ PHÊ Phần 1.00"}},
      {"switches given as text count as off",
       R"({"enable_printing_kitchen_product_receipt": "1", "enable_separative_kitchen_product_receipt": "1"})",
       {kBar + ": PHIẾU CHẾ BIẾN | TRÀ Phần 1.00 CÀ PHÊ Phần 1.00",
        kStore + ": PHIẾU NGUYÊN LIỆU | BÚN Phần 1.00 CÀ PHÊ Phần 1.00"}},
      {"no configuration at all",
       "{}",
       {kBar + ": PHIẾU CHẾ BIẾN | TRÀ Phần 1.00 CÀ PHÊ Phần 1.00",
        kStore + ": PHIẾU NGUYÊN LIỆU | BÚN Phần 1.00 CÀ PHÊ Phần 1.00"}},
      {"separate tickets: one per kitchen line in line order",
       R"({"enable_printing_kitchen_product_receipt": 1, "enable_separative_kitchen_product_receipt": 1})",
       {kMain + ": CHẾ BIẾN BẾP CHÍNH | PHỞ Phần 1.00", kMain + ": CHẾ BIẾN BẾP CHÍNH | BÚN Phần 1.00",
        kSub + ": CHẾ BIẾN BẾP PHỤ | NEM Phần 1.00",
        kBar + ": PHIẾU CHẾ BIẾN | TRÀ Phần 1.00 CÀ PHÊ Phần 1.00",
        kStore + ": PHIẾU NGUYÊN LIỆU | BÚN Phần 1.00 CÀ PHÊ Phần 1.00"}},
  };
  for (const Case& c : cases) {
    // Both lists go together, since tickets() pairs layout i with document i. Leftovers from the
    // previous case would shift the pairs.
    printers.layouts.clear();
    spooler->documents.clear();
    print(receipt(c.switches, lines));
    EXPECT_EQ(shown(tickets()), shown(c.tickets)) << c.name;
    // Every document went whole to its printer as a raster the printer can read.
    for (const RecordingPrintSpooler::Document& document : spooler->documents) {
      EXPECT_TRUE(document.result.ok) << c.name;
      EXPECT_TRUE(decodeEscPos(document.bytes, 576).ok) << c.name;
    }
  }
  // Reports each notice with its own message, so an unexpected failure names the ticket and the
  // printer instead of just a wrong count.
  for (const PusherNotification& failure : failures) ADD_FAILURE() << failure.message.toStdString();
}

TEST_F(PusherPrintingServiceTest, SeparateTicketsUseTheSingleLineLayout) {
  print(receipt(
      R"({"enable_printing_kitchen_product_receipt": 1, "enable_separative_kitchen_product_receipt": 1})",
      {"Phở:1:-:0", "Bún:1:1:0", "Cơm:1:1:0", "Nem:1:2:0"}));
  // Four kitchen lines give four tickets: three for the main printer and, for Nem in area 2, one
  // for the sub printer. That last one is what puts kitchenSub in the log.
  EXPECT_EQ(shown(widgets()), shown({"IndividualProductReceiptWidget", "IndividualProductReceiptWidget",
                                     "IndividualProductReceiptWidget", "IndividualProductReceiptWidget"}));
  EXPECT_TRUE(log.has("  ├─ Printer Type: PrinterType.kitchenSub"));
  EXPECT_TRUE(log.has("  ├─ Print Type: PrintType.kitchen"));
  EXPECT_TRUE(log.has("  └─ Widget: IndividualProductReceiptWidget"));
  EXPECT_TRUE(log.has("✅ Printer available, sending to print service..."));
}

TEST_F(PusherPrintingServiceTest, AComboPrintsThroughItsChildrenOnlyWhenTheyCameWithIt) {
  // The children point to the combo through parent_id 50, which is its order_detail_id and not its
  // product_id of 1. The order also stands at the top level here, without the "data" wrapper that
  // receipt() adds; the event reads both forms.
  const QJsonObject withChildren = parse(R"({"order": {"code": "DH21", "type": 0,
      "restaurant_configuration": {"enable_printing_kitchen_product_receipt": true}},
    "products": [
      {"product_id": 1, "product_name": "Combo trưa", "responsible_department": "1", "is_product_set": true,
       "order_detail_id": 50, "quantity": 1, "need_material_receipt": true},
      {"product_id": 2, "product_name": "Cơm gà", "responsible_department": "1", "parent_id": 50,
       "parent_name": "Combo trưa", "order_detail_id": 51, "quantity": 1},
      {"product_id": 3, "product_name": "Trà chanh", "responsible_department": "2", "parent_id": 50,
       "parent_name": "Combo trưa", "order_detail_id": 52, "quantity": 1}]})");
  print(withChildren);
  // The combo gets no row of its own; its name goes in front of each child. The children follow
  // their own departments, so one combo is split between kitchen and bar. The combo's wish for an
  // ingredient ticket is passed over, as neither child asks for one.
  EXPECT_EQ(shown(tickets()), shown({kMain + ": CHẾ BIẾN BẾP CHÍNH | COMBO: COMBO TRƯA - CƠM GÀ 1.00",
                                     kBar + ": PHIẾU CHẾ BIẾN | COMBO: COMBO TRƯA - TRÀ CHANH 1.00"}));

  printers.layouts.clear();
  spooler->documents.clear();
  QJsonObject alone = withChildren;
  // Keeps just the combo line. With no child to stand for it, it prints as an ordinary product and
  // its own need_material_receipt now counts, which brings the ingredient ticket.
  alone["products"] = QJsonArray{withChildren["products"].toArray().first()};
  print(alone);
  EXPECT_EQ(shown(tickets()), shown({kMain + ": CHẾ BIẾN BẾP CHÍNH | COMBO TRƯA 1.00",
                                     kStore + ": PHIẾU NGUYÊN LIỆU | COMBO TRƯA 1.00"}));
}

TEST_F(PusherPrintingServiceTest, AThousandLineTicketPrintsInBoundedNumberedPiecesWithEveryLine) {
  QStringList lines;
  QJsonArray moved;
  QStringList names;
  for (int i = 1; i <= 1000; ++i) {
    // Pads the number to four digits, "Món 0001" to "Món 1000", so that each name is unique and no
    // name is the beginning of another.
    const QString name = QStringLiteral("Món %1").arg(i, 4, 10, QLatin1Char('0'));
    lines.append(name + QStringLiteral(":2:-:0"));
    moved.append(QJsonObject{{"product_name", name}, {"unit_name", "Phần"}, {"quantity", 1}});
    names.append(name);
  }
  QJsonObject transfer = parse(R"({"from": {"order_code": "DH5"}, "to": {"order_code": "DH7"}})");
  transfer["lines"] = moved;
  struct Case {
    const char* name;
    // Holds the call and not a started task, so that a case starts printing when the loop reaches
    // it, after the lists were cleared.
    std::function<QCoro::Task<void>()> print;
    QString printer;
    QString title;
    // The bar ticket prints product names in capitals while the transfer ticket leaves them as
    // they came, so the expected names must be converted for one case only.
    bool upperCase;
  };
  const QList<Case> cases{
      {"bar ticket",
       [&] {
         return queue.printMaterialReceipt(MaterialReceiptEvent::fromJson(receipt("{}", lines)).value());
       },
       kBar, QStringLiteral("PHIẾU CHẾ BIẾN"), true},
      {"transfer ticket",
       [&] { return queue.printTransferProduct(OrderDetailTransferEvent::fromJson(transfer).value()); },
       kMain, QStringLiteral("PHIẾU CHUYỂN MÓN"), false},
  };
  for (const Case& c : cases) {
    printers.layouts.clear();
    spooler->documents.clear();
    runTask(c.print());
    // The limit is given explicitly because a thousand rows take far longer to lay out and print
    // than the few rows of the other tests.
    ASSERT_TRUE(waitUntil([&] { return !queue.isProcessing() && queue.queuedJobs() == 0; }, 600000));

    // Pieces of at most 2 m of paper, each a document of its own, numbered on its title.
    const qsizetype count = spooler->documents.size();
    // With three pieces or more there is at least one that is neither first nor last, so the
    // numbering and the joins on both sides of a middle piece are covered.
    ASSERT_GE(count, 3) << c.name;
    QStringList printed;
    for (qsizetype i = 0; i < count; ++i) {
      const RecordingPrintSpooler::Document& document = spooler->documents[i];
      EXPECT_EQ(document.printer, c.printer) << c.name;
      const EscPosPrintout printout = decodeEscPos(document.bytes, 576);
      ASSERT_TRUE(printout.ok) << c.name << ": " << printout.error.toStdString();
      EXPECT_LE(printout.image.height(), 2 * kMaxTicketHeight) << c.name << " " << i;
      const auto* ticket = dynamic_cast<const TicketLayout*>(printers.layouts[i].get());
      ASSERT_NE(ticket, nullptr);
      const QStringList texts = ticket->texts();
      // arg() applies to the suffix alone, so the title is taken as it stands. Of three pieces the
      // first reads "PHIẾU CHẾ BIẾN (1/3)"; the total must be known before the first piece prints.
      EXPECT_EQ(texts.first(), c.title + QStringLiteral(" (%1/%2)").arg(i + 1).arg(count)) << c.name;
      for (const QString& text : texts) {
        const bool line = text.startsWith(QStringLiteral("Món "), Qt::CaseInsensitive);
        // The closing sentence of the transfer ticket also begins with "Món " and would otherwise
        // be counted as a product.
        if (line && !text.startsWith(QStringLiteral("Món đang làm"))) printed.append(text);
      }
    }
    // Every line once, in the event's order.
    QStringList expected = names;
    if (c.upperCase) {
      for (QString& name : expected) name = name.toUpper();
    }
    EXPECT_EQ(shown(printed), shown(expected)) << c.name;
  }
  EXPECT_TRUE(failures.isEmpty());
}

TEST_F(PusherPrintingServiceTest, AMissingPrinterDropsOnlyItsJobAndTellsStaff) {
  // The two failures differ: an empty name leaves the bar role without a printer, while the
  // ingredient role keeps a name that the spooler no longer lists.
  runTask(provider.setPrinter(PrinterType::bar, QString()));
  spooler->printers.removeAll(kStore);
  print(receipt(R"({"enable_printing_kitchen_product_receipt": 1})", {"Phở:1:-:0", "Trà:2:-:1"}));

  // The kitchen ticket printed; the bar has no printer and the ingredient printer is gone.
  ASSERT_EQ(spooler->documents.size(), 1);
  EXPECT_EQ(spooler->documents[0].printer, kMain);
  // Three jobs were queued in the order kitchen, bar, ingredient. The first printed, so the
  // notices hold the other two in that same order.
  ASSERT_EQ(failures.size(), 2);
  EXPECT_EQ(failures[0].message, "In thất bại: phiếu bar DH20 (máy in bar)");
  EXPECT_EQ(failures[1].message, "In thất bại: phiếu nguyên liệu DH20 (máy in nguyên liệu)");
  for (const PusherNotification& notice : failures) {
    EXPECT_EQ(notice.notificationType, NotificationType::error);
    EXPECT_EQ(notice.type, PusherEventType::materialReceipt);
    EXPECT_EQ(notice.orderId, 52);
  }
  EXPECT_TRUE(log.has("No printer configured for type: PrinterType.bar"));
  EXPECT_TRUE(log.has("Printer not available: " + kStore));

  // The queue goes on: the next event prints normally.
  choose(PrinterType::ingredient, kMain);
  // The bar role is still empty, so this event's bar ticket fails once more. The ingredient
  // ticket, now sent to the main printer, is the second document.
  print(receipt("{}", {"Cà phê:2:-:1"}));
  ASSERT_EQ(spooler->documents.size(), 2);
  EXPECT_EQ(spooler->documents[1].printer, kMain);
}

TEST_F(PusherPrintingServiceTest, AsksTheSpoolerOffTheUiThreadWithEachJob) {
  print(receipt(R"({"enable_printing_kitchen_product_receipt": 1})", {"Phở:1:-:0", "Trà:2:-:0"}));
  ASSERT_EQ(spooler->documents.size(), 2);
  // Each job asks for the printers, then prints; no call holds the UI thread.
  EXPECT_EQ(spooler->listCalls, 2);
  // Two jobs with two calls each, one for the list and one for the document, make four recorded
  // threads.
  ASSERT_EQ(spooler->callThreads.size(), 4);
  for (QThread* thread : spooler->callThreads) EXPECT_NE(thread, QThread::currentThread());
}

TEST_F(PusherPrintingServiceTest, ARefusedDocumentIsReportedWithItsPrinter) {
  // The printer is still listed here, so the job passes the availability check and fails later,
  // while its data is being written. Staff get the same message as for a missing printer.
  spooler->failAt(SpoolStep::writePrinter, 5);
  print(receipt("{}", {"Trà:2:-:0"}));
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(log.has("Failed to print to " + kBar));
  EXPECT_EQ(failures[0].message, "In thất bại: phiếu bar DH20 (máy in bar)");
  // The printer type is left at its default, and the message still names the kitchen printer. The
  // text depends on the job and the language passed in, so no queue is needed to check it.
  PrintJob cancel;
  cancel.printType = PrintType::cancelProduct;
  cancel.orderCode = "DH3";
  EXPECT_EQ(PusherPrintingService::failureMessage(cancel, AppLocalizations::of("en")),
            "Print failed: cancellation ticket DH3 (kitchen printer)");
}

TEST_F(PusherPrintingServiceTest, JobsPrintOneAtATimeAtLeastAPauseApart) {
  // Two events at once: their jobs go in queue order, each a pause after the one before.
  auto first = MaterialReceiptEvent::fromJson(receipt("{}", {"Trà:2:-:1"}));
  auto second = MaterialReceiptEvent::fromJson(
      receipt(R"({"enable_printing_kitchen_product_receipt": 1})", {"Phở:1:-:0"}));
  runTask(queue.printMaterialReceipt(first.value()));
  runTask(queue.printMaterialReceipt(second.value()));
  // Both tasks have returned and the work is still going on: queueing does not wait for the
  // printer.
  EXPECT_TRUE(queue.isProcessing());
  ASSERT_TRUE(waitUntil([&] { return spooler->documents.size() == 3 && !queue.isProcessing(); }));
  EXPECT_EQ(spooler->documents[0].printer, kBar);
  EXPECT_EQ(spooler->documents[1].printer, kStore);
  EXPECT_EQ(spooler->documents[2].printer, kMain);
  ASSERT_EQ(printedAt.size(), 3);
  // Only the lower bound is checked, so a slow machine that stretches the gaps does not fail the
  // test.
  EXPECT_GE(printedAt[1] - printedAt[0], 100);
  EXPECT_GE(printedAt[2] - printedAt[1], 100);
}

TEST_F(PusherPrintingServiceTest, AReceiptWithoutLinesPrintsNothing) {
  // The order's code and id in the log show that the payload was read and that the empty product
  // list ended the work.
  print(receipt(R"({"enable_printing_kitchen_product_receipt": 1})", {}));
  EXPECT_TRUE(spooler->documents.isEmpty());
  EXPECT_TRUE(log.has("📋 Order Code: DH20"));
  EXPECT_TRUE(log.has("📋 Order ID: 52"));
  EXPECT_TRUE(log.has("❌ No products to print for material receipt"));
}

TEST_F(PusherPrintingServiceTest, CancellationsAndTransfersPrintOnTheKitchenPrinter) {
  auto cancel = OrderDetailCancelEvent::fromJson(parse(R"({"data": {
      "order": {"id": 8, "code": "DH8", "type": 0},
      "product": {"product_name": "Lẩu", "product_unit_name": "Nồi", "quantity": 1, "reason_cancel": "Hết"}}})"));
  auto transfer = OrderDetailTransferEvent::fromJson(parse(R"({"data": {
      "from": {"order_id": 5, "order_code": "DH5", "table_names": "Bàn 3"},
      "to": {"order_id": 7, "order_code": "DH7", "table_names": ""},
      "lines": [{"product_name": "Phở bò", "quantity": 2}], "kitchen_ticket": true}})"));
  // The fixture chose this printer for the kitchenMain role; cancellations and transfers have no
  // role of their own and share it.
  runTask(queue.printCancelProduct(cancel.value()));
  runTask(queue.printTransferProduct(transfer.value()));
  ASSERT_TRUE(waitUntil([&] { return spooler->documents.size() == 2 && !queue.isProcessing(); }));
  EXPECT_EQ(shown(widgets()), shown({"CancelProductReceiptWidget", "TransferProductReceiptWidget"}));
  EXPECT_EQ(spooler->documents[0].printer, kMain);
  EXPECT_EQ(spooler->documents[1].printer, kMain);
  EXPECT_TRUE(log.has("  ├─ Printer Type: PrinterType.kitchen"));
  EXPECT_TRUE(log.has("  ├─ Print Type: PrintType.cancelProduct"));
  EXPECT_TRUE(log.has("  ├─ Print Type: PrintType.transferProduct"));
  const auto* ticket = dynamic_cast<const TicketLayout*>(printers.layouts[1].get());
  ASSERT_NE(ticket, nullptr);
  // The target has an empty table name, so the sentence falls back to its order code, DH7.
  EXPECT_EQ(ticket->texts().last(), "Món đang làm nay ra DH7.");
}

TEST_F(PusherPrintingServiceTest, ADeniedBillAndAReceiptWithoutItsReceiptQueueNothing) {
  // Both events below carry this same order, so the different outcomes come from the kind of
  // event. The 0 turns off bills for restaurant 12 but does not deny the receipt.
  const QJsonObject order = parse(R"({"id": 9, "code": "DH9", "restaurant_id": 12,
      "restaurant": {"id": 12, "configuration": {"enable_auto_print_bill": 0}}})");
  auto bill = PrintBillEvent::fromJson({{"order_id", 9}, {"order_code", "DH9"}, {"order", order}});
  ASSERT_TRUE(bill.ok());
  runTask(queue.printTemporaryBill(bill.value()));
  EXPECT_TRUE(log.has("🎯 Print Type from Event: temporary_bill"));
  EXPECT_TRUE(log.has("PRINT BILL PERMISSION DENIED for restaurant 12"));

  auto receipt = PrintReceiptEvent::fromJson({{"order_id", 9}, {"order_code", "DH9"}, {"order", order}});
  ASSERT_TRUE(receipt.ok());
  runTask(queue.printReceipt(receipt.value()));
  EXPECT_TRUE(log.has("🔍 Checking print permission..."));
  // Permission was asked for and not refused, so the empty queue that follows comes from the event
  // carrying no receipt to print.
  EXPECT_FALSE(log.has("PRINT RECEIPT PERMISSION DENIED for restaurant 12"));
  EXPECT_EQ(queue.queuedJobs(), 0);
  EXPECT_FALSE(queue.isProcessing());
  EXPECT_TRUE(spooler->documents.isEmpty());
}

// Builds the chain by hand, since the fixture has no real-time service and gives its roles
// printers. Each object is declared after those it points to, so the service goes first when the
// test ends.
TEST(PusherPrintingFailures, TheRealTimeServiceShowsAFailedJobAsAnErrorNotification) {
  TestPrefs prefs;
  RecordedSoundService sound;
  PusherClient client;
  PusherEventHandler handler(&client, sound.service.get());
  auto spooler = std::make_shared<RecordingPrintSpooler>();
  WindowsPrinterService printers(spooler);
  PrinterProvider provider;
  PusherPrintingService queue(&printers, &provider);
  PusherService service(&client, &handler, &queue);
  QList<PusherNotification> notices;
  QObject::connect(&service, &RealtimeConnector::notification,
                   [&](const PusherNotification& notice) { notices.append(notice); });

  // No printer chosen for the kitchen: the cancellation ticket cannot print.
  Q_EMIT client.eventReceived(PusherRawEvent{"orderDetailCancel", "kimo-res-12", parse(R"({"data": {
      "order": {"id": 8, "code": "DH8", "type": 3},
      "product": {"product_name": "Lẩu", "quantity": 1}}})")});
  // The event is injected at the client's signal, without a socket, and its job is handled
  // asynchronously, so the notice has to be waited for.
  ASSERT_TRUE(waitUntil([&] { return !notices.isEmpty(); }));
  EXPECT_EQ(notices[0].message, "In thất bại: phiếu hủy món DH8 (máy in bếp)");
  EXPECT_EQ(notices[0].notificationType, NotificationType::error);
  EXPECT_EQ(notices[0].type, PusherEventType::orderDetailCancel);
  EXPECT_TRUE(spooler->documents.isEmpty());
}
