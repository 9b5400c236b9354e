#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoroTask>
#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <memory>

#include "../tests/support/scripted_order_repository.h"
#include "core/network/pusher_client.h"
#include "core/platform/audio_player.h"
#include "core/platform/print_spooler.h"
#include "core/platform/secret_store.h"
#include "core/providers/printer_provider.h"
#include "core/services/printer_service.h"
#include "core/services/pusher_event_handler.h"
#include "core/services/pusher_printing_service.h"
#include "core/services/pusher_service.h"
#include "core/services/sound_service.h"
#include "core/storage/shared_prefs.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"

// A session of 1,000 mixed real-time events (new orders, status changes,
// cancellations, payments, debts, shipping, kitchen tickets, cancelled lines,
// receipts) through the real event handler, real-time service and print queue,
// ten at a time with the event loop run between them, while the app-wide list
// and count holders are registered. Reports the resident memory before and after
// (goal: under 5 MB of growth) and the list and count reloads the events asked
// for (one each per refreshing event: nothing coalesces them today).

namespace {

// Both constants are multiples of ten because the event kind is i % 10: the warm-up sends 10
// events of each slot and the measured part 100. Another size would skew the mix.
constexpr int kEvents = 1000;
constexpr int kWarmUp = 100;

// No method suspends, so a call has finished by the time its task is returned. Reading an unknown
// key still reports true, with an empty value.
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

class CountingSpooler : public PrintSpooler {
 public:
  QStringList listPrinters() override { return {QStringLiteral("kitchen-1"), QStringLiteral("cashier-1")}; }
  // Claims every byte was written, so a job ends as a success without a real printer. Only the
  // number of documents is kept, so the spooler itself adds nothing to the measured memory.
  SpoolResult printRaw(const QString&, const QString&, const QByteArray& bytes) override {
    ++documents;
    SpoolResult result;
    result.ok = true;
    result.bytesWritten = bytes.size();
    return result;
  }
  int documents = 0;
};

// Blocks until the task ends while still serving events. A task that is already finished calls
// back inside then(), and a quit() made before exec() is forgotten, so without the `done` check
// exec() would wait forever.
void runToEnd(QCoro::Task<void> task) {
  QEventLoop loop;
  bool done = false;
  task.then([&] {
    done = true;
    loop.quit();
  });
  if (!done) loop.exec();
}

void spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The second field of statm is the resident size in pages: 25,600 pages of 4,096 bytes give 100
// MB. If the file can't be read, both numbers stay 0 and so does the result.
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Ids are 80000 + i here and in the other builders, so each event of a session concerns an order
// of its own.
QJsonObject orderRef(int i, int type, int status) {
  return QJsonObject{{"id", 80000 + i}, {"type", type}, {"status_id", status}};
}

// The single line of 2 x 92,500 agrees with the total of 185,000. For i = 104 the order is DH80104
// at table A8.
QJsonObject fullOrder(int i) {
  return QJsonObject{
      {"id", 80000 + i},
      {"code", QStringLiteral("DH%1").arg(80000 + i)},
      {"type", 3},
      {"status_id", 8},
      {"restaurant_id", 12},
      {"total_price", 185000},
      {"tables", QJsonArray{QJsonObject{{"id", 3}, {"name", QStringLiteral("A%1").arg(i % 12)}}}},
      {"order_details", QJsonArray{QJsonObject{{"id", 91000 + i},
                                               {"quantity", 2},
                                               {"price", 92500},
                                               {"product", QJsonObject{{"id", 5}, {"name", "Phở bò"}}}}}},
      {"restaurant", QJsonObject{{"id", 12},
                                 {"name", QStringLiteral("Kimo Quận 1")},
                                 {"configuration", QJsonObject{{"enable_auto_print_receipt", 1}}}}}};
}

// Event i of the session: its name and data.
std::pair<QString, QJsonObject> eventOf(int i) {
  // Puts the fields under an outer "data" key. The printReceipt case below doesn't use it and has
  // its fields at the top level.
  const auto data = [](QJsonObject inner) { return QJsonObject{{"data", inner}}; };
  switch (i % 10) {
    case 0:
    case 1: return {"NewOrder", data({{"order", orderRef(i, 3, 2)}, {"is_created_by_staff", false}})};
    case 2: return {"orderStatusChanged", data({{"order", orderRef(i, 3, 8)}, {"old_status_id", 2}})};
    case 3: return {"OrderCanceled", data({{"order", orderRef(i, 1, 6)}, {"is_created_by_staff", true}})};
    case 4: return {"orderWasPaid", data({{"order", fullOrder(i)}})};
    case 5: return {"debtWasPaid", data({{"receipt", QJsonObject{{"code", QStringLiteral("HD%1").arg(i)}}}})};
    case 6:
      return {"shippingPartnerOrderStatusChanged",
              data({{"order_id", 80000 + i}, {"status", "ACCEPTED"}, {"path_status", "picking"}})};
    case 7:
      return {"materialReceipt",
              data({{"order", QJsonObject{{"id", 80000 + i},
                                          {"code", QStringLiteral("DH%1").arg(80000 + i)},
                                          {"type", 3},
                                          {"restaurant_configuration",
                                           QJsonObject{{"enable_printing_kitchen_product_receipt", 1}}}}},
                    {"products", QJsonArray{QJsonObject{{"product_id", 5},
                                                        {"product_name", QStringLiteral("Phở bò")},
                                                        {"responsible_department", "1"},
                                                        {"quantity", 2},
                                                        {"order_detail_id", 91000 + i}}}}})};
    case 8:
      return {
          "orderDetailCancel",
          data({{"order", QJsonObject{{"id", 80000 + i}, {"code", QStringLiteral("DH%1").arg(80000 + i)}}},
                {"product", QJsonObject{{"product_id", 5},
                                        {"product_name", QStringLiteral("Phở bò")},
                                        {"quantity", 1},
                                        {"reason_cancel", QStringLiteral("Khách đổi món")}}}})};
    default: {
      // Built once so that the id and code repeated beside the order and in the receipt match the
      // nested ones.
      const QJsonObject order = fullOrder(i);
      return {"printReceipt",
              QJsonObject{{"order_id", order.value("id")},
                          {"order_code", order.value("code")},
                          {"order", order},
                          {"receipt", QJsonObject{{"id", 3000 + i},
                                                  {"order_id", order.value("id")},
                                                  {"receipt_code", QStringLiteral("HD%1").arg(i)},
                                                  {"total_amount", 185000},
                                                  {"status", 1}}}}};
    }
  }
}

// Events that reload the list (and, with a restaurant chosen, the counts).
bool reloadsList(int i) { return i % 10 <= 5; }

void BM_MixedEventSession(benchmark::State& state) {
  // Declared first, so the folder outlives everything that writes into it, including the settings
  // file.
  QTemporaryDir home;
  const QByteArray previousTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", home.path().toLocal8Bit());
  SharedPrefs::resetForTesting();
  SharedPrefs::setSettingsFilePath(home.filePath(QStringLiteral("settings.ini")));
  // The settings path and secret store are replaced before init() runs, which keeps the session on
  // throwaway settings.
  SharedPrefs::setSecretStore(std::make_shared<MemorySecrets>());
  runToEnd(SharedPrefs::init());
  // Both names must be among those CountingSpooler lists.
  SharedPrefs::setString(QStringLiteral("kitchen_main_printer"), QStringLiteral("kitchen-1"));
  SharedPrefs::setString(QStringLiteral("default_printer"), QStringLiteral("cashier-1"));

  double before = 0, after = 0;
  qsizetype listReloads = 0, countReloads = 0;
  int asked = 0, printed = 0;
  for (auto _ : state) {
    // Locals are destroyed in reverse order, so the service and handler go before the client,
    // queue, list holders and repository they point to. Keep this order when adding objects.
    ScriptedOrderRepository repository;
    // Empty replies keep order records from piling up in the holders and being taken for growth
    // caused by the events.
    repository.getOrdersCall.reply(QList<BaseOrderEntity>{});
    repository.countOrdersByTypeCall.reply(QList<OrderCountModel>{});
    OrderListCubit list(&repository);
    OrderCountCubit counts(&repository);
    auto spooler = std::make_shared<CountingSpooler>();
    WindowsPrinterService printers(spooler);
    PrinterProvider provider;
    PusherPrintingService queue(&printers, &provider);
    PusherClient client;
    SoundService sound(std::make_unique<SilentPlayer>());
    PusherEventHandler handler(&client, &sound);
    PusherService service(&client, &handler, &queue);
    service.setOrderListCubit(&list);
    service.setOrderCountCubit(&counts);
    // The cubit is passed as a parameter because a coroutine copies its parameters into its frame,
    // while captures stay in the lambda object. This fetch gives the list restaurant 12, the one
    // in the channel name, before events arrive.
    runToEnd([](OrderListCubit* cubit) -> QCoro::Task<void> {
      co_await cubit->fetchOrders(12, std::nullopt, QStringLiteral("3,2"));
    }(&list));

    // Sends events [from, to) and returns once their printing is done. Starting at a multiple of
    // ten makes each group between two spins hold one full mix.
    const auto send = [&](int from, int to) {
      for (int i = from; i < to; ++i) {
        const auto [name, data] = eventOf(i);
        Q_EMIT client.eventReceived(PusherRawEvent{name, QStringLiteral("kimo-res-12"), data});
        if (i % 10 == 9) spin(1);
      }
      while (queue.isProcessing() || queue.queuedJobs() > 0) spin(20);
      // An empty print queue says nothing about reloads still under way, so the loop runs a little
      // longer before memory and calls are read.
      spin(50);
    };
    send(0, kWarmUp);  // first use of every path: caches, fonts, the image filters
    before = residentMb();
    // Taken after the warm-up, to leave out the calls of the first fetch and of the warm-up
    // events.
    const qsizetype listBefore = repository.getOrdersCall.count();
    const qsizetype countBefore = repository.countOrdersByTypeCall.count();
    send(kWarmUp, kWarmUp + kEvents);
    after = residentMb();
    listReloads = repository.getOrdersCall.count() - listBefore;
    countReloads = repository.countOrdersByTypeCall.count() - countBefore;
    asked = 0;
    // Six of every ten events refresh the list, so this comes to 600 for 1,000 events, the figure
    // to hold list_reloads and count_reloads against.
    for (int i = kWarmUp; i < kWarmUp + kEvents; ++i) asked += reloadsList(i) ? 1 : 0;
    // Counts from the spooler's creation, so warm-up documents are included, unlike in the reload
    // counts.
    printed = spooler->documents;
  }
  state.counters["rss_before_mb"] = before;
  state.counters["rss_after_mb"] = after;
  state.counters["rss_growth_mb"] = after - before;
  state.counters["list_reloads"] = static_cast<double>(listReloads);
  state.counters["count_reloads"] = static_cast<double>(countReloads);
  state.counters["refreshing_events"] = asked;
  state.counters["documents_printed"] = printed;
  state.SetLabel("goal: rss_growth_mb < 5");

  SharedPrefs::resetForTesting();
  qputenv("TMPDIR", previousTmp);
}

}  // namespace

// One iteration is already a whole session with its own warm-up. The reported seconds include that
// warm-up and the waits for the queue.
BENCHMARK(BM_MixedEventSession)->Iterations(1)->Unit(benchmark::kSecond);
