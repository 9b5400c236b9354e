// A shift at the counter on the whole station: start-up, sign-in, events, tickets on a private CUPS
// scheduler, money, reports, debts and logout, and the faults staff meet on the way.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>

#include "core/constants/pusher_constants.h"
#include "core/logs/talker_service.h"
#include "core/network/pusher_client.h"
#include "core/presentation/shell/main_layout_page.h"
#include "core/presentation/shell/my_app.h"
#include "core/presentation/shell/sidebar_drawer.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/routes/app_router.h"
#include "core/services/esc_pos.h"
#include "core/services/pusher_event_handler.h"
#include "core/services/pusher_printing_service.h"
#include "core/services/pusher_service.h"
#include "core/services/sound_service.h"
#include "core/services/widget_to_image_service.h"
#include "core/storage/shared_prefs.h"
#include "di/service_locator.h"
#include "features/customer_debt/presentation/pages/customer_debt_detail_page.h"
#include "features/customer_debt/presentation/pages/customer_debt_list_page.h"
#include "features/order/presentation/dialogs/collect_money_dialog.h"
#include "features/order/presentation/pages/order_detail_page.h"
#include "features/order/presentation/pages/order_list_page.h"
#include "features/order/presentation/widgets/order_card_grid.h"
#include "features/order/presentation/widgets/payment_item.h"
#include "features/order/presentation/widgets/payment_method_item.h"
#include "features/order/presentation/widgets/service_tab_bar.h"
#include "features/printer_settings/presentation/pages/printer_settings_page.h"
#include "features/receipt/presentation/layouts/cancel_product_receipt_widget.h"
#include "features/receipt/presentation/layouts/material_receipt_widget.h"
#include "features/receipt/presentation/layouts/order_receipt_widget.h"
#include "features/receipt/presentation/layouts/transfer_product_receipt_widget.h"
#include "features/report/presentation/pages/report_page.h"
#include "features/report/presentation/widgets/report_export_button.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/demo_events.h"
#include "support/demo_orders.h"
#include "support/escpos_decoder.h"
#include "support/station_harness.h"

