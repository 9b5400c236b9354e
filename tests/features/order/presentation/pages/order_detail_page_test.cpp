/*
 * Drives the order detail screen against a fake back office and checks what it shows, which
 * requests it sends and how it reacts to their outcome. The plain tests build the content widget
 * or call its rules directly on entities parsed from JSON, while the fixture tests open a whole
 * page whose two cubits come from the service locator and share one REST stack. Replies must be
 * set before the step that requests them, and a step that loads is followed by a wait on visible
 * state or on the request count. Page, toasts and window go down in that order, before the locator
 * and the stack they use.
 */
#include "features/order/presentation/pages/order_detail_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QJsonArray>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "core/presentation/pages/loading_page.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/services/realtime_connector.h"
#include "di/service_locator.h"
#include "features/order/data/models/order_detail_model.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "features/order/presentation/dialogs/collect_money_dialog.h"
#include "features/order/presentation/dialogs/payment_method_picker_dialog.h"
#include "features/order/presentation/dialogs/receipt_detail_dialog.h"
#include "features/order/presentation/dialogs/temporary_receipt_dialog.h"
#include "features/order/presentation/dialogs/transfer_order_detail_dialog.h"
#include "features/order/presentation/widgets/general_info_tab.h"
#include "features/order/presentation/widgets/payment_info.h"
#include "features/order/presentation/widgets/payment_item.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/test_prefs.h"
#include "support/order_detail_fixture.h"
#include "support/order_rest_stack.h"
#include "support/recording_realtime_connector.h"

namespace {

const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");
// A single order is loaded from this list path with its id in the query. Tests count the GETs on
// it to tell a reload from a mere rebuild of what is shown.
const QString kDetail = kOrder + QStringLiteral("getOrderList");

// The session holder with a profile set by the test.
class SessionCubit : public AuthCubit {
 public:
  SessionCubit() : AuthCubit(nullptr) {}
  void setPermissions(QList<QString> permissions) {
    // Starting from the current state keeps its other fields. The emit reaches widgets that are
    // already built, so a test can grant a permission after the content exists.
    AuthState next = state();
    next.token = QStringLiteral("token");
    Profile profile;
    profile.permission = std::move(permissions);
    next.profile = profile;
    emit(next);
  }
};

// The fixture order (on-site, two tables, receipt, deposits and payments) with changes.
QJsonObject orderJson(int type, int status, bool withReceipt = true) {
  // Type, status and receipt are the order's inputs to the choice of action buttons, hence the
  // parameters. A JSON null receipt stands for an order that has none.
  QJsonObject order = orderDetailFixture();
  order["type"] = type;
  order["status_id"] = status;
  if (!withReceipt) order["receipt"] = QJsonValue::Null;
  return order;
}

// A take-away order with nothing paid yet: it offers both "Thu tiền" and a change of payment method.
QJsonObject unpaidTakeAway(const char* code = "DH-MANG-DI") {
  // The receipt has to go: in status 2 a type 0 order with a receipt offers "Hóa đơn" and no
  // collection, as the button table below shows. The code is a parameter so that a title check can
  // tell which reply is on screen.
  QJsonObject order = orderJson(0, 2, false);
  order["code"] = QString::fromUtf8(code);
  order["payments"] = QJsonArray();
  order["deposits"] = QJsonArray();
  return order;
}

QJsonArray paymentMethods() {
  return {QJsonObject{{"id", 1}, {"type", 1}, {"name", "Tiền mặt"}},
          QJsonObject{{"id", 2}, {"type", 2}, {"name", "Chuyển khoản"}}};
}

// Parsing goes through the real model, so a test order has to be valid server JSON; one that does
// not parse throws here instead of reaching the widget.
OrderDetailEntity entity(const QJsonObject& json) { return OrderDetailModel::fromJson(json).valueOrThrow(); }

// Polls the window's descendants until a dialog of type T is visible. Hidden ones are skipped
// because a closed dialog may still be a child of the window when the same kind is opened again.
// Returns null when the wait runs out, so callers check the result before using it.
template <typename T>
T* openDialog(QWidget* window) {
  T* found = nullptr;
  waitUntil([&] {
    for (T* dialog : window->findChildren<T*>()) {
      if (dialog->isVisible()) found = dialog;
    }
    return found != nullptr;
  });
  return found;
}

class OrderDetailPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registrations left by an earlier test are dropped first. The page takes its cubits from the
    // locator, so the factories must be in place before open(); each call makes a fresh cubit on
    // the shared repository.
    sl.reset();
    sl.registerFactory<OrderDetailCubit>([this] { return new OrderDetailCubit(&rest.repository); });
    sl.registerFactory<OrderActionCubit>([this] { return new OrderActionCubit(&rest.repository); });
    sl.registerInstance<RealtimeConnector>(&realtime);
    sl.registerInstance<OrderRemoteDataSource>(&rest.remote);
    session.setPermissions({OrderDetailContent::kTransferPermission});
    // The default reply for a load. A test that needs another order replaces it before open(), or
    // before the reload it wants to affect.
    rest.server.on("GET", kDetail, FakeReply::ok(orderDetailFixture()));
  }
  void TearDown() override {
    // Page and toast overlay are children of the window and also held by unique_ptr. Destroying
    // the window first would delete them through their parent, and their own pointers would then
    // delete them a second time.
    page.reset();
    toasts.reset();
    window.reset();
    // Objects given to deleteLater() wait for an event loop that may not run again in this test.
    // Flushing them here ends them while the repository, session and locator still exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sl.reset();
  }

  // The load starts from here, so replies, locale and locator entries must be ready. A test that
  // opens more than once has to reset page, toasts and window beforehand: assigning a new window
  // would otherwise destroy the old page while its unique_ptr still points to it.
  void open(qint64 id = 52817, LocaleProvider* locale = nullptr) {
    window = std::make_unique<QWidget>();
    window->resize(1400, 850);
    toasts = std::make_unique<ToastOverlay>(window.get());
    AppScope scope;
    scope.auth = &session;
    scope.locale = locale;
    page = std::make_unique<OrderDetailPage>(id, nullptr, scope, window.get());
    // The window has no layout, so the page would not take its size without this.
    page->resize(window->size());
    window->show();
  }
  bool waitForContent() {
    // Both checks are needed: content() is null after a failed load, and during a reload the
    // loading page takes the body, so a non-null pointer alone does not mean that the order is on
    // screen.
    return waitUntil([&] { return page->content() != nullptr && page->content()->isVisible(); });
  }
  OrderDetailContent* content() { return page->content(); }
  QStringList toastTitles() const {
    QStringList titles;
    for (ToastWidget* toast : toasts->toasts()) titles.append(toast->title());
    return titles;
  }
  // Opens "Thu tiền" and waits for its payment methods.
  CollectMoneyDialog* openCollect() {
    // The button has to be offered for the order, so the order must be in a collectable state. The
    // result is null when no dialog appears, and the method list is waited for only when there is
    // one.
    QTest::mouseClick(content()->button(OrderDetailContent::Action::collectMoney), Qt::LeftButton);
    CollectMoneyDialog* dialog = openDialog<CollectMoneyDialog>(window.get());
    if (dialog) waitUntil([&] { return !dialog->model().isLoadingMethods(); });
    return dialog;
  }
  // Confirming takes two clicks: the dialog's button raises an overlay, and the overlay's button
  // sends the request. Mouse events are delivered synchronously, so no wait lies between them. The
  // dialog may close as a result, so callers that look at it afterwards hold a QPointer.
  static void confirm(CollectMoneyDialog* dialog) {
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->overlayConfirmButton(), Qt::LeftButton);
  }
  // Success toasts are left out, so a count here is not disturbed by actions that went well.
  QStringList errorToasts() const {
    QStringList titles;
    for (ToastWidget* toast : toasts->toasts()) {
      if (toast->kind() == ToastKind::error) titles.append(toast->title());
    }
    return titles;
  }

  // Declaration order matters: members are destroyed in reverse, so the page, toasts and window go
  // before the session, connector and REST stack that they point to.
  OrderRestStack rest;
  RecordingRealtimeConnector realtime;
  SessionCubit session;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<ToastOverlay> toasts;
  std::unique_ptr<OrderDetailPage> page;
};

}  // namespace

