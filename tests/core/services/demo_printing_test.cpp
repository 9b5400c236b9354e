#include "core/services/demo_printing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSignalSpy>

#include "core/network/pusher_client.h"
#include "core/providers/printer_provider.h"
#include "core/services/printer_service.h"
#include "core/services/pusher_event_handler.h"
#include "core/services/pusher_printing_service.h"
#include "core/services/pusher_service.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "di/injection.h"
#include "di/service_locator.h"
#include "features/order/presentation/dialogs/temporary_receipt_dialog.h"
#include "support/async_test.h"
#include "support/cashier_print_rig.h"
#include "support/demo_events.h"
#include "support/escpos_decoder.h"
#include "support/log_scope.h"
#include "support/receipt_samples.h"
#include "support/recording_audio_player.h"
#include "support/recording_print_spooler.h"
#include "support/test_prefs.h"

namespace {

const QString kStandIn = QStringLiteral("KIMO demo printer");

// The demo's printing on a recording "platform" spooler, with the real
// real-time service in front of it, as the demo station runs it.
struct DemoStation {
  explicit DemoStation(QStringList platformPrinters) {
    auto platform = std::make_unique<RecordingPrintSpooler>();
    platform->printers = std::move(platformPrinters);
    recorded = platform.get();
    // The clock given to the service returns a new number at each call, so every print gets a
    // debug picture of its own and prints doubles as the print count.
    printers = std::make_unique<WindowsPrinterService>(
        std::make_shared<DemoPrinting::StandInSpooler>(std::move(platform), kStandIn),
        [this] { return debugBase + ++prints; });
    queue = std::make_unique<PusherPrintingService>(printers.get(), &provider);
    // Shortens the pause between jobs so that waiting for the queue stays quick.
    queue->setPauseAfterJob(std::chrono::milliseconds(1));
    service = std::make_unique<PusherService>(&client, &handler, queue.get());
    runTask(DemoPrinting::choosePrinters(&provider, printers.get()));
  }
  ~DemoStation() {
    // Rebuilds the names the clock handed out, debugBase + 1 up to debugBase + prints, to remove
    // those pictures.
    for (qint64 i = 1; i <= prints; ++i) QFile::remove(WindowsPrinterService::debugImagePath(debugBase + i));
  }

  // Sends the demo back office's sample event and waits for the queue.
  void send(const QString& name) {
    // An ASSERT in this helper ends send() alone; the calling test carries on with its next line.
    const std::optional<QJsonObject> payload = DemoEvents::payload(name, 12);
    ASSERT_TRUE(payload);
    Q_EMIT client.eventReceived(PusherRawEvent{name, QStringLiteral("kimo-res-12"), *payload});
    // The queue is finished when no job is running and none is waiting, so both are asked.
    ASSERT_TRUE(waitUntil([&] { return !queue->isProcessing() && queue->queuedJobs() == 0; }));
  }

  // Members are destroyed from the bottom up, so the service goes before the queue, the queue
  // before the printer service, and all of them before the client, handler and provider they point
  // to. Keep this order when adding a member.
  TestPrefs prefs;
  RecordedSoundService sound;
  PusherClient client;
  PusherEventHandler handler{&client, sound.service.get()};
  PrinterProvider provider;
  RecordingPrintSpooler* recorded = nullptr;
  std::unique_ptr<WindowsPrinterService> printers;
  std::unique_ptr<PusherPrintingService> queue;
  std::unique_ptr<PusherService> service;
  // The process id keeps test processes running side by side off each other's pictures. Process
  // 1234 starts at 7900001234000, and its first print is number 7900001234001.
  const qint64 debugBase = 7'900'000'000'000 + QCoreApplication::applicationPid() * 1000;
  qint64 prints = 0;
};

}  // namespace

TEST(DemoPrinting, TheStandInStandsOnlyWhereThePlatformHasNoPrinter) {
  auto platform = std::make_unique<RecordingPrintSpooler>();
  RecordingPrintSpooler* recorded = platform.get();
  DemoPrinting::StandInSpooler spooler(std::move(platform), kStandIn);
  EXPECT_EQ(spooler.listPrinters(), QStringList{kStandIn});
  const SpoolResult taken = spooler.printRaw(kStandIn, "Print Job", "abc");
  EXPECT_TRUE(taken.ok);
  EXPECT_EQ(taken.bytesWritten, 3);
  EXPECT_TRUE(recorded->documents.isEmpty());

  recorded->printers = {"Office", "Kitchen"};
  EXPECT_EQ(spooler.listPrinters(), (QStringList{"Office", "Kitchen"}));
  EXPECT_TRUE(spooler.printRaw("Kitchen", "Print Job", "abc").ok);
  ASSERT_EQ(recorded->documents.size(), 1);
  EXPECT_EQ(recorded->documents[0].printer, "Kitchen");
}