namespace {

// Milliseconds, the unit QProcess::waitForFinished takes; the same limit bounds each wait in these
// tests.
constexpr int kWait = 60000;  // generous: the machine may be busy with other builds
constexpr qint64 kRestaurant = 12;
// Must stay above the paths built from it: globals of one source file are initialised in the order
// they are written.
const QString kOrders = QStringLiteral("/fnb/v1/admin/order/");
const QString kListPath = kOrders + QStringLiteral("getOrderList");
const QString kCountPath = kOrders + QStringLiteral("countOrderGroupByType");
const QString kCollectPath = kOrders + QStringLiteral("collectMoney");

// The queues the scheduler of the test script set up, one per printer role.
const QString kKitchenQueue = QStringLiteral("kimo-kitchen");
const QString kBarQueue = QStringLiteral("kimo-bar");
const QString kCashierQueue = QStringLiteral("kimo-cashier");
// A spare for the bar, chosen when its printer jams.
const QString kSpareBarQueue = QStringLiteral("kimo-bar-spare");

// Empty when the variable is unset; SetUp skips the test in that case, so the helpers below can
// rely on a real directory.
QString cupsDir() { return qEnvironmentVariable("CUPS_TEST_DIR"); }
QString cupsServer() { return qEnvironmentVariable("CUPS_TEST_SERVER"); }

// One output file per queue, named after it: kimo-bar prints into out/kimo-bar under
// CUPS_TEST_DIR.
QString outputPath(const QString& queue) { return QDir(cupsDir()).filePath(QStringLiteral("out/") + queue); }

// A missing file and an empty file both read as empty bytes, so a queue that has not printed yet
// needs no special case in the polling code.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Empties a queue's output file, so that the next job is the only thing in it.
void clearOutput(const QString& queue) {
  // Truncates in place rather than deleting, so the file itself remains. A queue without a file is
  // left without one.
  QFile file(outputPath(queue));
  if (file.exists()) file.resize(0);
}

// cupsdisable / cupsenable on the test's scheduler.
bool runCupsTool(const QString& tool, const QStringList& arguments) {
  // Arguments come after the server option, e.g. cupsdisable -h <server> -r "paper out"
  // kimo-kitchen. Without -h the tool would talk to the machine's default scheduler instead of the
  // private one.
  QProcess process;
  process.start(tool, QStringList{QStringLiteral("-h"), cupsServer()} + arguments);
  // The order matters: the exit status and code mean something once the process has finished. A
  // tool that cannot be started, runs past the limit, crashes or returns a nonzero code gives
  // false.
  return process.waitForFinished(kWait) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// The ESC/POS document of a layout, made the way the printer service makes it.
QByteArray documentOf(const PrintLayout& layout) {
  // Rendering is a coroutine; runTask drives it to its end here, so callers get plain bytes. No
  // image or a null one gives an empty document.
  const std::optional<QImage> image = runTask(WidgetToImageService::widgetToImage(layout), kWait);
  if (!image || image->isNull()) return {};
  // The print filter is handed a 32-bit image in every case; other formats are converted first.
  const QImage working = image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32
                             ? *image
                             : image->convertToFormat(QImage::Format_ARGB32);
  return EscPos::rasterDocument(EscPos::filterForPrint(working));
}

// What a queue printed reads back into the picture of the layout.
::testing::AssertionResult printedAs(const QByteArray& printed, const PrintLayout& layout) {
  // Both sides go through the same decoder and the pictures are compared, not the bytes, so a
  // mismatch means a visible difference on paper. The expected picture is rendered anew on every
  // call.
  const EscPosPrintout got = decodeEscPos(printed);
  if (!got.ok) return ::testing::AssertionFailure() << "not a raster document: " << got.error.toStdString();
  const EscPosPrintout want = decodeEscPos(documentOf(layout));
  if (!want.ok) return ::testing::AssertionFailure() << "the layout did not render";
  // When the two sizes in the message are equal, the content is what differs.
  if (got.image != want.image) {
    return ::testing::AssertionFailure()
           << "printed " << got.image.width() << "x" << got.image.height() << ", the layout is "
           << want.image.width() << "x" << want.image.height() << " or differs";
  }
  return ::testing::AssertionSuccess();
}

// Tickets and receipts carry the minute they were made: any minute from `since` on.
template <typename Make>
::testing::AssertionResult printedAtAMinute(const QByteArray& printed, const QDateTime& since, Make make) {
  ::testing::AssertionResult last = ::testing::AssertionFailure() << "no minute to try";
  // Tries one candidate per minute, from a minute before `since` to a minute after now. Sent at
  // 10:30:40 and checked at 10:30:50, it tries 10:29:40, 10:30:40 and 10:31:40. The upper end is
  // read again on each pass, so slow rendering widens the range rather than cutting it short.
  for (QDateTime minute = since.addSecs(-60); minute <= QDateTime::currentDateTime().addSecs(60);
       minute = minute.addSecs(60)) {
    // The first match wins; when none matches, the caller sees the failure of the last minute
    // tried.
    last = printedAs(printed, make(minute));
    if (last) return last;
  }
  return last;
}

::testing::AssertionResult printedAsTicket(const QByteArray& printed, const MaterialReceiptOrderInfo& order,
                                           const QList<MaterialReceiptProduct>& lines, const QString& word,
                                           const QDateTime& since) {
  // The expected ticket takes its texts from the same localizations as the printing service, so a
  // change of wording there does not break the comparison.
  const AppLocalizations& tables = PusherService::localizations();
  return printedAtAMinute(printed, since, [&](const QDateTime& minute) {
    return MaterialReceiptWidget(order, lines, word, tables, 288, minute);
  });
}

// Parses the payload with the station's own parser, so expected tickets are built from the same
// record the station works on. If the event parses to another type the result is a default Record,
// which is why tests check the lines or the receipt before using them.
template <typename Record>
Record recordOf(const QString& eventName, const QJsonObject& payload) {
  const PusherPayload read =
      PusherEventHandler::parseEventData(pusherEventTypeFromWireName(eventName), payload);
  const Record* record = std::get_if<Record>(&read);
  return record ? *record : Record{};
}

// Gives the first visible top-level window of type T, or null. The visibility test keeps out a
// dialog that is already closed but not yet deleted.
template <typename T>
T* openDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// On null the failure is recorded and no click is sent. ASSERT leaves this helper alone, so the
// calling test goes on to its next step.
void click(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

// Sends real key events instead of calling setText, so input validation and the signals of user
// editing take part. Select-all and backspace first remove whatever amount the field already
// holds; otherwise the new digits would join the old ones.
void type(QLineEdit* field, const QString& text) {
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}

// GoogleTest builds a new fixture, and so a new station, for each test. SetUp stores the printer
// roles before any test calls signIn(), so they are in place when the app starts. The scheduler
// and its output files are shared by all tests, which is why SetUp empties the files and TearDown
// restarts the kitchen queue.
class CounterShiftTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef KIMO_HAVE_CUPS
    GTEST_SKIP() << "built without CUPS";
#endif
    // Both are needed: the server address for the CUPS tools, the directory to read what was
    // printed. Skipping here keeps the test body from running, but TearDown still runs.
    if (cupsServer().isEmpty() || cupsDir().isEmpty()) {
      GTEST_SKIP() << "needs the private scheduler of tests/e2e/counter_shift_test.sh";
    }
    ToastOverlay::setTimeScaleForTesting(1000);  // every toast stays until the test looks
    // The printers of each role, chosen on the printer settings page earlier.
    SharedPrefs::setString(QStringLiteral("kitchen_main_printer"), kKitchenQueue);
    SharedPrefs::setString(QStringLiteral("bar_printer"), kBarQueue);
    SharedPrefs::setString(QStringLiteral("default_printer"), kCashierQueue);
    // The spare queue is cleared too: waitForPrint accepts any whole document it finds, so one
    // left by an earlier test would be taken for the new ticket.
    for (const QString& queue : {kKitchenQueue, kBarQueue, kCashierQueue, kSpareBarQueue}) clearOutput(queue);
  }
  void TearDown() override {
    // The time scale is static and outlives the fixture, so it is put back for whatever runs next
    // in this process.
    ToastOverlay::setTimeScaleForTesting(1);
    // Undoes the cupsdisable of the stopped-queue test even when that test ends early on a failed
    // ASSERT; a queue left stopped would fail the tests after it. The check on the server covers a
    // skipped run, where there is no scheduler to address.
    if (!cupsServer().isEmpty()) runCupsTool(QStringLiteral("cupsenable"), {kKitchenQueue});
  }

  // Starts on the login page and signs in with the form; waits until both channels are subscribed.
  void signIn() {
    // Each step depends on the one before: the form exists once the login page is shown, and
    // events can be published once the channels are subscribed. A failed ASSERT returns from
    // signIn() alone, so tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    station.start();
    ASSERT_TRUE(station.waitForPath(AppRouter::loginPath, kWait));
    station.signInWithForm(DemoData::staffPhone, DemoData::staffPassword);
    ASSERT_TRUE(station.waitForPath(QStringLiteral("/"), kWait));
    ASSERT_TRUE(waitForChannels());
  }

  // Asks both ends: the fake server must have the newest connection open with the two channels,
  // and the client must list the same two and report itself connected. The lists are compared in
  // order. After a reconnect this looks at the new connection, since lastConnection() has moved
  // on.
  bool waitForChannels() {
    const QStringList channels{QStringLiteral("kimo-res-12"), QStringLiteral("kimo-res-27")};
    return waitUntil(
        [&] {
          const int last = station.pusher.lastConnection();
          return last >= 0 && station.pusher.connection(last).open &&
                 station.pusher.connection(last).channels == channels && client() &&
                 client()->subscribedChannels() == channels &&
                 client()->connectionState() == PusherConnectionState::connected;
        },
        kWait);
  }

  // Null until the client is registered in the service locator, so waitForChannels can poll it
  // during start-up. Tests use it without a check after signIn() has succeeded.
  PusherClient* client() const { return sl.isRegistered<PusherClient>() ? sl.get<PusherClient>() : nullptr; }

  // Opens the order list through the sidebar and waits for its first answer.
  OrderListPage* openOrderList() {
    // Goes through the sidebar as staff do. ASSERT cannot be used in a function that returns a
    // value, so each failed step gives null and the caller asserts on that.
    sidebar()->entry(QStringLiteral("Đơn hàng"))->tap();
    if (!station.waitForPath(QStringLiteral("/orders"), kWait)) return nullptr;
    auto* page = station.page<OrderListPage>();
    if (!page) return nullptr;
    const AppScope& scope = station.root()->scope();
    // The first list and the first counts are in: later requests are the events' reloads.
    if (!waitUntil(
            [&] {
              // At least one card is required, so this relies on the demo data holding orders. The
              // loading checks matter to tests that compare request counts exactly: a first load
              // still under way would be counted as a reload.
              return page->grid()->count() > 0 && scope.orderList->state().isSuccess() &&
                     scope.orderCount->state().isSuccess() && !scope.orderList->state().isLoading() &&
                     !scope.orderCount->state().isLoading();
            },
            kWait)) {
      return nullptr;
    }
    return page;
  }

  // Null as long as there is no router or no main layout.
  SidebarDrawer* sidebar() const {
    AppRouter* router = station.router();
    return router && router->mainLayout() ? router->mainLayout()->sidebar() : nullptr;
  }

  // The event on the restaurant's channel, as the back office sends it.
  void publish(const QString& event, const QJsonObject& payload) {
    // The fake server must report 1 for the event. Anything else fails here at once, rather than a
    // minute later as a toast or ticket that did not come.
    ASSERT_EQ(station.pusher.publish(PusherConstants::getChannelName(kRestaurant), event, payload), 1);
  }

  // Values copied out of a toast widget, so a result can be kept after the widget is gone.
  struct Shown {
    ToastKind kind;
    QString title;
    QString description;
    bool operator==(const Shown&) const = default;
  };
  QList<Shown> toasts() const {
    QList<Shown> shown;
    // No overlay counts as no toasts, so the wait helpers can poll before the overlay exists.
    if (!station.toasts()) return shown;
    for (ToastWidget* toast : station.toasts()->toasts())
      shown.prepend({toast->kind(), toast->title(), toast->description()});
    return shown;
  }
  // Succeeds at `count` or more toasts with this title. Toasts stay on screen for the whole test,
  // so a second failure with the same title needs count 2; with 1 the first toast would satisfy it
  // at once. Where an exact number matters, tests check toastCount afterwards.
  bool waitForToast(const QString& title, int count = 1) {
    return waitUntil(
        [&] {
          int seen = 0;
          for (const Shown& toast : toasts()) seen += toast.title == title ? 1 : 0;
          return seen >= count;
        },
        kWait);
  }
  // Every toast on screen, for a failure's message.
  std::string shownToasts() const {
    // Streamed into ASSERT messages, which are evaluated on failure, so it costs nothing when the
    // check passes.
    QStringList shown;
    for (const Shown& toast : toasts()) shown.append(toast.title + QStringLiteral(" / ") + toast.description);
    return shown.join(QStringLiteral(" | ")).toStdString();
  }
  // Looks once without waiting. To show that something did not happen, call it after a wait that
  // proves the work is done, such as waitForQueueIdle.
  int toastCount(const QString& title) const {
    int seen = 0;
    for (const Shown& toast : toasts()) seen += toast.title == title ? 1 : 0;
    return seen;
  }

  // Waits until the queue's file holds a whole document and gives it.
  QByteArray waitForPrint(const QString& queue) {
    // The scheduler writes the file in its own time, so a half-written document fails to decode
    // and the polling goes on. On timeout the last bytes read are returned, possibly none, and the
    // caller's check reports them. If the queue has already printed in this test, call clearOutput
    // first, or the old document is returned immediately.
    QByteArray printed;
    waitUntil(
        [&] {
          printed = readFile(outputPath(queue));
          return !printed.isEmpty() && decodeEscPos(printed).ok;
        },
        kWait);
    return printed;
  }

  // Both conditions are needed: a job being processed may no longer be counted among the queued
  // ones. Tests wait for this before clearing an output file, so that a job still running cannot
  // write into it afterwards.
  bool waitForQueueIdle() {
    return waitUntil(
        [&] {
          auto* queue = sl.get<PusherPrintingService>();
          return !queue->isProcessing() && queue->queuedJobs() == 0;
        },
        kWait);
  }

  // Clicks the order's card in the list, scrolling it into view first.
  bool openOrder(OrderListPage* list, qint64 orderId) {
    OrderCardGrid* grid = list->grid();
    int index = -1;
    for (int i = 0; i < grid->contents().size(); ++i) {
      if (grid->contents().at(i).orderId == orderId) index = i;
    }
    // The list may not have reloaded yet after a new order; this does not wait, so callers first
    // make sure the card is there.
    if (index < 0) return false;
    QRectF card = grid->cardRect(index);
    // The centre is what gets clicked, so a card that is partly cut off but has its centre in view
    // needs no scrolling.
    if (!grid->viewport()->rect().contains(card.center().toPoint())) {
      // Card positions are relative to the viewport, so the offset is added to the current scroll
      // value. With the bar at 100 and the card's top at 640 the new value is 728, which puts the
      // card 12 pixels below the upper edge, or lower if the bar reaches its end first.
      grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + int(card.top()) - 12);
      // Scrolling has moved the card; the old rectangle would send the click to the wrong place.
      card = grid->cardRect(index);
    }
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, card.center().toPoint());
    return station.waitForPath(QStringLiteral("/orders/detail"), kWait);
  }

  // Collect-money dialog of the open order, with its methods loaded.
  CollectMoneyDialog* openCollectMoney() {
    auto* detail = station.page<OrderDetailPage>();
    if (!detail) return nullptr;
    // The order's content appears some time after the route changes, and the button below belongs
    // to that content.
    if (!waitUntil([&] { return detail->content() && detail->content()->isVisible(); }, kWait))
      return nullptr;
    QAbstractButton* collect = detail->content()->button(OrderDetailContent::Action::collectMoney);
    if (!collect) return nullptr;
    QTest::mouseClick(collect, Qt::LeftButton);
    CollectMoneyDialog* dialog = nullptr;
    // The dialog is looked up among the top-level windows until it shows; the lambda stores it in
    // the outer variable on the way.
    waitUntil([&] { return (dialog = openDialog<CollectMoneyDialog>()) != nullptr; }, kWait);
    // splitInTwo picks payment methods by position, so the dialog is handed out after they have
    // loaded.
    if (!dialog || !waitUntil([&] { return !dialog->model().isLoadingMethods(); }, kWait)) return nullptr;
    return dialog;
  }

  // Two lines: part of the amount in cash, the rest by transfer.
  static QStringList splitInTwo(CollectMoneyDialog* dialog, qint64 cash) {
    // The total is read before any line is touched. For a total of 250000 and 100000 in cash, the
    // two lines are 100000 and 150000. `cash` has to be less than the total for the second line to
    // be positive.
    const qint64 amount = qRound64(dialog->amount());
    if (!dialog->paymentRows().isEmpty())
      QTest::mouseClick(dialog->paymentRows().first()->removeButton(), Qt::LeftButton);
    // The amount is typed before the method is clicked, because the click adds the line with what
    // the field holds. Methods are taken by position: the first for the cash part, the second for
    // the rest.
    type(dialog->amountField(), QString::number(cash));
    QTest::mouseClick(dialog->methodItems().at(0), Qt::LeftButton);
    type(dialog->amountField(), QString::number(amount - cash));
    QTest::mouseClick(dialog->methodItems().at(1), Qt::LeftButton);
    return lines(dialog);
  }
  // Each line as "name amount", in the order shown, so a test can compare the dialog before and
  // after a failed collection.
  static QStringList lines(CollectMoneyDialog* dialog) {
    QStringList shown;
    for (PaymentItem* row : dialog->paymentRows())
      shown.append(row->nameView()->text() + QLatin1Char(' ') + row->amountView()->text());
    return shown;
  }
  // Collecting takes two presses: the dialog's own button, then the confirmation on the overlay.
  // The second click follows without a wait, so the overlay has to open within the first.
  static void confirm(CollectMoneyDialog* dialog) {
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->overlayConfirmButton(), Qt::LeftButton);
  }

  // Destroyed after TearDown has run, so TearDown still works with a live station.
  CounterStation station;
};