TEST(OrderDetailContentTest, HeaderIdentity) {
  QJsonObject json = orderJson(3, 2);
  json["code"] = QStringLiteral("DH001");
  json["id"] = 4242;
  json["slot"] = 4;
  json["tables"] = QJsonArray{QJsonObject{{"id", 1}, {"name", "A1"}, {"type", 1}},
                              QJsonObject{{"id", 2}, {"name", "A2"}, {"type", 1}}};
  // The content can stand alone: without cubits and with an empty scope it still builds its
  // header, so no server or locator is needed here.
  OrderDetailContent content(entity(json), nullptr, nullptr, AppScope{});
  EXPECT_EQ(content.titleText(), QStringLiteral("Đơn hàng DH001 - Bàn A1, A2 (4 khách)"));
  EXPECT_EQ(content.idText(), QStringLiteral("Mã đơn: 4242"));

  OrderDetailEntity order = entity(json);
  // With no tables the whole suffix vanishes, the guest count included, although slot is still 4.
  order.tables.clear();
  EXPECT_EQ(OrderDetailContent::titleSuffix(order), QString());
  order.type = 2;
  order.tables = entity(json).tables;
  // Without a slot the tables are listed but the bracketed guest count is dropped, giving " - Bàn
  // A1, A2". Type 2 is treated like type 3 here.
  order.slot.reset();
  EXPECT_EQ(OrderDetailContent::titleSuffix(order), QStringLiteral(" - Bàn A1, A2"));
  // The tables are still set at this point, so the next two checks also prove that types 0 and 1
  // ignore them and show their service name instead.
  order.type = 0;
  EXPECT_EQ(OrderDetailContent::titleSuffix(order), QStringLiteral(" - Mang đi"));
  order.type = 1;
  EXPECT_EQ(OrderDetailContent::titleSuffix(order), QStringLiteral(" - Giao hàng"));

  // Server texts stay plain.
  json["code"] = QStringLiteral("<b>DH</b>");
  OrderDetailContent plain(entity(json), nullptr, nullptr, AppScope{});
  EXPECT_TRUE(plain.titleText().contains(QStringLiteral("<b>DH</b>")));
  // Each text of the content is checked, not just the title, since a label that detected rich text
  // would render server markup.
  for (KimoText* text : plain.findChildren<KimoText*>()) EXPECT_EQ(text->textFormat(), Qt::PlainText);
}

