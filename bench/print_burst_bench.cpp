#include <benchmark/benchmark.h>

#include <QCoroTask>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/network/pusher_client.h"
#include "core/platform/audio_player.h"
#include "core/platform/cups_print_spooler.h"
#include "core/platform/print_spooler.h"
#include "core/platform/secret_store.h"
#include "core/providers/printer_provider.h"
#include "core/services/esc_pos.h"
#include "core/services/printer_service.h"
#include "core/services/pusher_event_handler.h"
#include "core/services/pusher_printing_service.h"
#include "core/services/pusher_service.h"
#include "core/services/sound_service.h"
#include "core/services/widget_to_image_service.h"
#include "core/storage/shared_prefs.h"
#include "features/receipt/presentation/layouts/material_receipt_widget.h"

// A burst of material-receipt events, one ticket each, for three printers
// (main kitchen, bar, ingredient), through the real event handler, real-time
// service, print queue (its 100 ms pause after every job) and printer service
// (its debug copy included), on a spooler that records in memory. Checks that
// every ticket printed once and in event order on its printer, and measures how
// long the UI thread's event loop was kept from a 5 ms repeating timer while the
// queue printed. Two bursts: 200 one-line tickets, and 60 tickets of 300 mm each
// (as many lines as make 2,400 rows).
// Goal: "max_block_ms" at most 50; "lost", "doubled" and "out_of_order" 0.
// With KIMO_BENCH_CUPS_QUEUES="kitchen,bar,ingredient" (three CUPS queues on the
// scheduler of CUPS_SERVER) the documents go to those queues through
// CupsPrintSpooler instead of memory.