// A new on-site order as the back office announces it; its kitchen and bar tickets follow.
struct NewOrder {
  // `event` and `tickets` are separate payloads, so a test can publish the order, its tickets, or
  // both.
  qint64 id = 0;
  QJsonObject event;
  QJsonObject tickets;
};

NewOrder newOnsiteOrder() {
  NewOrder order;
  // The order is added to the fake back office's data before the event is built, so a list
  // reloaded because of the event contains it.
  const QJsonObject created = DemoOrders::addOrder(kRestaurant, 3, 2);
  order.id = created.value("id").toInteger();
  // The event carries little more than the order's id, type and status; the card's other details
  // come from the list the station reloads.
  order.event =
      QJsonObject{{"data", QJsonObject{{"order", QJsonObject{{"id", created.value("id")},
                                                             {"type", created.value("type")},
                                                             {"status_id", created.value("status_id")}}},
                                       {"is_created_by_staff", false}}}};
  order.tickets = *DemoEvents::payload(QStringLiteral("materialReceipt"), kRestaurant, order.id);
  return order;
}

// The lines of a material receipt for one department (1 kitchen, 2 bar).
QList<MaterialReceiptProduct> linesOf(const MaterialReceiptEvent& event, qint64 department) {
  // Keeps the order of the event: for products of departments 1, 2, 1, asking for 1 gives the
  // first and the third. The result is empty when the department has nothing to prepare.
  QList<MaterialReceiptProduct> lines;
  for (const MaterialReceiptProduct& line : event.products) {
    if (line.responsibleDepartmentAsInt() == department) lines.append(line);
  }
  return lines;
}