TEST(OrderDetailContentTest, ButtonsForEachStatusAndServiceType) {
  SessionCubit allowed;
  allowed.setPermissions({OrderDetailContent::kTransferPermission});
  SessionCubit other;
  other.setPermissions({QStringLiteral("staff.order.view")});
  // Each row gives an order and the exact labels expected; the list comparison also checks their
  // order. The permission decides only about "Chuyển món": {3, 2, false} shows it with the
  // permission and nothing without. A receipt replaces the actions in status 2 but is added to
  // them in status 9, where {0, 9, true} yields three buttons.
  const struct {
    int type;
    int status;
    bool receipt;
    bool permission;
    QStringList buttons;
  } cases[] = {
      {0, 2, false, true, {"Thu tiền", "Phiếu tạm tính"}},
      {0, 1, false, true, {"Thu tiền", "Phiếu tạm tính"}},
      {1, 4, false, true, {"Thu tiền", "Phiếu tạm tính"}},
      {0, 2, true, true, {"Hóa đơn"}},
      {0, 9, true, true, {"Thu tiền", "Phiếu tạm tính", "Hóa đơn"}},
      {3, 9, false, true, {"Thu tiền", "Phiếu tạm tính"}},
      {3, 8, false, true, {"Xác nhận hàng trả"}},
      {3, 2, false, true, {"Chuyển món"}},
      {3, 2, false, false, {}},
      {3, 2, true, true, {"Hóa đơn"}},
      {3, 10, true, true, {"Hóa đơn"}},
      {3, 11, false, true, {"Chuyển món", "Thu tiền cọc"}},
      {2, 12, false, true, {"Chuyển món", "Xác nhận cọc"}},
      {2, 13, false, false, {}},
      {1, 6, false, true, {}},  // never collect money for a cancelled order
      {0, 6, true, true, {"Hóa đơn"}},
  };
  for (const auto& c : cases) {
    // The rows run in one test, so the trace names the order whose expectation failed.
    SCOPED_TRACE(testing::Message() << "type " << c.type << " status " << c.status << " receipt "
                                    << c.receipt);
    AppScope scope;
    scope.auth = c.permission ? &allowed : &other;
    OrderDetailContent content(entity(orderJson(c.type, c.status, c.receipt)), nullptr, nullptr, scope);
    EXPECT_EQ(content.shownButtonLabels(), c.buttons);
  }
}

TEST(OrderDetailContentTest, TransferFollowsTheSessionAndTheLanguage) {
  SessionCubit session;
  AppScope scope;
  scope.auth = &session;
  OrderDetailContent content(entity(orderJson(3, 2, false)), nullptr, nullptr, scope);
  EXPECT_TRUE(content.shownButtonLabels().isEmpty());  // no profile yet
  // The content built above is not rebuilt. The emitted session state alone has to bring the
  // button in.
  session.setPermissions({OrderDetailContent::kTransferPermission});
  EXPECT_EQ(content.shownButtonLabels(), QStringList{QStringLiteral("Chuyển món")});
  EXPECT_TRUE(content.button(OrderDetailContent::Action::transfer)->isEnabled());

  // The locale is global, so it is set just for the construction and put back before anything is
  // checked. The labels stay English after the switch back, which shows that they are taken when
  // the content is built; the page therefore has to rebuild it on a language change.
  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  OrderDetailContent english(entity(orderJson(0, 9)), nullptr, nullptr, scope);
  AppLocalizations::setCurrentLocale(QStringLiteral("vi"));
  EXPECT_EQ(english.shownButtonLabels(),
            (QStringList{QStringLiteral("Collect money"), QStringLiteral("Temporary Receipt"),
                         QStringLiteral("Receipt")}));
}

TEST(OrderDetailContentTest, TransferRule) {
  // The rule looks at the order alone, without the permission that the button also needs. Types 3
  // and 2 pass in statuses 2, 7 and 13; types 0 and 1 fail in status 2, and so does type 3 once
  // there is a receipt or the status is 5, 6, 8, 9 or 10.
  const struct {
    int type;
    int status;
    bool receipt;
    bool transfer;
  } cases[] = {{3, 2, false, true},  {2, 13, false, true},  {3, 7, false, true},  {0, 2, false, false},
               {1, 2, false, false}, {3, 5, false, false},  {3, 6, false, false}, {3, 8, false, false},
               {3, 9, false, false}, {3, 10, false, false}, {3, 2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.status);
    EXPECT_EQ(canTransferOrderDetail(entity(orderJson(c.type, c.status, c.receipt))), c.transfer);
  }
}

TEST(OrderDetailContentTest, RemainingAmountIsNotClamped) {
  OrderDetailEntity order = entity(orderJson(3, 9));
  // 1,245,000 + 0 − 200,000 deposit − (1,050,000 + 0) payments.
  EXPECT_DOUBLE_EQ(remainingAmountOf(order), -5000);
  order.deposits.clear();
  order.payments.clear();
  // With deposits and payments gone only additions remain: 1,245,000 + 15,000 = 1,260,000. The fee
  // raises the amount to collect.
  order.codCommissionFee = 15000;
  EXPECT_DOUBLE_EQ(remainingAmountOf(order), 1260000);
}

