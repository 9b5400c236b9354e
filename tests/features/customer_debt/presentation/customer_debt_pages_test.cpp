/*
 * Drives the customer debt list and detail pages with simulated clicks and keys against a fake
 * back office, then checks the requests sent and the contents of the grids. The base fixture keeps
 * one list holder and one detail holder in its stack. Pages and routers are built on those same
 * holders, so a test can wait on their state and compare request counts. A second fixture adds a
 * small in-memory back office whose totals shrink as receipts are paid, so that going back from
 * the detail page can be checked against fresh figures. Replies have to be registered before a
 * page or router opens, because opening starts a load.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/presentation/pages/error_page.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/inputs/kimo_search_field.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/providers/printer_provider.h"
#include "core/routes/app_router.h"
#include "core/services/printer_service.h"
#include "core/storage/shared_prefs.h"
#include "core/theme/app_theme.h"
#include "di/service_locator.h"
#include "features/customer_debt/presentation/pages/customer_debt_detail_page.h"
#include "features/customer_debt/presentation/pages/customer_debt_list_page.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/dialogs/collect_money_dialog.h"
#include "support/async_test.h"
#include "support/customer_debt_stack.h"
#include "support/order_detail_fixture.h"
#include "support/recording_print_spooler.h"
#include "support/state_recorder.h"
#include "support/test_prefs.h"

namespace {

using customer_debt::DebtReceiptEntity;
using Stack = CustomerDebtStack;

const QString kMethods = QStringLiteral("/fnb/v1/admin/order/getPaymentMethods");
const QString kPayDebt = QStringLiteral("/fnb/v1/admin/order/collectMoneyForDebt");
const QString kOrderDetail = QStringLiteral("/fnb/v1/admin/order/getOrderList");
// Serves both as the spooler's known printer and as the default_printer preference, and the
// collection test compares the printed job with it, so the three must stay the same text.
const QString kPrinter = QStringLiteral("Quầy thu ngân");

// The session holder with a state set by the test.
class SessionCubit : public AuthCubit {
 public:
  SessionCubit() : AuthCubit(nullptr) {}
  // Copies the current state and replaces its token and profile before emitting. Calling it again
  // swaps the permissions while pages are open, which is how a test grants the collect permission
  // halfway through.
  void signIn(QStringList permissions) {
    Profile profile;
    profile.name = QStringLiteral("Nguyễn Minh Anh");
    profile.restaurantList = {{12, QStringLiteral("Kimo Phở - Nguyễn Huệ")}};
    profile.permission = permissions;
    AuthState next = state();
    next.token = QStringLiteral("token");
    next.profile = profile;
    emit(next);
  }
};

// The two lists differ in the collect_debt permission alone, so a difference in the buttons
// between the two users comes from that permission.
const QStringList kViewOnly{QStringLiteral("staff.customer.debt.view")};
const QStringList kCollector{QStringLiteral("staff.customer.debt.view"),
                             QStringLiteral("staff.customer.debt.collect_debt")};

class CustomerDebtPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The locator is shared by the whole process, so it is emptied before this test's
    // registrations go in.
    sl.reset();
    // The factory captures the fixture and hands out cubits that point at its repository. Such a
    // cubit must not outlive the fixture, so TearDown destroys the pages and empties the locator.
    sl.registerFactory<OrderActionCubit>([this] { return new OrderActionCubit(&stack.rest.repository); });
    spooler->printers = {kPrinter};
    sl.registerInstance<PrinterService>(&printerService);
    window = std::make_unique<QWidget>();
    window->resize(1280, 800);
    overlay = std::make_unique<ToastOverlay>(window.get());
    window->show();
  }
  // Router and pages go first, while the holders they point at still exist. The detail page and
  // the overlay take the window in their constructors, and a QWidget deletes its children, so
  // destroying the window first could leave their unique_ptrs pointing at freed memory.
  void TearDown() override {
    router.reset();
    detailPage.reset();
    listPage.reset();
    overlay.reset();
    window.reset();
    // Runs pending deleteLater calls now, while the fixture's members are still alive. Left in the
    // queue, those destructors could run after the stack and the session are gone, or during the
    // next test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sl.reset();
  }

  // Fills the scope with pointers to the fixture's own members, so the routed pages and the test's
  // wait helpers look at the same holders. Whatever takes this scope must be gone before the
  // fixture is.
  AppScope scope() {
    AppScope s;
    s.auth = &session;
    s.customerDebtList = &stack.list;
    s.customerDebtDetail = &stack.detail;
    s.printers = &printers;
    return s;
  }
  CustomerDebtListPage* openList() {
    listPage = std::make_unique<CustomerDebtListPage>(nullptr, &stack.list, true);
    listPage->resize(1200, 760);
    listPage->show();
    return listPage.get();
  }
  CustomerDebtDetailPage* openDetail(qint64 id, const QString& name) {
    // Destroys the old page before the new one is built. The assignment below would do it in the
    // other order, and for a moment two pages would be listening to the same detail holder.
    detailPage.reset();
    detailPage = std::make_unique<CustomerDebtDetailPage>(id, name, nullptr, scope(), window.get());
    detailPage->resize(1200, 760);
    detailPage->show();
    return detailPage.get();
  }
  qsizetype listRequests() const { return stack.rest.server.count("GET", Stack::listPath); }
  qsizetype detailRequests() const { return stack.rest.server.count("GET", Stack::detailPath); }
  // Needs at least one recorded list request, because the result of lastRequest is dereferenced
  // unchecked. An absent parameter gives nullopt, which differs from a blank one: a search for
  // three spaces gives "   ".
  std::optional<QString> lastKeyword() const {
    return stack.rest.server.lastRequest("GET", Stack::listPath)->queryValue("keyword");
  }
  // Waits for the request and for the holder to settle on it.
  bool waitForLists(qsizetype count) {
    // A request is counted before its reply has been handled, so the count alone could be reached
    // while the old rows are still shown. The test is >=, so surplus requests pass here; callers
    // that care compare listRequests() for equality afterwards.
    return waitUntil([&] { return listRequests() >= count && !stack.list.state().isLoading(); });
  }
  bool waitForDetails(qsizetype count) {
    return waitUntil([&] { return detailRequests() >= count && !stack.detail.state().isLoading(); });
  }

  static grid::CellContent cell(grid::DataGrid* grid, int row, int column) {
    return grid->model()->content(grid->model()->index(row, column));
  }
  // Reads the first columns of a row from the model. Callers pass one less than the column count
  // to leave out the last column, which holds buttons: 4 of 5 on the list, 5 of 6 on the detail
  // page.
  static QStringList rowTexts(grid::DataGrid* grid, int row, int columns) {
    QStringList texts;
    for (int c = 0; c < columns; ++c) texts.append(cell(grid, row, c).text);
    return texts;
  }
  static QStringList headers(grid::DataGrid* grid) {
    QStringList labels;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      labels.append(grid->model()->headerData(c, Qt::Horizontal).toString());
    return labels;
  }
  static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Replaces whatever the field holds and presses Return. With an empty text the field is just
  // cleared and submitted, which is how a test ends a search.
  static void submit(KimoSearchField* field, const QString& text) {
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    field->lineEdit()->insert(text);  // as typed (keyClicks takes ASCII only)
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
  }

  // Members are destroyed in reverse order, so the stack and the session, declared first, outlive
  // the pages and the router that point at them.
  Stack stack;
  SessionCubit session;
  PrinterProvider printers;
  // Shared with the printer service, so the test can read the printed jobs through its own
  // pointer. It must be declared before printerService, whose initializer copies it.
  std::shared_ptr<RecordingPrintSpooler> spooler = std::make_shared<RecordingPrintSpooler>();
  // The clock is a lambda returning a constant, so anything the service derives from the time is
  // the same on each run.
  WindowsPrinterService printerService{spooler, [] { return qint64(1766300000123); }};
  std::unique_ptr<QWidget> window;
  std::unique_ptr<ToastOverlay> overlay;
  std::unique_ptr<CustomerDebtListPage> listPage;
  std::unique_ptr<CustomerDebtDetailPage> detailPage;
  std::unique_ptr<AppRouter> router;
};

// The amounts come as a whole number, a string with separators and a fraction, to cover the forms
// the list has to show. The third name contains &, + and #, which would break a route's query
// string if they were not encoded.
QJsonArray threeCustomers() {
  return {Stack::customer(41, QStringLiteral("Nguyễn Thị Lan"), 1250000),
          Stack::customer(42, QStringLiteral("Trần Văn Bình"), "2,480,500", false),
          Stack::customer(43, QStringLiteral("Lê & Bảo+1 #2"), 99999.6)};
}

}  // namespace

TEST_F(CustomerDebtPagesTest, TheListLoadsTheFirstPageAndShowsItsGrid) {
  stack.rest.server.on("GET", Stack::listPath, FakeReply::ok(threeCustomers()));
  CustomerDebtListPage* page = openList();
  ASSERT_TRUE(waitForLists(1));
  const RecordedRequest request = *stack.rest.server.lastRequest("GET", Stack::listPath);
  // Compares the complete query, so a keyword parameter sent on the first load, even an empty one,
  // would fail here.
  EXPECT_EQ(request.query, (QList<QPair<QString, QString>>{{"limit", "50"}, {"page", "0"}}));
  EXPECT_EQ(page->view(), CustomerDebtListPage::View::grid);

  grid::DataGrid* grid = page->grid();
  EXPECT_EQ(headers(grid), (QStringList{"STT", "Mã KH", "Tên khách hàng", "Tổng công nợ", "Thao tác"}));
  ASSERT_EQ(grid->model()->rowCount(), 3);
  EXPECT_EQ(rowTexts(grid, 0, 4), (QStringList{"1", "0900000041", "Nguyễn Thị Lan", "1,250,000"}));
  EXPECT_EQ(rowTexts(grid, 1, 4), (QStringList{"2", "0900000042", "Trần Văn Bình", "2,480,500"}));
  // 99999.6 is rounded to the nearest whole amount; cutting off the fraction would show 99,999.
  EXPECT_EQ(cell(grid, 2, 3).text, "100,000");
  const grid::CellContent total = cell(grid, 0, 3);
  EXPECT_EQ(total.color, KimoColors::danger);
  EXPECT_EQ(total.weight, 600);
  EXPECT_TRUE(total.alignment & Qt::AlignRight);
  EXPECT_TRUE(cell(grid, 0, 2).elide);
  // The name column may be cut short, so its full text is available as a tooltip. The total is not
  // elided and has none.
  EXPECT_EQ(grid->model()->index(0, 2).data(Qt::ToolTipRole).toString(), "Nguyễn Thị Lan");
  EXPECT_FALSE(grid->model()->index(0, 3).data(Qt::ToolTipRole).isValid());
  // "Xem" in every row, the non-collectable customer's included.
  ASSERT_EQ(page->viewButtons().size(), 3);
  for (KimoButton* button : page->viewButtons()) {
    EXPECT_EQ(button->label(), "Xem");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isVisible());
  }
  EXPECT_EQ(grid->columnWidth(0), 80);
  EXPECT_EQ(grid->columnWidth(1), 160);
  EXPECT_EQ(grid->columnWidth(3), 200);
}

TEST_F(CustomerDebtPagesTest, SearchSendsTheFoldedKeywordOnEnterOnlyAndRefreshKeepsIt) {
  stack.rest.server.on("GET", Stack::listPath, FakeReply::ok(threeCustomers()));
  CustomerDebtListPage* page = openList();
  ASSERT_TRUE(waitForLists(1));

  page->searchField()->lineEdit()->insert(QStringLiteral("Nguyễn"));
  QApplication::processEvents();
  EXPECT_EQ(listRequests(), 1);  // typing alone asks nothing

  // The steps run in order on one page and build on each other: a refresh must resend what the
  // last submitted search sent. "Nguyễn Thị LAN" goes out as "nguyen thi lan", spaces go out
  // untrimmed, and an emptied field sends no keyword parameter at all.
  const struct {
    const char* step;
    std::function<void()> act;
    std::optional<QString> sent;
  } steps[] = {
      {"enter", [&] { submit(page->searchField(), QStringLiteral("Nguyễn Thị LAN")); }, "nguyen thi lan"},
      {"refresh", [&] { click(page->refreshButton()); }, "nguyen thi lan"},
      {"spaces", [&] { submit(page->searchField(), QStringLiteral("   ")); }, "   "},
      {"emptied", [&] { submit(page->searchField(), QString()); }, std::nullopt},
      {"refresh again", [&] { click(page->refreshButton()); }, std::nullopt},
  };
  qsizetype expected = 1;
  for (const auto& s : steps) {
    s.act();
    ++expected;
    ASSERT_TRUE(waitForLists(expected)) << s.step;
    // The wait above also accepts a higher count, so this equality is what catches a step that
    // sends two requests.
    EXPECT_EQ(listRequests(), expected) << s.step;
    EXPECT_EQ(lastKeyword(), s.sent) << s.step;
  }

  // A page opened again loads the whole list, and its refresh keeps it whole.
  submit(page->searchField(), QStringLiteral("Lan"));
  ASSERT_TRUE(waitForLists(++expected));
  // The list holder lives in the stack and survives the page. The fresh page therefore has to load
  // without the earlier search, and the refresh after it must not bring "lan" back.
  listPage.reset();
  page = openList();
  EXPECT_TRUE(page->searchField()->text().isEmpty());
  ASSERT_TRUE(waitForLists(++expected));
  EXPECT_EQ(lastKeyword(), std::nullopt);
  click(page->refreshButton());
  ASSERT_TRUE(waitForLists(++expected));
  EXPECT_EQ(lastKeyword(), std::nullopt);
}

TEST_F(CustomerDebtPagesTest, AFailedLoadShowsTheErrorPageAndItsRetryKeepsTheKeyword) {
  stack.rest.server.on("GET", Stack::listPath, FakeReply::ok(QJsonArray{}));
  CustomerDebtListPage* page = openList();
  ASSERT_TRUE(waitForLists(1));
  EXPECT_EQ(page->view(), CustomerDebtListPage::View::grid);  // an empty grid, not an error
  EXPECT_EQ(page->grid()->model()->rowCount(), 0);

  // Takes the place of the empty reply registered above, so the next load fails while the page
  // stays open.
  stack.rest.server.on("GET", Stack::listPath, FakeReply::error(500, QStringLiteral("Máy chủ bận")));
  submit(page->searchField(), QStringLiteral("Bình"));
  ASSERT_TRUE(waitForLists(2));
  EXPECT_EQ(page->view(), CustomerDebtListPage::View::failure);
  // The page shows a general text, while the holder's message carries the server's reason behind
  // its own prefix. The two are checked separately because they are meant to differ.
  EXPECT_EQ(page->errorPage()->messageView()->text(), QStringLiteral("Có lỗi xảy ra, vui lòng thử lại sau"));
  EXPECT_EQ(stack.list.state().message, QStringLiteral("Không thể tải danh sách công nợ: Máy chủ bận"));

  stack.rest.server.on("GET", Stack::listPath, FakeReply::ok(threeCustomers()));
  click(page->errorPage()->retryButton());
  ASSERT_TRUE(waitForLists(3));
  // The retry repeats the failed search, "Bình" folded to "binh", and does not fall back to the
  // whole list.
  EXPECT_EQ(lastKeyword(), "binh");
  EXPECT_EQ(page->view(), CustomerDebtListPage::View::grid);
  EXPECT_EQ(page->grid()->model()->rowCount(), 3);
}

TEST_F(CustomerDebtPagesTest, XemOpensTheRowsCustomerThroughTheRouterAndBackReturns) {
  // The search reorders the list; "Xem" follows the rows shown.
  stack.rest.server.onRequest("GET", Stack::listPath, [](const RecordedRequest& request) {
    QJsonArray rows = threeCustomers();
    // A search answers with customers 43 and 41, in that order. The first button must then open
    // 43; one still tied to the first load's rows would open 41.
    if (request.queryValue("keyword")) rows = QJsonArray{rows[2], rows[0]};
    return FakeReply::ok(rows);
  });
  stack.rest.server.on("GET", Stack::detailPath, FakeReply::ok(QJsonArray{Stack::receipt(43, 1, 99999.6)}));
  session.signIn(kViewOnly);
  router = std::make_unique<AppRouter>(true, scope());
  // The router's view is placed in the shown window so that its widgets are visible and can take
  // clicks and keys. The layout belongs to the window and goes with it.
  auto* host = new QVBoxLayout(window.get());
  host->addWidget(router->view());
  router->go(QStringLiteral("/customer-debt"));
  auto* list = qobject_cast<CustomerDebtListPage*>(router->currentPage());
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitForLists(1));
  submit(list->searchField(), QStringLiteral("l"));
  ASSERT_TRUE(waitForLists(2));
  ASSERT_EQ(list->viewButtons().size(), 2);

  click(list->viewButtons().at(0));
  ASSERT_TRUE(waitUntil([&] { return router->currentPath() == "/customer-debt/detail"; }));
  const RouteState* state = router->currentState();
  EXPECT_EQ(state->queryValue("customerId"), "43");
  // The name travels in the route's query and must come back whole. Without encoding, the & would
  // end the value after "Lê ".
  EXPECT_EQ(state->queryValue("customerName"), QStringLiteral("Lê & Bảo+1 #2"));
  auto* detail = qobject_cast<CustomerDebtDetailPage*>(router->currentPage());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->titleView()->text(), QStringLiteral("Công nợ Lê & Bảo+1 #2"));
  ASSERT_TRUE(waitForDetails(1));
  EXPECT_EQ(stack.rest.server.lastRequest("GET", Stack::detailPath)->queryValue("customer_id"), "43");

  click(detail->backButton());
  ASSERT_TRUE(waitUntil([&] { return router->currentPath() == "/customer-debt"; }));
  EXPECT_EQ(router->currentPage(), list);  // the same page, unchanged
  EXPECT_EQ(listRequests(), 2);
}

TEST_F(CustomerDebtPagesTest, TheDetailRouteReadsItsQuery) {
  stack.rest.server.on("GET", Stack::detailPath, FakeReply::ok(QJsonArray{}));
  session.signIn(kViewOnly);
  router = std::make_unique<AppRouter>(true, scope());
  // A route without customerId yields a plain text page instead of a detail page, even though a
  // name is given.
  router->go(QStringLiteral("/customer-debt/detail?customerName=An"));
  EXPECT_EQ(qobject_cast<CustomerDebtDetailPage*>(router->currentPage()), nullptr);
  auto* missing = qobject_cast<KimoText*>(router->currentPage());
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->text(), "Missing customer ID");

  router->go(QStringLiteral("/customer-debt/detail?customerId=7"));
  auto* detail = qobject_cast<CustomerDebtDetailPage*>(router->currentPage());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->customerId(), 7);
  // With an id but no name, the title falls back to a general word for the customer.
  EXPECT_EQ(detail->titleView()->text(), QStringLiteral("Công nợ Khách hàng"));
  ASSERT_TRUE(waitForDetails(1));
  EXPECT_EQ(detail->view(), CustomerDebtDetailPage::View::empty);
  EXPECT_EQ(detail->emptyText()->text(), QStringLiteral("Không có hóa đơn công nợ"));
}

TEST_F(CustomerDebtPagesTest, TheReceiptsGridAndTheCollectButtonFollowThePermission) {
  // The first receipt can be collected. The second cannot, and it has an empty creation date,
  // which must show as an empty cell.
  stack.rest.server.on("GET", Stack::detailPath,
                       FakeReply::ok(QJsonArray{Stack::receipt(5, 1, 485000, true),
                                                Stack::receipt(5, 2, 1250000, false, QString())}));
  const struct {
    const char* who;
    QStringList permissions;
    QList<bool> enabled;  // one per button; no buttons without the permission
  } cases[] = {
      {"collector", kCollector, {true, false}},
      {"viewer", kViewOnly, {}},
  };
  for (const auto& c : cases) {
    session.signIn(c.permissions);
    CustomerDebtDetailPage* page = openDetail(5, QStringLiteral("Phạm Thu"));
    ASSERT_TRUE(waitUntil([&] { return page->view() == CustomerDebtDetailPage::View::grid; })) << c.who;
    grid::DataGrid* grid = page->grid();
    EXPECT_EQ(headers(grid), (QStringList{"STT", "Mã HĐ", "Nhà hàng", "Ngày tạo HĐ", "Số tiền", "Thao tác"}));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(rowTexts(grid, 0, 5),
              (QStringList{"1", "HD5-1", QStringLiteral("Kimo Phở - Nguyễn Huệ"), "05/03/2024", "485,000"}));
    EXPECT_EQ(rowTexts(grid, 1, 5),
              (QStringList{"2", "HD5-2", QStringLiteral("Kimo Phở - Nguyễn Huệ"), "", "1,250,000"}));
    EXPECT_TRUE(cell(grid, 0, 1).underline);
    EXPECT_EQ(cell(grid, 0, 4).color, KimoColors::danger);
    QList<bool> enabled;
    for (KimoButton* button : page->collectButtons()) {
      EXPECT_EQ(button->label(), "Thu") << c.who;
      EXPECT_TRUE(button->isVisible()) << c.who;
      enabled.append(button->isEnabled());
    }
    // Comparing the whole list separates two outcomes: a collector gets a disabled button on the
    // second receipt, whereas a viewer gets no buttons, so the list is empty rather than full of
    // false.
    EXPECT_EQ(enabled, c.enabled) << c.who;
  }

  // The cell follows the profile: granted while the page is open, the buttons appear.
  CustomerDebtDetailPage* page = detailPage.get();
  ASSERT_TRUE(page->collectButtons().isEmpty());
  session.signIn(kCollector);
  EXPECT_EQ(page->collectButtons().size(), 2);
  // The two requests are the loads of the two pages opened in the loop.
  EXPECT_EQ(detailRequests(), 2);  // a profile change reloads nothing
}

TEST_F(CustomerDebtPagesTest, ACollectionPrintsClosesAndReloadsTheReceiptsExactlyOnce) {
  SharedPrefs::setString(QStringLiteral("default_printer"), kPrinter);
  stack.rest.server.on("GET", kMethods,
                       FakeReply::ok(QJsonArray{QJsonObject{{"id", 1}, {"type", 1}, {"name", "Tiền mặt"}}}));
  stack.rest.server.on("GET", kOrderDetail, FakeReply::ok(orderDetailFixture()));
  stack.rest.server.on("POST", kPayDebt,
                       FakeReply::ok(QJsonObject{{"id", 501}, {"code", "HD5-1"}, {"total_amount", 485000}}));
  // The first load returns both receipts and the reload after payment returns the unpaid one, so
  // the grid dropping to one row proves that the second reply was shown.
  stack.rest.server.onSequence(
      "GET", Stack::detailPath,
      {FakeReply::ok(QJsonArray{Stack::receipt(5, 1, 485000), Stack::receipt(5, 2, 99000)}),
       FakeReply::ok(QJsonArray{Stack::receipt(5, 2, 99000)})});
  session.signIn(kCollector);
  CustomerDebtDetailPage* page = openDetail(5, QStringLiteral("Phạm Thu"));
  ASSERT_TRUE(waitUntil([&] { return page->view() == CustomerDebtDetailPage::View::grid; }));

  // Closing the dialog without paying reloads nothing.
  click(page->collectButtons().at(1));
  // A QPointer turns null when the dialog is destroyed, which is how the test notices that it has
  // closed. A raw pointer would be left dangling.
  QPointer<CollectMoneyDialog> dialog = page->collectDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !dialog->model().isLoadingMethods(); }));
  click(dialog->cancelButton());
  ASSERT_TRUE(waitUntil([&] { return dialog.isNull(); }));
  EXPECT_EQ(detailRequests(), 1);

  click(page->collectButtons().at(0));
  dialog = page->collectDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isDebtCollection());
  EXPECT_EQ(dialog->orderId(), 53301);  // the receipt's order
  EXPECT_EQ(dialog->amount(), 485000);
  EXPECT_EQ(dialog->debtReceiptId(), 501);
  EXPECT_EQ(dialog->customerId(), std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return !dialog->model().isLoadingMethods(); }));
  click(dialog->confirmButton());
  // Payment takes two clicks: the first button asks for confirmation on an overlay, and the
  // overlay's own button sends the request.
  click(dialog->overlayConfirmButton());

  // The request count rises before the reply is handled, so the holder's success is awaited as
  // well; otherwise the row checks below could read the old grid.
  ASSERT_TRUE(waitUntil(
      [&] { return dialog.isNull() && detailRequests() == 2 && stack.detail.state().isSuccess(); }));
  EXPECT_EQ(stack.rest.server.lastRequest("POST", kPayDebt)->json.toObject().value("receipt_id").toInteger(),
            501);
  ASSERT_EQ(spooler->printed().size(), 1);
  EXPECT_EQ(spooler->printed().first().printer, kPrinter);
  ASSERT_EQ(page->grid()->model()->rowCount(), 1);
  EXPECT_EQ(cell(page->grid(), 0, 1).text, "HD5-2");
  // Gives a second reload, if one were queued by the dialog's closing or deletion, the chance to
  // start before the count is checked again.
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(detailRequests(), 2);
}

TEST_F(CustomerDebtPagesTest, APageForAnotherCustomerNeverShowsTheFirstCustomersReceipts) {
  // Customer 1's receipts arrive late; customer 2's page opens meanwhile.
  stack.rest.server.onRequest("GET", Stack::detailPath, [](const RecordedRequest& request) {
    const qint64 customer = request.queryValue("customer_id").value_or(QString()).toLongLong();
    FakeReply reply =
        FakeReply::ok(QJsonArray{Stack::receipt(customer, 1, 100000), Stack::receipt(customer, 2, 1)});
    return customer == 1 ? reply.after(300) : reply;
  });
  session.signIn(kViewOnly);
  // Runs to the end before any page opens, leaving a finished result for a different customer in
  // the shared holder.
  runTask(stack.detail.fetchDebtDetail(3, QStringLiteral("Cường")));
  // The holder still holds customer 3's receipts when the next page is built.
  CustomerDebtDetailPage* first = openDetail(1, QStringLiteral("An"));
  EXPECT_NE(first->view(), CustomerDebtDetailPage::View::grid);

  // The first page's load is still out when the second page replaces it.
  QCoro::Task<bool> late = stack.detail.fetchDebtDetail(1, QStringLiteral("An"));
  CustomerDebtDetailPage* page = openDetail(2, QStringLiteral("Bình"));
  QStringList codesShown;
  // Records the first row's code at each state change while the grid is visible. Rows of another
  // customer that appeared briefly and were then replaced would escape the final check but are
  // caught here.
  QObject::connect(&stack.detail, &CubitBase::stateChanged, page, [&] {
    if (page->view() == CustomerDebtDetailPage::View::grid) codesShown.append(cell(page->grid(), 0, 1).text);
  });
  // A superseded fetch reports false. The task is moved because a QCoro task cannot be copied.
  EXPECT_FALSE(runTask(std::move(late)));  // answered, and dropped
  ASSERT_TRUE(waitUntil([&] { return page->view() == CustomerDebtDetailPage::View::grid; }));
  EXPECT_EQ(cell(page->grid(), 0, 1).text, "HD2-1");
  EXPECT_EQ(page->titleView()->text(), QStringLiteral("Công nợ Bình"));
  // Without this, the loop below would pass even if nothing had been recorded.
  EXPECT_FALSE(codesShown.isEmpty());
  for (const QString& code : codesShown) EXPECT_TRUE(code.startsWith("HD2-")) << code.toStdString();
}

TEST_F(CustomerDebtPagesTest, BothPagesFollowALanguageSwitchBothWays) {
  stack.rest.server.on("GET", Stack::listPath, FakeReply::ok(threeCustomers()));
  stack.rest.server.on("GET", Stack::detailPath, FakeReply::ok(QJsonArray{}));
  TestPrefs prefs;
  LocaleProvider locale;
  // A copy of the scope with a locale added. The context keeps its address, so it is declared
  // before the pages and, as a local, destroyed after them.
  AppScope shown = scope();
  shown.locale = &locale;
  PageContext context;
  context.scope = &shown;
  CustomerDebtListPage list(context);
  CustomerDebtDetailPage detail(41, QStringLiteral("Nguyễn Thị Lan"), nullptr, shown);
  // Reads the widgets anew on each call, so the wait below sees the labels change. The order
  // matches the two expected lists: search hint, list refresh, back, detail refresh.
  const auto texts = [&] {
    return QStringList{list.searchField()->lineEdit()->placeholderText(), list.refreshButton()->toolTip(),
                       detail.findChild<KimoIconButton*>(QStringLiteral("debtDetailBack"))->toolTip(),
                       detail.findChild<KimoIconButton*>(QStringLiteral("refreshDebtDetail"))->toolTip()};
  };
  const QStringList vietnamese{"Nhập và bấm enter để tìm kiếm", "Tải lại", "Quay lại", "Tải lại"};
  const QStringList english{"Enter and press enter to search", "Refresh", "Back", "Refresh"};
  EXPECT_EQ(texts(), vietnamese);
  // The pages start in Vietnamese, so going to English and then back covers both directions on the
  // same open pages.
  for (const auto& [code, expected] : {std::pair{"en", english}, std::pair{"vi", vietnamese}}) {
    SCOPED_TRACE(code);
    locale.setLocale(QString::fromLatin1(code));
    ASSERT_TRUE(waitUntil([&] { return locale.locale() == QLatin1String(code) && texts() == expected; }))
        << texts().join(" | ").toStdString();
  }
}

namespace {

// One customer, 41, owing 2,113,760 over three receipts, on a back office that
// takes a paid receipt off the customer's receipts and total; the list and the
// detail pages on the router, the list searched for "Lan".
class CustomerDebtCollectionTest : public CustomerDebtPagesTest {
 protected:
  void SetUp() override {
    // Must run first: it empties the service locator, creates the window that the layout below
    // needs, and brings up the printer.
    CustomerDebtPagesTest::SetUp();
    SharedPrefs::setString(QStringLiteral("default_printer"), kPrinter);
    FakeBackOffice& server = stack.rest.server;
    server.on("GET", kMethods,
              FakeReply::ok(QJsonArray{QJsonObject{{"id", 1}, {"type", 1}, {"name", "Tiền mặt"}}}));
    server.on("GET", kOrderDetail, FakeReply::ok(orderDetailFixture()));
    // The total is added up from the unpaid receipts at each request, so a reload after a payment
    // shows the smaller sum. A second customer is included when no keyword is sent, which makes a
    // reload that lost its keyword visible in the row count.
    server.onRequest("GET", Stack::listPath, [this](const RecordedRequest& request) {
      double owed = 0;
      for (const QJsonObject& receipt : unpaid) owed += receipt.value("total_amount").toDouble();
      QJsonArray rows{Stack::customer(41, QStringLiteral("Nguyễn Thị Lan"), owed)};
      if (!request.queryValue("keyword"))
        rows.append(Stack::customer(42, QStringLiteral("Trần Văn Bình"), 480000));
      return FakeReply::ok(rows);
    });
    server.onRequest("GET", Stack::detailPath, [this](const RecordedRequest&) {
      QJsonArray rows;
      for (const QJsonObject& receipt : unpaid) rows.append(receipt);
      return FakeReply::ok(rows);
    });
    server.onRequest("POST", kPayDebt, [this](const RecordedRequest& request) {
      // A refusal returns before the receipt is removed, so the totals stay as they were.
      if (refusePayments) return FakeReply::error(422, QStringLiteral("Hóa đơn đã được thu"));
      const qint64 id = request.json.toObject().value("receipt_id").toInteger();
      unpaid.removeIf([&](const QJsonObject& receipt) { return receipt.value("id").toInteger() == id; });
      return FakeReply::ok(QJsonObject{{"id", id}});
    });
    session.signIn(kCollector);
    // Created once per test; openSearchedCustomer adds each new router's view to it after
    // destroying the previous router.
    host = new QVBoxLayout(window.get());
  }

  // A new router on the searched list, with the customer's detail pushed over it.
  void openSearchedCustomer() {
    unpaid = {Stack::receipt(41, 1, 102600), Stack::receipt(41, 2, 250000), Stack::receipt(41, 3, 1761160)};
    refusePayments = false;
    stack.rest.server.clearRequests();
    router.reset();
    // Finishes the old router's deferred deletions before a new one is built on the same holders.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    router = std::make_unique<AppRouter>(true, scope());
    host->addWidget(router->view());
    router->go(QStringLiteral("/customer-debt"));
    list = qobject_cast<CustomerDebtListPage*>(router->currentPage());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitForLists(1));
    submit(list->searchField(), QStringLiteral("Lan"));
    ASSERT_TRUE(waitForLists(2));
    ASSERT_EQ(list->viewButtons().size(), 1);
    EXPECT_EQ(shownTotal(), "2,113,760");

    click(list->viewButtons().at(0));
    ASSERT_TRUE(waitUntil([&] { return router->currentPath() == "/customer-debt/detail"; }));
    detail = qobject_cast<CustomerDebtDetailPage*>(router->currentPage());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitForDetails(1));
  }
  // The collect-money dialog of the first receipt shown, its methods loaded.
  CollectMoneyDialog* openDialog() {
    if (!waitUntil([&] { return detail->view() == CustomerDebtDetailPage::View::grid; })) return nullptr;
    click(detail->collectButtons().at(0));
    CollectMoneyDialog* dialog = detail->collectDialog();
    if (!dialog || !waitUntil([&] { return !dialog->model().isLoadingMethods(); })) return nullptr;
    return dialog;
  }
  static void confirm(CollectMoneyDialog* dialog) {
    click(dialog->confirmButton());
    click(dialog->overlayConfirmButton());
  }
  // Returns an empty string unless the grid shows exactly one row. A failed load or a list that
  // lost its keyword therefore never matches an expected total.
  QString shownTotal() const {
    if (list->view() != CustomerDebtListPage::View::grid || list->grid()->model()->rowCount() != 1) return {};
    return cell(list->grid(), 0, 3).text;
  }
  qsizetype payments() const { return stack.rest.server.count("POST", kPayDebt); }

  // The back office's state, read and changed by the handlers from SetUp. Changing it alone does
  // not alter a page; that takes a reload.
  QList<QJsonObject> unpaid;
  bool refusePayments = false;
  QVBoxLayout* host = nullptr;
  // Both pages belong to the router, so these pointers hold until the router is replaced;
  // openSearchedCustomer sets them again.
  CustomerDebtListPage* list = nullptr;
  CustomerDebtDetailPage* detail = nullptr;
};

}  // namespace

TEST_F(CustomerDebtCollectionTest, BackFromTheDetailShowsTheNewTotalsAfterOneReloadWithTheKeyword) {
  enum class Step { pay, close, refuse };
  const struct {
    const char* visit;
    QList<Step> steps;  // each on the first receipt shown
    qsizetype reloads;
    QString total;
  } cases[] = {
      {"one collection", {Step::pay}, 1, "2,011,160"},
      {"two collections", {Step::pay, Step::pay}, 1, "1,761,160"},
      {"dialog closed", {Step::close}, 0, "2,113,760"},
      {"payment refused", {Step::refuse}, 0, "2,113,760"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.visit);
    ASSERT_NO_FATAL_FAILURE(openSearchedCustomer());
    // Starts at the load made on opening and rises with each successful payment; closing the
    // dialog or being refused must not add to it.
    qsizetype details = 1;
    for (Step step : c.steps) {
      QPointer<CollectMoneyDialog> dialog = openDialog();
      ASSERT_NE(dialog, nullptr);
      refusePayments = step == Step::refuse;
      if (step != Step::close) {
        const qsizetype before = payments();
        confirm(dialog);
        // Waits for the payment to be counted and its answer handled. The null check comes first
        // because a successful payment destroys the dialog.
        ASSERT_TRUE(waitUntil(
            [&] { return payments() == before + 1 && (dialog.isNull() || !dialog->isSubmitting()); }));
      }
      if (step == Step::pay) {
        ASSERT_TRUE(waitUntil([&] { return dialog.isNull(); }));
        ASSERT_TRUE(waitForDetails(++details));
      } else {
        ASSERT_FALSE(dialog.isNull());  // a refused payment keeps it open
        click(dialog->cancelButton());
        ASSERT_TRUE(waitUntil([&] { return dialog.isNull(); }));
      }
    }
    QApplication::processEvents();
    EXPECT_EQ(detailRequests(), details);
    EXPECT_EQ(listRequests(), 2);  // nothing reloads the hidden list

    click(detail->backButton());
    ASSERT_EQ(router->currentPage(), list);
    // With no reload expected this is true at once, so the events processed next and the equality
    // below are what reveal an unwanted request.
    ASSERT_TRUE(waitForLists(2 + c.reloads));
    QApplication::processEvents();
    EXPECT_FALSE(stack.list.state().isLoading());
    EXPECT_EQ(listRequests(), 2 + c.reloads);
    EXPECT_EQ(lastKeyword(), "lan");
    EXPECT_EQ(shownTotal(), c.total);
  }
}

TEST_F(CustomerDebtCollectionTest, APaymentAnsweredAfterBackReloadsTheShownListOnce) {
  ASSERT_NO_FATAL_FAILURE(openSearchedCustomer());
  QPointer<CollectMoneyDialog> dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // Keeps the payment unanswered until release. The wait on heldCount makes sure the request has
  // arrived before the dialog is closed.
  stack.rest.server.hold("POST", kPayDebt);
  confirm(dialog);
  ASSERT_TRUE(waitUntil([&] { return stack.rest.server.heldCount("POST", kPayDebt) == 1; }));
  // Staff close the dialog and go back while the payment is still out.
  click(dialog->cancelButton());
  ASSERT_TRUE(waitUntil([&] { return dialog.isNull(); }));
  click(detail->backButton());
  ASSERT_EQ(router->currentPage(), list);
  QApplication::processEvents();
  // Nothing has been confirmed as paid yet, so going back does not reload the list.
  EXPECT_EQ(listRequests(), 2);

  stack.rest.server.release("POST", kPayDebt);
  // Closing the dialog did not cancel the payment. Its answer now reloads the list that is already
  // on screen, with no further navigation to trigger it.
  ASSERT_TRUE(waitForLists(3));
  ASSERT_TRUE(waitForDetails(2));  // the receipts of the app-wide holder, the page gone
  QApplication::processEvents();
  EXPECT_EQ(listRequests(), 3);
  EXPECT_EQ(lastKeyword(), "lan");
  EXPECT_EQ(shownTotal(), "2,011,160");
}