// The steps build on each other in one session: the order announced first is the one opened and
// paid later. Expected values are measured against baselines taken after sign-in, so the test does
// not depend on how many orders the demo data holds.
TEST_F(CounterShiftTest, AWholeShiftThroughTheScreens) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  OrderListPage* list = openOrderList();
  ASSERT_NE(list, nullptr);
  const qint64 badgeBefore = list->serviceTabBar()->badgeCount(0);
  const qsizetype cardsBefore = list->grid()->count();
  const qsizetype playedBefore = station.audio->played.size();

  // A new order: toast, sound, the list and its badge, and its tickets in the kitchen and at the bar.
  const NewOrder order = newOnsiteOrder();
  const MaterialReceiptEvent tickets = recordOf<MaterialReceiptEvent>("materialReceipt", order.tickets);
  const QList<MaterialReceiptProduct> kitchenLines = linesOf(tickets, 1);
  const QList<MaterialReceiptProduct> barLines = linesOf(tickets, 2);
  // Without lines for both departments the ticket checks below would prove nothing; this also
  // catches a payload that did not parse.
  ASSERT_FALSE(kitchenLines.isEmpty());
  ASSERT_FALSE(barLines.isEmpty());
  publish("NewOrder", order.event);
  ASSERT_TRUE(waitForToast(QStringLiteral("Có đơn hàng mới (Phục vụ tại chỗ)"))) << shownToasts();
  ASSERT_TRUE(waitUntil([&] { return list->grid()->count() == cardsBefore + 1; }, kWait));
  ASSERT_TRUE(waitUntil([&] { return list->serviceTabBar()->badgeCount(0) == badgeBefore + 1; }, kWait))
      << "badge " << badgeBefore << " -> " << list->serviceTabBar()->badgeCount(0) << ", count requests "
      << station.server.count("GET", kCountPath);
  // The slice from the baseline on must equal a one-element list, so a second sound or a different
  // one fails as well.
  EXPECT_EQ(station.audio->played.mid(playedBefore), QStringList{SoundService::newDeliveryFromSaffira});

  // Taken before publishing, as the lower bound for the minute printed on the tickets.
  const QDateTime sent = QDateTime::currentDateTime();
  publish("materialReceipt", order.tickets);
  const AppLocalizations& tables = PusherService::localizations();
  EXPECT_TRUE(printedAsTicket(waitForPrint(kKitchenQueue), tickets.order, kitchenLines, "kitchenMain", sent));
  EXPECT_TRUE(printedAsTicket(waitForPrint(kBarQueue), tickets.order, barLines, "bar", sent));
  ASSERT_TRUE(waitForQueueIdle());

  // The order opened from its card; money collected in two lines; the receipt at the cashier.
  ASSERT_TRUE(openOrder(list, order.id));
  CollectMoneyDialog* dialog = openCollectMoney();
  ASSERT_NE(dialog, nullptr);
  // The dialog may be deleted when the collection succeeds. The QPointer turns null then, while
  // the raw pointer must not be used after confirm().
  QPointer<CollectMoneyDialog> watched = dialog;
  EXPECT_EQ(splitInTwo(dialog, 100000).size(), 2);
  confirm(dialog);
  ASSERT_TRUE(waitUntil([&] { return watched.isNull() || !watched->isVisible(); }, kWait));
  ASSERT_TRUE(waitForToast(QStringLiteral("Thu tiền thành công"))) << shownToasts();
  // Both payment lines travel in one request, as two entries of `payments`.
  ASSERT_EQ(station.server.count("POST", kCollectPath), 1);
  const QJsonArray payments =
      station.server.lastRequest("POST", kCollectPath)->json.toObject().value("payments").toArray();
  ASSERT_EQ(payments.size(), 2);
  EXPECT_EQ(payments.at(0).toObject().value("received_amount").toDouble(), 100000);

  // The back office has the receipt printed at the cashier once the order is paid.
  // (The sample restaurants have automatic receipts off; this one has them on.)
  QJsonObject receipt = *DemoEvents::payload(QStringLiteral("printReceipt"), kRestaurant, order.id);
  // QJsonObject hands out copies, so each level is taken out, changed and put back from the inside
  // outwards. Leaving out one of these assignments would send the receipt with the setting
  // unchanged.
  QJsonObject paidOrder = receipt.value("order").toObject();
  QJsonObject restaurant = paidOrder.value("restaurant").toObject();
  QJsonObject configuration = restaurant.value("configuration").toObject();
  configuration["enable_auto_print_receipt"] = 1;
  restaurant["configuration"] = configuration;
  paidOrder["restaurant"] = restaurant;
  receipt["order"] = paidOrder;
  const PrintReceiptEvent printed = recordOf<PrintReceiptEvent>("printReceipt", receipt);
  // The layout below dereferences the receipt, so a payload without one has to stop the test here.
  ASSERT_TRUE(printed.receipt);
  const QDateTime paid = QDateTime::currentDateTime();
  publish("printReceipt", receipt);
  EXPECT_TRUE(printedAtAMinute(waitForPrint(kCashierQueue), paid, [&](const QDateTime& minute) {
    return OrderReceiptWidget(printed.order, *printed.receipt, 288, minute);
  }));
  ASSERT_TRUE(waitForQueueIdle());

  // A cancelled line and a transfer print their tickets in the kitchen.
  clearOutput(kKitchenQueue);
  const QJsonObject cancel = *DemoEvents::payload(QStringLiteral("orderDetailCancel"), kRestaurant);
  const auto cancelled = recordOf<OrderDetailCancelEvent>("orderDetailCancel", cancel);
  publish("orderDetailCancel", cancel);
  // No minute to search for here: this layout takes no time, so one comparison is enough.
  EXPECT_TRUE(printedAs(waitForPrint(kKitchenQueue),
                        CancelProductReceiptWidget(cancelled.order, cancelled.product, tables, 288)));
  ASSERT_TRUE(waitForQueueIdle());
  clearOutput(kKitchenQueue);
  const QJsonObject transfer = *DemoEvents::payload(QStringLiteral("orderDetailTransfer"), kRestaurant);
  publish("orderDetailTransfer", transfer);
  EXPECT_TRUE(printedAs(waitForPrint(kKitchenQueue),
                        TransferProductReceiptWidget(
                            recordOf<OrderDetailTransferEvent>("orderDetailTransfer", transfer), 288)));
  ASSERT_TRUE(waitForQueueIdle());

  // A report exported: the file written is the file the back office sent.
  sidebar()->entry(QStringLiteral("Báo cáo"))->tap();
  // The sale report's entry is not available until the group above it has opened, so the lookup is
  // polled until it stops giving null.
  ASSERT_TRUE(
      waitUntil([&] { return sidebar()->entry(QStringLiteral("Báo cáo bán hàng")) != nullptr; }, kWait));
  sidebar()->entry(QStringLiteral("Báo cáo bán hàng"))->tap();
  ASSERT_TRUE(station.waitForPath(QStringLiteral("/reports/sale"), kWait));
  auto* report = station.page<ReportPage>();
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(waitUntil([&] { return report->view() == ReportPage::View::grid; }, kWait));
  const QString target = QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("doanh-thu.xlsx"));
  // The answer is set before the click, so the save dialog has its path as soon as the export asks
  // for one.
  station.saveDialog->answerPath(target);
  // Clears the earlier traffic, so the export request can be found by its path alone.
  station.server.clearRequests();
  click(report->exportButton()->excelButton());
  // A file can exist before its bytes are written, hence the second condition.
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(target) && !readFile(target).isEmpty(); }, kWait));
  std::optional<RecordedRequest> exportRequest;
  for (const RecordedRequest& request : station.server.requests()) {
    if (request.path.contains(QStringLiteral("export"))) exportRequest = request;
  }
  ASSERT_TRUE(exportRequest);
  // The recorded request is sent a second time, with the same path and query, to learn what the
  // fake back office answers. It uses a network manager of its own, so the app's client has no
  // part in the expected bytes.
  QUrl again = station.server.baseUrl();
  again.setPath(exportRequest->path);
  QUrlQuery query;
  for (const auto& [name, value] : exportRequest->query) query.addQueryItem(name, value);
  again.setQuery(query);
  QNetworkAccessManager network;
  QNetworkReply* reply = network.get(QNetworkRequest(again));
  // The reply is passed as a parameter, not captured: parameters are copied into the coroutine's
  // frame, whereas captures live in the lambda object, which can be gone before the coroutine
  // ends.
  runTask([](QNetworkReply* r) -> QCoro::Task<void> { co_await r; }(reply), kWait);
  const QByteArray answer = reply->readAll();
  reply->deleteLater();
  QByteArray base64 = answer;
  const QJsonDocument wrapped = QJsonDocument::fromJson(answer);
  // The answer is either bare base64 or a JSON object with the base64 under "data". Bare base64
  // does not parse as a JSON object, so it is kept as it came.
  if (wrapped.isObject()) base64 = wrapped.object().value("data").toString().toLatin1();
  // Guards the comparison below: an answer without data would otherwise be compared as an empty
  // file.
  ASSERT_FALSE(base64.isEmpty());
  EXPECT_EQ(readFile(target), QByteArray::fromBase64(base64));

  // A customer's debt collected from the debt screens; its receipt prints at the cashier.
  clearOutput(kCashierQueue);
  sidebar()->entry(QStringLiteral("Công nợ khách hàng"))->tap();
  ASSERT_TRUE(station.waitForPath(QStringLiteral("/customer-debt"), kWait));
  auto* debts = station.page<CustomerDebtListPage>();
  ASSERT_NE(debts, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !debts->viewButtons().isEmpty(); }, kWait));
  click(debts->viewButtons().first());
  ASSERT_TRUE(station.waitForPath(QStringLiteral("/customer-debt/detail"), kWait));
  auto* debt = station.page<CustomerDebtDetailPage>();
  ASSERT_NE(debt, nullptr);
  ASSERT_TRUE(waitUntil([&] { return debt->view() == CustomerDebtDetailPage::View::grid; }, kWait));
  ASSERT_FALSE(debt->collectButtons().isEmpty());
  // The row count before collecting; a fully paid receipt leaves the grid, so the count should
  // drop by one.
  const int receiptsBefore = debt->grid()->model()->rowCount();
  click(debt->collectButtons().first());
  QPointer<CollectMoneyDialog> debtDialog = debt->collectDialog();
  ASSERT_NE(debtDialog, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !debtDialog->model().isLoadingMethods(); }, kWait));
  const QString payDebt = kOrders + QStringLiteral("collectMoneyForDebt");
  // The payment lines are left as the dialog proposes them.
  confirm(debtDialog);
  ASSERT_TRUE(waitUntil([&] { return debtDialog.isNull(); }, kWait));
  EXPECT_EQ(station.server.count("POST", payDebt), 1);
  // Checks that a whole document came out, not what it shows, unlike the comparisons with a layout
  // above.
  EXPECT_TRUE(decodeEscPos(waitForPrint(kCashierQueue)).ok);
  ASSERT_TRUE(waitUntil([&] { return debt->grid()->model()->rowCount() == receiptsBefore - 1; }, kWait));

  // Logout: the token leaves the secret store and no channel is left.
  sidebar()->entry(QStringLiteral("Đăng xuất"))->tap();
  click(station.window()->findChild<KimoButton*>(QStringLiteral("logoutConfirm")));
  ASSERT_TRUE(station.waitForPath(AppRouter::loginPath, kWait));
  // Secrets are written to the store in the background; reading it before that ends could still
  // find the token there.
  ASSERT_TRUE(waitUntil([] { return !SharedPrefs::isSyncingSecrets(); }, kWait));
  EXPECT_FALSE(SharedPrefs::getAccessToken());
  EXPECT_TRUE(station.prefs.secrets->values.isEmpty());
  EXPECT_TRUE(client()->subscribedChannels().isEmpty());
  // The socket closes a little after the login page appears, so the server's count is polled.
  ASSERT_TRUE(waitUntil([&] { return station.pusher.openConnectionCount() == 0; }, kWait));
  EXPECT_TRUE(station.pusher.connection(station.pusher.lastConnection()).channels.isEmpty());
  // Nothing went to the crash reporter on the way.
  for (const CrashEvent& event : station.reports.events)
    ADD_FAILURE() << event.message.toStdString() << event.exceptionValue.toStdString();
}