namespace {

QStringList printerNames() {
  const QStringList queues =
      qEnvironmentVariable("KIMO_BENCH_CUPS_QUEUES").split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (queues.size() == 3) return queues;
  return {QStringLiteral("kitchen-1"), QStringLiteral("bar-1"), QStringLiteral("ingredient-1")};
}
const QStringList kPrinters = printerNames();

class MemorySecrets : public SecretStore {
 public:
  QCoro::Task<ReadResult> read(const QString& key) override { co_return ReadResult{true, values.value(key)}; }
  QCoro::Task<bool> write(const QString& key, const QString& value) override {
    values.insert(key, value);
    co_return true;
  }
  QCoro::Task<bool> remove(const QString& key) override {
    values.remove(key);
    co_return true;
  }
  QHash<QString, QString> values;
};

class SilentPlayer : public AudioPlayer {
 public:
  QCoro::Task<std::optional<QString>> play(const QString&) override { co_return std::nullopt; }
};

// Records a digest of every document it takes, and hands it on to CUPS when asked to.
class RecordingSpooler : public PrintSpooler {
 public:
  RecordingSpooler() {
#ifdef KIMO_HAVE_CUPS
    if (!qEnvironmentVariableIsEmpty("KIMO_BENCH_CUPS_QUEUES")) cups_ = std::make_unique<CupsPrintSpooler>();
#endif
  }
  QStringList listPrinters() override { return cups_ ? cups_->listPrinters() : kPrinters; }
  SpoolResult printRaw(const QString& printer, const QString& name, const QByteArray& bytes) override {
    SpoolResult result;
    if (cups_) {
      result = cups_->printRaw(printer, name, bytes);
    } else {
      result.ok = true;
      result.bytesWritten = bytes.size();
    }
    if (result.ok) printed[printer].append(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
    return result;
  }
  QHash<QString, QList<QByteArray>> printed;

 private:
  std::unique_ptr<PrintSpooler> cups_;
};

void runToEnd(QCoro::Task<void> task) {
  QEventLoop loop;
  bool done = false;
  task.then([&] {
    done = true;
    loop.quit();
  });
  if (!done) loop.exec();
}

// Event i goes to one printer: main kitchen, bar or ingredient, in turn; its
// `lines` lines all go there.
QJsonObject eventData(int i, int lines) {
  const int printer = i % 3;
  QJsonArray products;
  for (int j = 0; j < lines; ++j) {
    products.append(QJsonObject{{"product_id", 100 + i * 100 + j},
                                {"product_name", lines == 1 ? QStringLiteral("Món %1").arg(i)
                                                            : QStringLiteral("Món %1.%2").arg(i).arg(j)},
                                {"responsible_department", printer == 0 ? "1" : (printer == 1 ? "2" : "0")},
                                {"kitchen_area", 1},
                                {"need_material_receipt", printer == 2},
                                {"product_unit_id", 1},
                                {"product_unit_name", QStringLiteral("Phần")},
                                {"quantity", 1 + (i + j) % 4},
                                {"note", (i + j) % 5 == 0 ? QStringLiteral("Ít cay") : QString()},
                                {"order_detail_id", 90000 + i * 100 + j},
                                {"parent_id", QJsonValue::Null},
                                {"is_product_set", false},
                                {"parent_name", QJsonValue::Null}});
  }
  const QJsonObject order{
      {"id", 70000 + i},
      {"code", QStringLiteral("DH%1").arg(70000 + i)},
      {"type", 3},
      {"status_id", 2},
      {"slot", 4},
      {"table", QJsonArray{QJsonObject{{"id", 7}, {"name", QStringLiteral("A%1").arg(i % 20)}}}},
      {"user_id", 1024},
      {"user_name", QStringLiteral("Nguyễn Minh Anh")},
      {"restaurant_configuration", QJsonObject{{"enable_printing_kitchen_product_receipt", 1},
                                               {"enable_separative_kitchen_product_receipt", 0}}}};
  return QJsonObject{{"data", QJsonObject{{"order", order}, {"products", products}}}};
}

// The ticket's document digest as the queue makes it, at a given minute.
QImage expectedImage(const QJsonObject& data, const QDateTime& minute) {
  const PusherPayload payload = PusherEventHandler::parseEventData(PusherEventType::materialReceipt, data);
  const auto& event = std::get<MaterialReceiptEvent>(payload);
  const MaterialReceiptProduct& line = event.products.first();
  const qint64 department = line.responsibleDepartmentAsInt();
  const QString word = department == 1
                           ? QStringLiteral("kitchenMain")
                           : (department == 2 ? QStringLiteral("bar") : QStringLiteral("ingredient"));
  const MaterialReceiptWidget layout(event.order, event.products, word, PusherService::localizations(), 288,
                                     minute);
  QImage image = *WidgetToImageService::render(layout);
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_ARGB32);
  return image;
}

QByteArray expectedDigest(const QJsonObject& data, const QDateTime& minute) {
  return QCryptographicHash::hash(EscPos::rasterDocument(EscPos::filterForPrint(expectedImage(data, minute))),
                                  QCryptographicHash::Sha1);
}

void BM_MaterialReceiptBurstOnThreePrinters(benchmark::State& state) {
  QTemporaryDir home;
  // Every print leaves a PNG copy in the temporary folder: keep them out of /tmp.
  const QByteArray previousTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", home.path().toLocal8Bit());
  SharedPrefs::resetForTesting();
  SharedPrefs::setSettingsFilePath(home.filePath(QStringLiteral("settings.ini")));
  SharedPrefs::setSecretStore(std::make_shared<MemorySecrets>());
  runToEnd(SharedPrefs::init());
  SharedPrefs::setString(QStringLiteral("kitchen_main_printer"), kPrinters[0]);
  SharedPrefs::setString(QStringLiteral("bar_printer"), kPrinters[1]);
  SharedPrefs::setString(QStringLiteral("ingredient_printer"), kPrinters[2]);

  const int kEvents = static_cast<int>(state.range(0));
  const int rows = static_cast<int>(state.range(1)) * 8;  // 8 dots to the millimetre
  // Lines enough for the ticket's length: one, or found from the height of a few.
  int lines = 1;
  const auto ticketRows = [](int n) {
    return expectedImage(eventData(0, n), QDateTime::currentDateTime()).height();
  };
  if (rows > 0) {
    const int one = ticketRows(1);
    const double perLine = (ticketRows(11) - one) / 10.0;
    lines = std::max(1, 1 + static_cast<int>(std::ceil((rows - one) / perLine)));
    while (lines > 1 && ticketRows(lines - 1) >= rows) --lines;
    while (ticketRows(lines) < rows) ++lines;
  }
  QList<QJsonObject> events;
  for (int i = 0; i < kEvents; ++i) events.append(eventData(i, lines));

  double maxBlockMs = 0, burstMs = 0, printSeconds = 0;
  int lost = 0, doubled = 0, outOfOrder = 0, unmatched = 0, printedCount = 0, overBudget = 0, worstAtJob = 0;
  for (auto _ : state) {
    auto spooler = std::make_shared<RecordingSpooler>();
    WindowsPrinterService printers(spooler);
    PrinterProvider provider;
    PusherPrintingService queue(&printers, &provider);
    PusherClient client;
    SoundService sound(std::make_unique<SilentPlayer>());
    PusherEventHandler handler(&client, &sound);
    PusherService service(&client, &handler, &queue);

    const QDateTime startMinute = QDateTime::currentDateTime();
    QElapsedTimer burst;
    burst.start();
    for (const QJsonObject& data : events)
      Q_EMIT client.eventReceived(
          PusherRawEvent{QStringLiteral("materialReceipt"), QStringLiteral("kimo-res-12"), data});
    burstMs = static_cast<double>(burst.nsecsElapsed()) / 1e6;

    // A 5 ms timer on the UI thread: the longest gap beyond its interval is the longest block.
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    double worst = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const double blocked = static_cast<double>(sinceTick.nsecsElapsed()) / 1e6 - 5.0;
      if (blocked > worst) {
        worst = blocked;
        worstAtJob = kEvents - static_cast<int>(queue.queuedJobs());
      }
      if (blocked > 50) ++overBudget;
      sinceTick.restart();
    });
    QElapsedTimer printing;
    printing.start();
    sinceTick.start();
    ticker.start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
      if (!queue.isProcessing() && queue.queuedJobs() == 0) loop.quit();
    });
    check.start(20);
    QTimer::singleShot(10 * 60 * 1000, &loop, &QEventLoop::quit);  // gives up on a stuck queue
    loop.exec();
    ticker.stop();
    printSeconds = static_cast<double>(printing.elapsed()) / 1000.0;
    maxBlockMs = std::max(0.0, worst);

    state.PauseTiming();
    // Each printer's documents against the tickets of its events, in event order.
    lost = doubled = outOfOrder = unmatched = printedCount = 0;
    QHash<QString, QList<int>> wanted;
    QHash<QByteArray, int> eventOf;  // the ticket of event i, at the minutes it may carry
    for (int i = 0; i < kEvents; ++i) {
      wanted[kPrinters[i % 3]].append(i);
      for (int m = -1; m <= 1; ++m) eventOf.insert(expectedDigest(events[i], startMinute.addSecs(60 * m)), i);
    }
    for (const QString& printer : kPrinters) {
      const QList<QByteArray>& got = spooler->printed.value(printer);
      printedCount += static_cast<int>(got.size());
      QList<int> seen;
      for (const QByteArray& digest : got) {
        const int match = eventOf.value(digest, -1);
        if (match < 0) {
          ++unmatched;
        } else {
          seen.append(match);
        }
      }
      for (int i : wanted.value(printer)) {
        const auto n = seen.count(i);
        if (n == 0) ++lost;
        if (n > 1) doubled += static_cast<int>(n - 1);
      }
      for (int k = 1; k < seen.size(); ++k) {
        if (seen[k] < seen[k - 1]) ++outOfOrder;
      }
    }
    state.ResumeTiming();
  }
  state.counters["tickets"] = printedCount;
  state.counters["lines_per_ticket"] = lines;
  state.counters["ticket_rows"] = ticketRows(lines);
  state.counters["max_block_over_goal"] = maxBlockMs / 50.0;
  state.counters["lost"] = lost;
  state.counters["doubled"] = doubled;
  state.counters["out_of_order"] = outOfOrder;
  state.counters["unknown_documents"] = unmatched;
  state.counters["max_block_ms"] = maxBlockMs;
  state.counters["blocks_over_50ms"] = overBudget;
  state.counters["worst_block_at_ticket"] = worstAtJob;
  state.counters["burst_handling_ms"] = burstMs;
  state.counters["printing_s"] = printSeconds;
  state.SetLabel("goal: max_block_ms <= 50, lost = doubled = out_of_order = 0");

  SharedPrefs::resetForTesting();
  qputenv("TMPDIR", previousTmp);
}

}  // namespace

// Arguments: events, ticket length in millimetres (0: one line each).
BENCHMARK(BM_MaterialReceiptBurstOnThreePrinters)
    ->Args({200, 0})
    ->Args({60, 300})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