TEST_F(OrderDetailPageTest, LoadsTheOrderAndShowsTheLoadingPageMeanwhile) {
  // The delay of 200 ms leaves time to see the loading page; an immediate answer could replace it
  // before the first poll.
  rest.server.on("GET", kDetail, FakeReply::ok(orderDetailFixture()).after(200));
  open();
  ASSERT_TRUE(waitUntil([&] { return page->bodyView() == page->findChild<LoadingPage*>(); }));
  ASSERT_TRUE(waitForContent());
  EXPECT_EQ(rest.server.lastRequest("GET", kDetail)->queryValue("id"), QStringLiteral("52817"));
  EXPECT_EQ(content()->titleText(), QStringLiteral("Đơn hàng DH2612210042 - Bàn B12, B13 (6 khách)"));
  // Three buttons mean that the fixture order is in a state where collection is still offered
  // although a receipt exists, like the {0, 9, true} row of the button table.
  EXPECT_EQ(
      content()->shownButtonLabels(),
      (QStringList{QStringLiteral("Thu tiền"), QStringLiteral("Phiếu tạm tính"), QStringLiteral("Hóa đơn")}));
  EXPECT_EQ(page->findChild<QScrollArea*>(QStringLiteral("orderInfoColumn"))->width(),
            OrderDetailContent::kInfoWidth);
  EXPECT_NE(content()->infoTab(), nullptr);
}

TEST_F(OrderDetailPageTest, TheContentFollowsALanguageSwitchBothWays) {
  TestPrefs prefs;
  LocaleProvider locale;
  open(52817, &locale);
  ASSERT_TRUE(waitForContent());
  // English comes first because the page starts in Vietnamese, so both steps are real changes.
  // Ending on Vietnamese also leaves the global locale as the other tests expect it.
  for (const auto& [code, labels] :
       {std::pair{"en", QStringList{"Collect money", "Temporary Receipt", "Receipt"}},
        std::pair{"vi", QStringList{"Thu tiền", "Phiếu tạm tính", "Hóa đơn"}}}) {
    SCOPED_TRACE(code);
    locale.setLocale(QString::fromLatin1(code));
    // content() is read anew in each poll and checked for null, since a rebuild may replace the
    // widget and a pointer taken earlier could be stale.
    ASSERT_TRUE(waitUntil([&] { return content() && content()->shownButtonLabels() == labels; }));
    EXPECT_EQ(content()->titleText(), QStringLiteral("Đơn hàng DH2612210042 - Bàn B12, B13 (6 khách)"));
  }
  // No request: the order shown is built again, not loaded again.
  EXPECT_EQ(rest.server.count("GET", kDetail), 1);
}

TEST_F(OrderDetailPageTest, ALoadFailureShowsItsMessage) {
  // The angle brackets are deliberate: shown as rich text they would be taken for a tag and vanish
  // from the message.
  rest.server.on("GET", kDetail, FakeReply::error(404, QStringLiteral("Không tìm thấy <đơn hàng>")));
  open();
  ASSERT_TRUE(waitUntil([&] { return page->bodyView() == page->failureView(); }));
  EXPECT_EQ(page->failureView()->text(), page->detailCubit()->state().message);
  EXPECT_TRUE(page->failureView()->text().contains(QStringLiteral("Không tìm thấy <đơn hàng>")));
  EXPECT_EQ(page->failureView()->textFormat(), Qt::PlainText);
  // After a failed first load there is no content, so code that uses content() has to allow for
  // null.
  EXPECT_EQ(page->content(), nullptr);
}

TEST_F(OrderDetailPageTest, OverlaysWhileAReceiptShippingOrCustomerLoads) {
  open();
  ASSERT_TRUE(waitForContent());
  LoadingOverlay* overlay = content()->overlay();
  EXPECT_FALSE(overlay->isLoading());

  // The two delays set the timeline: the receipt load ends at about 300 ms and the booking at
  // about 700 ms. Between them only the delivery is still running, and that is when its message
  // must appear.
  rest.server.on("GET", kOrder + "getReceiptDetail", FakeReply::error(500, QStringLiteral("x")).after(300));
  rest.server.on("POST", kOrder + "bookShip", FakeReply::ok(orderDetailFixture()).after(700));
  QTest::mouseClick(content()->button(OrderDetailContent::Action::receipt), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return overlay->isLoading(); }));
  EXPECT_EQ(overlay->message(), QStringLiteral("Đang tải thông tin receipt..."));
  // A delivery action meanwhile: the receipt load's message wins, then the delivery's shows.
  page->actionCubit()->bookShipping(52817, 2);
  EXPECT_EQ(overlay->message(), QStringLiteral("Đang tải thông tin receipt..."));
  ASSERT_TRUE(waitUntil([&] { return overlay->message() == QStringLiteral("Đang xử lý vận chuyển..."); }));
  EXPECT_TRUE(overlay->isLoading());
  // The receipt dialog opens whatever the outcome of the load.
  ReceiptDetailDialog* receipt = openDialog<ReceiptDetailDialog>(window.get());
  ASSERT_NE(receipt, nullptr);
  EXPECT_EQ(receipt->actionState().receiptStatus, BaseStatus::failure);
  ASSERT_TRUE(waitUntil([&] { return !overlay->isLoading(); }));
  // The dialog was opened while the booking was still running, so seeing its success here proves
  // that the dialog keeps listening and does not hold a snapshot.
  EXPECT_EQ(receipt->actionState().shippingStatus, BaseStatus::success);  // follows the action state
  receipt->reject();

  // The request is refused after 300 ms. The overlay has to go away on a failure as well as on a
  // success.
  rest.server.on("POST", "/fnb/v1/admin/customer",
                 FakeReply::error(422, QStringLiteral("Trùng số")).after(300));
  page->actionCubit()->createCustomer(QStringLiteral("Lan"), 2, QStringLiteral("Nguyễn"),
                                      QStringLiteral("0912"));
  ASSERT_TRUE(waitUntil([&] { return overlay->isLoading(); }));
  EXPECT_EQ(overlay->message(), QStringLiteral("Đang tạo khách hàng..."));
  ASSERT_TRUE(waitUntil([&] { return !overlay->isLoading(); }));
}