// Three ways of losing the connection, one after the other on one station. Connection indexes grow
// with each connect, so a larger lastConnection() means the station connected again, and an
// unchanged one means it did not.
TEST_F(CounterShiftTest, TheStationComesBackAfterADropAndABackOffButNotAfterARefusal) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  OrderListPage* list = openOrderList();
  ASSERT_NE(list, nullptr);
  // Requests for the list and for the counts so far; the checks below compare these with the
  // values taken before the drop.
  const auto refreshes = [&] {
    return std::pair{station.server.count("GET", kListPath), station.server.count("GET", kCountPath)};
  };

  // A dropped connection: a new one at once, both channels again, one refresh of what is shown.
  const auto before = refreshes();
  const int dropped = station.pusher.lastConnection();
  station.pusher.dropConnection(dropped);
  ASSERT_TRUE(waitUntil([&] { return station.pusher.lastConnection() > dropped; }, kWait));
  ASSERT_TRUE(waitForChannels());
  ASSERT_TRUE(waitUntil(
      [&] {
        // Exact equality on purpose: the counts do not go down, so a station that has already
        // refreshed twice when this looks does not match.
        return refreshes() == std::pair{before.first + 1, before.second + 1};
      },
      kWait));
  // An event on the new connection still reaches the screen.
  publish("NewOrder", newOnsiteOrder().event);
  ASSERT_TRUE(waitForToast(QStringLiteral("Có đơn hàng mới (Phục vụ tại chỗ)"))) << shownToasts();
  // One reload came from the reconnect and one from the event, which makes two over the starting
  // count.
  ASSERT_TRUE(waitUntil([&] { return refreshes().first == before.first + 2; }, kWait));
  EXPECT_EQ(refreshes().first, before.first + 2);

  // A 4100-class close: the next attempt waits its back-off, then the channels come back.
  const int backedOff = station.pusher.lastConnection();
  station.pusher.closeConnection(backedOff, 4100, QStringLiteral("over capacity"));
  // Catches the station while its reconnect timer is pending. The two checks after it show that no
  // new connection has been made yet and that the state already reads connecting.
  ASSERT_TRUE(waitUntil([&] { return client()->socket()->isReconnectScheduled(); }, kWait));
  EXPECT_EQ(station.pusher.lastConnection(), backedOff);
  EXPECT_EQ(client()->connectionState(), PusherConnectionState::connecting);
  ASSERT_TRUE(waitUntil([&] { return station.pusher.lastConnection() > backedOff; }, kWait));
  ASSERT_TRUE(waitForChannels());

  // A 4000-class close: refused for good; the station stays disconnected and its log says why.
  const int refused = station.pusher.lastConnection();
  station.pusher.closeConnection(refused, 4001, QStringLiteral("application disabled"));
  ASSERT_TRUE(waitUntil([&] { return client()->connectionState() == PusherConnectionState::error; }, kWait));
  // With no attempt scheduled, the unchanged connection index and the zero open connections below
  // are a lasting state, not a pause between attempts.
  EXPECT_FALSE(client()->socket()->isReconnectScheduled());
  EXPECT_EQ(client()->socket()->lifecycleState(), PusherLifecycleState::connectionError);
  EXPECT_EQ(station.pusher.lastConnection(), refused);
  EXPECT_EQ(station.pusher.openConnectionCount(), 0);
  bool logged = false;
  for (const LogEntry& entry : TalkerService::history())
    logged = logged || entry.message.startsWith(QStringLiteral("PusherClient: Pusher connection error"));
  EXPECT_TRUE(logged);
}