TEST(DemoPrinting, RolesWithoutAPrinterGetTheFirstOneListedAndChosenOnesStay) {
  TestPrefs prefs;
  auto spooler = std::make_shared<RecordingPrintSpooler>();
  spooler->printers = {"CUPS-Kitchen", "CUPS-Office"};
  WindowsPrinterService printers(spooler);
  PrinterProvider provider;
  // "Bar printer" is not among the listed printers, yet it must survive: a stored choice is not
  // checked against the list.
  runTask(provider.setPrinter(PrinterType::bar, "Bar printer"));
  runTask(DemoPrinting::choosePrinters(&provider, &printers));
  for (PrinterType role : printerTypes()) {
    const QString expected = role == PrinterType::bar ? "Bar printer" : "CUPS-Kitchen";
    EXPECT_EQ(runTask(provider.getPrinter(role)).value_or(QString()), expected)
        << printerTypeName(role).toStdString();
  }
  // What was chosen is stored, for the next start too.
  PrinterProvider afterRestart;
  // This provider is new and has nothing in memory, so the name can come only from the stored
  // preferences.
  EXPECT_EQ(runTask(afterRestart.getPrinter(PrinterType::kitchenSub)).value_or(QString()), "CUPS-Kitchen");
}

TEST(DemoPrinting, TheDemoEventsPrintOnTheMachinesPrinter) {
  DemoStation station({"CUPS-Kitchen"});
  station.send("materialReceipt");
  station.send("orderDetailCancel");
  station.send("orderDetailTransfer");
  // A kitchen ticket and a bar ticket for the sample order, then the cancellation and the transfer.
  ASSERT_EQ(station.recorded->documents.size(), 4);
  for (const RecordingPrintSpooler::Document& document : station.recorded->documents) {
    EXPECT_EQ(document.printer, "CUPS-Kitchen");
    EXPECT_TRUE(document.result.ok);
    EXPECT_TRUE(decodeEscPos(document.bytes, 576).ok);
  }
}

TEST(DemoPrinting, WithoutAPrinterTheDemoTicketsLandAsPictures) {
  DemoStation station({});
  station.send("orderDetailCancel");
  // One cancellation makes one ticket, so the clock was read once and the picture carries
  // debugBase + 1.
  ASSERT_EQ(station.prints, 1);
  EXPECT_TRUE(QFile::exists(WindowsPrinterService::debugImagePath(station.debugBase + 1)));
  EXPECT_TRUE(station.recorded->documents.isEmpty());
}

TEST(DemoPrinting, ADialogPrintsOnTheSameStandInAsTheQueue) {
  if (!createPlatformPrintSpooler()->listPrinters().isEmpty()) {
    GTEST_SKIP() << "this machine has a printer: the demo would print on it";
  }
  CashierPrintRig rig;
  // The locator is emptied before anything is registered, since a later reset would drop these
  // registrations too.
  sl.reset();
  sl.registerLazySingleton<PrinterProvider>([] { return new PrinterProvider(); });
  registerPrinting(kStandIn);
  // Signing in makes the queue, which gives every role the stand-in; the root's provider reads it.
  sl.get<PusherPrintingService>();
  ASSERT_TRUE(waitUntil([&] { return runTask(rig.printers.getPrinter(PrinterType::cashier)) == kStandIn; }));

  LogScope log;
  TemporaryReceiptDialog dialog(ReceiptSamples::order(), nullptr, rig.scope(), rig.window.get());
  dialog.open();
  // The spy is connected before the click so that a quick finish cannot be missed.
  QSignalSpy finished(&dialog, &CashierDocumentDialog::printFinished);
  dialog.printButton()->click();
  ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
  ASSERT_EQ(rig.toasts(), QStringList{QStringLiteral("success: In phiếu thành công")});

  // The picture is the print.
  const QString saved = QStringLiteral("Đã lưu ảnh debug tại: ");
  QString picture;
  // The path is whatever follows the prefix in the log message. The wait also covers the file
  // itself, so the picture can be loaded right after it.
  ASSERT_TRUE(waitUntil([&] {
    for (const LogEntry& entry : log.entries()) {
      const qsizetype at = entry.message.indexOf(saved);
      if (at >= 0) picture = entry.message.mid(at + saved.size());
    }
    return !picture.isEmpty() && QFile::exists(picture);
  }));
  EXPECT_FALSE(QImage(picture).isNull());
  QFile::remove(picture);
}