TEST_F(OrderDetailPageTest, AnOrderFromAnActionIsShownInPlaceAndNotAgainAfterAReload) {
  open();
  ASSERT_TRUE(waitForContent());
  // Kept to compare identity later: an update in place leaves the same widget, while a trip
  // through the loading page could bring a new one.
  OrderDetailContent* shown = content();

  QJsonObject paid = orderDetailFixture();
  paid["code"] = QStringLiteral("DH-PAID");
  rest.server.on("POST", kOrder + "collectMoney", FakeReply::ok(paid));
  runTask(page->actionCubit()->collectMoneyNew(52817, {}));
  ASSERT_TRUE(waitUntil([&] { return content()->titleText().contains("DH-PAID"); }));
  EXPECT_EQ(content(), shown);  // no loading page in between

  QJsonObject reloaded = orderDetailFixture();
  reloaded["code"] = QStringLiteral("DH-RELOADED");
  rest.server.on("GET", kDetail, FakeReply::ok(reloaded));
  runTask(page->detailCubit()->getOrderDetail(52817));
  ASSERT_TRUE(waitForContent());
  EXPECT_TRUE(content()->titleText().contains("DH-RELOADED"));

  // Later changes of the action state carry the paid order still: it stays away.
  rest.server.on("GET", kOrder + "getReceiptDetail", FakeReply::error(500, QStringLiteral("x")));
  runTask(page->actionCubit()->getReceiptDetail(52817));
  // This reply carries no order, yet the action ends in success. That is the critical case: a
  // success state that still holds DH-PAID from the earlier collection must not put it back over
  // the reloaded order.
  rest.server.on("POST", kOrder + "confirmReturnedProducts", FakeReply::ok(true));
  runTask(page->actionCubit()->confirmReturnedProducts({}, 52817));
  ASSERT_TRUE(page->actionCubit()->state().isSuccess());
  // The expected result is that nothing changes, so there is no condition to wait for. The short
  // pause gives a wrong late update the chance to show.
  QTest::qWait(20);
  EXPECT_TRUE(content()->titleText().contains("DH-RELOADED"));

  // A delivery booking brings its own order.
  QJsonObject booked = orderDetailFixture();
  booked["code"] = QStringLiteral("DH-BOOKED");
  rest.server.on("POST", kOrder + "bookShip", FakeReply::ok(booked));
  runTask(page->actionCubit()->bookShipping(52817, 2));
  ASSERT_TRUE(waitUntil([&] { return content()->titleText().contains("DH-BOOKED"); }));
}