// Covers a single role failing while another works: the kitchen queue is stopped at the scheduler,
// so both the error toasts and the bar tickets come from real print jobs.
TEST_F(CounterShiftTest, AStoppedKitchenQueueFailsEachTicketAloudAndTheNextOnePrintsOnceStarted) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  ASSERT_TRUE(runCupsTool(QStringLiteral("cupsdisable"),
                          {QStringLiteral("-r"), QStringLiteral("paper out"), kKitchenQueue}));
  // Two orders' tickets queue while the kitchen printer is stopped; the bar printer goes on.
  const NewOrder first = newOnsiteOrder();
  // The second order's tickets are published without waiting for the first to fail, so the print
  // queue has to carry on past a failed job.
  const NewOrder second = newOnsiteOrder();
  publish("materialReceipt", first.tickets);
  publish("materialReceipt", second.tickets);
  // The order's code is part of the title, so the two failures can be told apart and counted
  // separately.
  const auto failure = [](const NewOrder& order) {
    const MaterialReceiptEvent event = recordOf<MaterialReceiptEvent>("materialReceipt", order.tickets);
    return QStringLiteral("In thất bại: phiếu bếp %1 (máy in bếp chính)").arg(event.order.code);
  };
  ASSERT_TRUE(waitForToast(failure(first))) << shownToasts();
  ASSERT_TRUE(waitForToast(failure(second))) << shownToasts();
  // Waits for the last job to end before counting; a toast raised later would be missed by the
  // checks below.
  ASSERT_TRUE(waitForQueueIdle());
  for (const Shown& toast : toasts()) {
    if (toast.title.startsWith(QStringLiteral("In thất bại"))) {
      EXPECT_EQ(toast.kind, ToastKind::error);
    }
  }
  // One toast per failed ticket, not several for the same one.
  EXPECT_EQ(toastCount(failure(first)), 1);
  EXPECT_EQ(toastCount(failure(second)), 1);
  EXPECT_TRUE(readFile(outputPath(kKitchenQueue)).isEmpty());
  EXPECT_TRUE(decodeEscPos(readFile(outputPath(kBarQueue))).ok);

  // Started again: the next order's kitchen ticket prints.
  ASSERT_TRUE(runCupsTool(QStringLiteral("cupsenable"), {kKitchenQueue}));
  const NewOrder third = newOnsiteOrder();
  const MaterialReceiptEvent tickets = recordOf<MaterialReceiptEvent>("materialReceipt", third.tickets);
  const QDateTime sent = QDateTime::currentDateTime();
  publish("materialReceipt", third.tickets);
  // The kitchen printout must be the third order's ticket, not one of the two that failed while
  // the queue was stopped.
  EXPECT_TRUE(
      printedAsTicket(waitForPrint(kKitchenQueue), tickets.order, linesOf(tickets, 1), "kitchenMain", sent));
  ASSERT_TRUE(waitForQueueIdle());
  EXPECT_EQ(toastCount(failure(third)), 0);
}

TEST_F(CounterShiftTest, ABarPrinterChangedMidShiftTakesTheNextBarTicket) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  const NewOrder first = newOnsiteOrder();
  const MaterialReceiptEvent firstTickets = recordOf<MaterialReceiptEvent>("materialReceipt", first.tickets);
  const QDateTime firstSent = QDateTime::currentDateTime();
  publish("materialReceipt", first.tickets);
  EXPECT_TRUE(printedAsTicket(waitForPrint(kBarQueue), firstTickets.order, linesOf(firstTickets, 2), "bar",
                              firstSent));
  ASSERT_TRUE(waitForQueueIdle());
  // Empties the old bar queue once its job is done, so that the check at the end can show that
  // nothing more was sent there.
  clearOutput(kBarQueue);

  // The bar printer jams: staff pick the spare on the printer settings page.
  station.router()->push(QStringLiteral("/printer-settings"));
  ASSERT_TRUE(station.waitForPath(QStringLiteral("/printer-settings"), kWait));
  auto* settings = station.page<PrinterSettingsPage>();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !settings->isLoading() && settings->content(); }, kWait));
  QComboBox* bar = settings->roleBox(PrinterType::bar);
  // findText gives -1 for a missing name, and the assertion below stops the test before that is
  // used as an index.
  const int spare = bar->findText(kSpareBarQueue);
  ASSERT_GE(spare, 0);
  bar->setCurrentIndex(spare);
  // QComboBox emits activated on a user's choice but not on setCurrentIndex, so the signal is sent
  // by hand to stand for the click.
  Q_EMIT bar->activated(spare);
  // The next ticket is published after this confirmation, so it cannot be sent with the old
  // setting.
  ASSERT_TRUE(waitForToast(QStringLiteral("Đã lưu cấu hình máy in"))) << shownToasts();

  const NewOrder second = newOnsiteOrder();
  const MaterialReceiptEvent tickets = recordOf<MaterialReceiptEvent>("materialReceipt", second.tickets);
  const QDateTime sent = QDateTime::currentDateTime();
  publish("materialReceipt", second.tickets);
  EXPECT_TRUE(
      printedAsTicket(waitForPrint(kSpareBarQueue), tickets.order, linesOf(tickets, 2), "bar", sent));
  ASSERT_TRUE(waitForQueueIdle());
  EXPECT_TRUE(readFile(outputPath(kBarQueue)).isEmpty());
  EXPECT_EQ(SharedPrefs::getString(QStringLiteral("bar_printer")), kSpareBarQueue);
}