TEST_F(OrderDetailPageTest, OfOverlappingActionsTheLastToFinishIsShown) {
  // Two codes mark which action's order is on screen once both have answered.
  QJsonObject byPayment = orderDetailFixture();
  byPayment["code"] = QStringLiteral("DH-PAYMENT");
  QJsonObject byInvoice = orderDetailFixture();
  byInvoice["code"] = QStringLiteral("DH-INVOICE");
  const QString paymentPath = kOrder + "updatePaymentMethod";
  const QString invoicePath = kOrder + "updateReturnedProduct";
  // The payment update is started first in both rows; only the order of the answers differs. With
  // false the invoice answers first and the payment last, so DH-PAYMENT is expected; with true it
  // is the other way round. Finishing last counts, not starting last.
  const struct {
    bool paymentAnswersFirst;
    const char* shown;
  } cases[] = {{false, "DH-PAYMENT"}, {true, "DH-INVOICE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    page.reset();
    toasts.reset();
    window.reset();
    rest.server.on("GET", kDetail, FakeReply::ok(orderDetailFixture()));
    open();
    ASSERT_TRUE(waitForContent());
    OrderDetailContent* shown = content();
    rest.server.on("POST", paymentPath, FakeReply::ok(byPayment));
    // This endpoint wraps its order in an "order" field, whereas the payment update returns the
    // order itself.
    rest.server.on("POST", invoicePath, FakeReply::ok(QJsonObject{{"order", byInvoice}}));
    rest.server.hold("POST", paymentPath);
    rest.server.hold("POST", invoicePath);
    QCoro::Task<void> payment = page->actionCubit()->updatePaymentMethod(52817, 2);
    QCoro::Task<void> invoice = page->actionCubit()->updateInvoiceInfo(1, std::nullopt, 52817);
    // Both requests must have reached the server before either is answered, or the actions would
    // run one after the other and not overlap.
    ASSERT_TRUE(waitUntil([&] {
      return rest.server.heldCount("POST", paymentPath) == 1 &&
             rest.server.heldCount("POST", invoicePath) == 1;
    }));
    // Releases one held reply and runs its task to the end before the next is released, which
    // fixes the finishing order without timers. The task is moved because a coroutine task has a
    // single owner.
    const auto answer = [&](const QString& path, QCoro::Task<void>& task) {
      rest.server.release("POST", path);
      runTask(std::move(task));
    };
    if (c.paymentAnswersFirst) {
      answer(paymentPath, payment);
      answer(invoicePath, invoice);
    } else {
      answer(invoicePath, invoice);
      answer(paymentPath, payment);
    }
    ASSERT_TRUE(page->actionCubit()->state().isSuccess());
    EXPECT_TRUE(content()->titleText().contains(QString::fromUtf8(c.shown)));
    EXPECT_EQ(content(), shown);  // in place, no loading page

    // After a reload, later action states still carry the last action's order: it stays away.
    QJsonObject reloaded = orderDetailFixture();
    reloaded["code"] = QStringLiteral("DH-RELOADED");
    rest.server.on("GET", kDetail, FakeReply::ok(reloaded));
    runTask(page->detailCubit()->getOrderDetail(52817));
    ASSERT_TRUE(waitForContent());
    rest.server.on("POST", kOrder + "confirmReturnedProducts", FakeReply::ok(true));
    // Tried in the opposite order from the test above: first a new success without an order, then
    // a receipt failure that leaves the success in place. Neither may bring the action's old order
    // back.
    runTask(page->actionCubit()->confirmReturnedProducts({}, 52817));
    rest.server.on("GET", kOrder + "getReceiptDetail", FakeReply::error(500, QStringLiteral("x")));
    runTask(page->actionCubit()->getReceiptDetail(52817));
    ASSERT_TRUE(page->actionCubit()->state().isSuccess());
    EXPECT_TRUE(content()->titleText().contains("DH-RELOADED"));
  }
}

TEST_F(OrderDetailPageTest, EachFailureIsToastedOnceAndACancelledShipmentIsNoError) {
  open();
  ASSERT_TRUE(waitForContent());
  rest.server.on("POST", kOrder + "updatePaymentMethod",
                 FakeReply::error(422, QStringLiteral("Không đổi được")));
  runTask(page->actionCubit()->updatePaymentMethod(52817, 2));
  ASSERT_EQ(errorToasts().size(), 1);
  EXPECT_TRUE(errorToasts().first().contains(QStringLiteral("Không đổi được")));

  // Other parts of the state change while status is still failure: no new toast.
  rest.server.on("GET", kOrder + "getReceiptDetail", FakeReply::error(500, QStringLiteral("x")));
  runTask(page->actionCubit()->getReceiptDetail(52817));
  rest.server.on("POST", kOrder + "cancelShip", FakeReply::ok(orderDetailFixture()));
  // The cancellation succeeds and changes the message while the overall status still says failure.
  // A page that toasted on each change of message would show this success as an error.
  runTask(page->actionCubit()->cancelShipping(QStringLiteral("C1"), std::nullopt, QStringLiteral("AHM-1")));
  EXPECT_EQ(page->actionCubit()->state().message, QStringLiteral("Hủy vận chuyển thành công"));
  EXPECT_EQ(errorToasts().size(), 1);

  // A delivery failure: the page's toast carries the message (the shipping panel has one of its own).
  rest.server.on("POST", kOrder + "bookShip", FakeReply::error(500, QStringLiteral("Đối tác bận")));
  runTask(page->actionCubit()->bookShipping(52817, 2));
  const QString message = page->actionCubit()->state().message;
  EXPECT_TRUE(message.contains(QStringLiteral("Đối tác bận")));
  // The exact number depends on whether the shipping panel shows its own toast, so it is taken as
  // a baseline; the later state change must not raise it.
  const qsizetype shown = errorToasts().count(message);
  EXPECT_GE(shown, 1);
  runTask(page->actionCubit()->getReceiptDetail(52817));
  EXPECT_EQ(errorToasts().count(message), shown);
}

TEST_F(OrderDetailPageTest, CollectMoneyAsksForTheRemainingAmount) {
  open();
  ASSERT_TRUE(waitForContent());
  QTest::mouseClick(content()->button(OrderDetailContent::Action::collectMoney), Qt::LeftButton);
  CollectMoneyDialog* dialog = openDialog<CollectMoneyDialog>(window.get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->orderId(), 52817);
  // 1,245,000 minus the deposit of 200,000 and payments of 1,050,000 gives -5,000; the dialog
  // receives it without clamping.
  EXPECT_DOUBLE_EQ(dialog->amount(), -5000);
  EXPECT_EQ(dialog->customerId(), 8812);
  EXPECT_FALSE(dialog->isDebtCollection());
  EXPECT_FALSE(dialog->debtReceiptId());
  // Sharing the page's action cubit is what lets a collection made in the dialog update the order
  // behind it.
  EXPECT_EQ(dialog->actionCubit(), page->actionCubit());
  // A click outside must not close a collection under way, while the temporary bill below, which
  // only shows the order, may be dismissed like that.
  EXPECT_FALSE(dialog->dismissOnOutsideTap());
  dialog->reject();

  QTest::mouseClick(content()->button(OrderDetailContent::Action::temporaryBill), Qt::LeftButton);
  TemporaryReceiptDialog* bill = openDialog<TemporaryReceiptDialog>(window.get());
  ASSERT_NE(bill, nullptr);
  EXPECT_EQ(bill->order().id, 52817);
  EXPECT_TRUE(bill->dismissOnOutsideTap());
  bill->reject();
}

TEST_F(OrderDetailPageTest, ATransferReloadsTheOrder) {
  // The fixture order as it stands does not offer a transfer; type 3, status 2 without a receipt
  // does.
  rest.server.on("GET", kDetail, FakeReply::ok(orderJson(3, 2, false)));
  open();
  ASSERT_TRUE(waitForContent());
  ASSERT_EQ(rest.server.count("GET", kDetail), 1);
  QTest::mouseClick(content()->button(OrderDetailContent::Action::transfer), Qt::LeftButton);
  TransferOrderDetailDialog* dialog = openDialog<TransferOrderDetailDialog>(window.get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->dismissOnOutsideTap());
  // Accepting stands in for a completed transfer: the page goes by the dialog's result, so no
  // transfer request is needed to trigger the second load.
  dialog->accept();
  ASSERT_TRUE(waitUntil([&] { return rest.server.count("GET", kDetail) == 2; }));
  ASSERT_TRUE(waitForContent());

  // Closed without a transfer: no reload.
  QTest::mouseClick(content()->button(OrderDetailContent::Action::transfer), Qt::LeftButton);
  dialog = openDialog<TransferOrderDetailDialog>(window.get());
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  // Leaves time for an unwanted request to arrive before the count is compared.
  QTest::qWait(50);
  EXPECT_EQ(rest.server.count("GET", kDetail), 2);
}

TEST_F(OrderDetailPageTest, HoldersCloseWithThePage) {
  open();
  ASSERT_TRUE(waitForContent());
  // The cubits may be deleted together with the page, hence QPointer. The flags are read right
  // after the reset, so closing has to happen during the page's destruction and not later.
  QPointer<OrderDetailCubit> detail = page->detailCubit();
  QPointer<OrderActionCubit> action = page->actionCubit();
  bool detailClosed = false;
  bool actionClosed = false;
  QObject::connect(detail, &CubitBase::closed, [&] { detailClosed = true; });
  QObject::connect(action, &CubitBase::closed, [&] { actionClosed = true; });
  page.reset();
  EXPECT_TRUE(detailClosed);
  EXPECT_TRUE(actionClosed);
}

TEST_F(OrderDetailPageTest, RegistersForRealtimeReloadsWhileShown) {
  open();
  ASSERT_TRUE(waitForContent());
  // The connector finds the holder by order id, and it must be the page's own cubit for an event
  // to reach the screen.
  ASSERT_EQ(realtime.orderDetailCubit(52817), page->detailCubit());

  // An event about the order reloads it through the registered holder.
  QJsonObject changed = orderDetailFixture();
  changed["code"] = QStringLiteral("DH-EVENT");
  // The delay keeps the loading page up long enough to be seen during the event's reload.
  rest.server.on("GET", kDetail, FakeReply::ok(changed).after(100));
  realtime.orderDetailCubit(52817)->refreshOrderDetail();
  ASSERT_TRUE(waitUntil([&] { return page->bodyView() == page->findChild<LoadingPage*>(); }));
  ASSERT_TRUE(waitForContent());
  EXPECT_TRUE(content()->titleText().contains(QStringLiteral("DH-EVENT")));

  // Notifications of this order and of others change nothing on screen.
  realtime.notification(PusherNotification{PusherEventType::orderWasPaid, QStringLiteral("Đã thanh toán"),
                                           NotificationType::success, 52817,
                                           QVariantMap{{QStringLiteral("shouldCloseModal"), true}}});
  realtime.notification(PusherNotification{
      PusherEventType::newOrder, QStringLiteral("Đơn mới"), NotificationType::info, 1, {}});
  EXPECT_EQ(page->bodyView(), content());

  page.reset();
  // Destroying the page must withdraw the registration, or an event would reach a cubit that is
  // gone.
  EXPECT_EQ(realtime.orderDetailCubit(52817), nullptr);
}

TEST_F(OrderDetailPageTest, WorksWithoutTheRealtimeService) {
  // Starts over with only the two factories, so the locator has no connector to offer. The page
  // must load all the same and skip the registration.
  sl.reset();
  sl.registerFactory<OrderDetailCubit>([this] { return new OrderDetailCubit(&rest.repository); });
  sl.registerFactory<OrderActionCubit>([this] { return new OrderActionCubit(&rest.repository); });
  open();
  ASSERT_TRUE(waitForContent());
  EXPECT_EQ(realtime.orderDetailCubit(52817), nullptr);
}

// The picker applies its choice without waiting and closes. "Thu tiền" opened
// while that update still runs takes neither its success nor its failure for
// the outcome of a collection.
TEST_F(OrderDetailPageTest, TheCollectDialogTakesNoOtherActionsOutcomeForItsOwn) {
  const struct {
    const char* name;
    FakeReply update;
  } cases[] = {
      {"the update succeeds", FakeReply::ok(unpaidTakeAway("DH-CHUYEN-KHOAN"))},
      {"the update fails", FakeReply::error(422, QStringLiteral("Không đổi được phương thức"))},
  };
  const QString update = kOrder + "updatePaymentMethod";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    page.reset();
    toasts.reset();
    window.reset();
    // Counts are compared per case, so requests of the previous round must not be included.
    rest.server.clearRequests();
    rest.server.on("GET", kDetail, FakeReply::ok(unpaidTakeAway()));
    rest.server.on("GET", kOrder + "getPaymentMethods", FakeReply::ok(paymentMethods()));
    rest.server.on("POST", update, c.update);
    // Holding the reply keeps the payment update running for as long as the test needs, which
    // opens the window in which a second dialog can meet its outcome.
    rest.server.hold("POST", update);
    open();
    ASSERT_TRUE(waitForContent());

    content()->infoTab()->paymentInfo()->updateButton()->click();
    // The picker closes on its own after a choice and may be deleted then; QPointer turns null
    // instead of dangling.
    QPointer<PaymentMethodPickerDialog> picker = openDialog<PaymentMethodPickerDialog>(window.get());
    ASSERT_TRUE(picker);
    picker->setApplyDelay(std::chrono::milliseconds(0));
    picker->choose(paymentTypes.at(1));
    ASSERT_TRUE(waitUntil([&] { return rest.server.heldCount("POST", update) == 1; }));
    EXPECT_TRUE(!picker || !picker->isVisible());  // closed at once, the update still running

    QPointer<CollectMoneyDialog> dialog = openCollect();
    ASSERT_TRUE(dialog);
    ASSERT_FALSE(dialog->paymentRows().isEmpty());
    rest.server.release("POST", update);
    ASSERT_TRUE(waitUntil([&] { return !page->actionCubit()->state().isLoading(); }));
    // Handlers still queued after the state change get their turn first; otherwise the checks
    // below could pass merely because nothing had reacted yet.
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_FALSE(dialog->isSubmitting());
    EXPECT_FALSE(toastTitles().contains(QStringLiteral("Thu tiền thành công")));
    EXPECT_FALSE(toastTitles().contains(QStringLiteral("Lỗi thu tiền")));
    EXPECT_EQ(rest.server.count("POST", kOrder + "collectMoney"), 0);

    // Its own collection still ends it.
    rest.server.on("POST", kOrder + "collectMoney", FakeReply::ok(unpaidTakeAway("DH-DA-THU")));
    confirm(dialog);
    ASSERT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
    EXPECT_EQ(rest.server.count("POST", kOrder + "collectMoney"), 1);
    EXPECT_TRUE(toastTitles().contains(QStringLiteral("Thu tiền thành công")));
    EXPECT_TRUE(content()->titleText().contains(QStringLiteral("DH-DA-THU")));
  }
}