// Two failures in a row on the same open dialog: first an error answer, then none in time. The
// payment lines entered at the start must survive both, and the request count shows how often
// money was really asked for.
TEST_F(CounterShiftTest, ACollectionThatFailsThenTimesOutKeepsItsLinesAndIsSentOnceEachPress) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  OrderListPage* list = openOrderList();
  ASSERT_NE(list, nullptr);
  const NewOrder order = newOnsiteOrder();
  publish("NewOrder", order.event);
  // openOrder gives up at once when the card is missing, so the reloaded list is awaited first.
  ASSERT_TRUE(waitUntil(
      [&] {
        for (const OrderCardContent& card : list->grid()->contents())
          if (card.orderId == order.id) return true;
        return false;
      },
      kWait));
  ASSERT_TRUE(openOrder(list, order.id));
  CollectMoneyDialog* dialog = openCollectMoney();
  ASSERT_NE(dialog, nullptr);
  const QStringList shown = splitInTwo(dialog, 50000);
  ASSERT_EQ(shown.size(), 2);

  // 500: a failure toast, the lines stay, one request.
  station.server.on("POST", kCollectPath, FakeReply::error(500, QStringLiteral("Máy chủ bận")));
  confirm(dialog);
  ASSERT_TRUE(waitForToast(QStringLiteral("Lỗi thu tiền"))) << shownToasts();
  // The toast and the end of submitting are awaited separately; the next press counts once the
  // dialog accepts input again.
  ASSERT_TRUE(waitUntil([&] { return !dialog->isSubmitting(); }, kWait));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(lines(dialog), shown);
  EXPECT_EQ(station.server.count("POST", kCollectPath), 1);

  // No answer at all: the wait ends in a failure toast, the lines stay, pressing again meanwhile sends
  // nothing. The reply deadline is shortened for this step only, and the answer is held until it has
  // passed.
  sl.get<ApiClient>()->setTimeouts(30000, 3000);
  // The answer prepared is a success, but it is held back, so what the station sees is silence
  // until its own deadline ends the wait.
  station.server.on("POST", kCollectPath, FakeReply::ok(QJsonObject{}));
  station.server.hold("POST", kCollectPath);
  confirm(dialog);
  ASSERT_TRUE(dialog->isSubmitting());
  // Presses both buttons again while the first request is still open. The request count further
  // down shows whether this sent anything.
  QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
  dialog->overlayConfirmButton()->click();
  // Two toasts are needed, since the one from the 500 answer is still on screen.
  ASSERT_TRUE(waitForToast(QStringLiteral("Lỗi thu tiền"), 2)) << shownToasts();
  ASSERT_TRUE(waitUntil([&] { return !dialog->isSubmitting(); }, kWait));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(lines(dialog), shown);
  // One request for the 500 and one for the held answer; the extra presses in between added none.
  EXPECT_EQ(station.server.count("POST", kCollectPath), 2);
  // Released after the deadline has passed, so the success comes too late for the station to
  // report it as a collection.
  station.server.release("POST", kCollectPath);
  EXPECT_EQ(toastCount(QStringLiteral("Thu tiền thành công")), 0);
}

}  // namespace