// The debt is recorded, but neither read-back of the order works: the dialog
// says so and closes, and the page reloads the order (its failure view when
// that fails too).
TEST_F(OrderDetailPageTest, ARecordedDebtWhoseOrderCannotBeReadBackClosesAndReloads) {
  const FakeReply unreadable = FakeReply::error(500, QStringLiteral("Không đọc được đơn"));
  const struct {
    const char* name;
    FakeReply reload;
    bool shown;
  } cases[] = {
      {"the reload brings the order", FakeReply::ok(unpaidTakeAway("DH-CONG-NO")), true},
      {"the reload fails", FakeReply::error(503, QStringLiteral("Máy chủ bận")), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    page.reset();
    toasts.reset();
    window.reset();
    rest.server.clearRequests();
    rest.server.on("GET", kOrder + "getPaymentMethods", FakeReply::ok(paymentMethods()));
    rest.server.on("POST", kOrder + "debtMoney", FakeReply::ok());
    // Four answers in order: the first load, two read-backs after the debt that both fail, and the
    // page's own reload, which differs per case. That is 1 + 2 + 1 = 4 requests, the count awaited
    // below.
    rest.server.onSequence("GET", kDetail,
                           {FakeReply::ok(unpaidTakeAway()), unreadable, unreadable, c.reload});
    open();
    ASSERT_TRUE(waitForContent());
    CollectMoneyDialog* dialog = openCollect();
    ASSERT_NE(dialog, nullptr);
    // The debt choice appears once no payment row is left, so the row is removed before the box is
    // looked for.
    QTest::mouseClick(dialog->paymentRows().first()->removeButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->debtBox()->isVisible());
    QTest::mouseClick(dialog->debtBox(), Qt::LeftButton);
    confirm(dialog);

    ASSERT_TRUE(waitUntil([&] { return rest.server.count("GET", kDetail) == 4; }));
    EXPECT_EQ(rest.server.count("POST", kOrder + "debtMoney"), 1);
    // The debt counts as created although its order could not be read: one POST and one success
    // toast, with no repeat caused by the failed reads.
    EXPECT_EQ(toastTitles().count(QStringLiteral("Tạo công nợ thành công")), 1);
    if (c.shown) {
      ASSERT_TRUE(waitForContent());
      EXPECT_TRUE(content()->titleText().contains(QStringLiteral("DH-CONG-NO")));
    } else {
      ASSERT_TRUE(waitUntil([&] { return page->bodyView() == page->failureView(); }));
      EXPECT_TRUE(page->failureView()->text().contains(QStringLiteral("Máy chủ bận")));
    }
  }
}
