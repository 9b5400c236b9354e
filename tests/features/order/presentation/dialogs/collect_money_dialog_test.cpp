/*
 * Drives the money-collection dialog through its widgets, with a scripted REST server behind the
 * cubit and a recording spooler behind the printer service. The tests edit payment lines, press
 * the two confirms, then wait for a toast, the success callback or the dialog's hiding. Three
 * paths are followed: collecting for an order, recording a debt, and paying a debt receipt, which
 * also reloads the order and prints. A reply must be scripted before the step that requests it.
 * Server, cubit and spooler live for a whole test, while table tests take a new window and dialog
 * for each case.
 */
#include "features/order/presentation/dialogs/collect_money_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include "core/presentation/pages/loading_page.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/providers/printer_provider.h"
#include "core/services/printer_service.h"
#include "core/storage/shared_prefs.h"
#include "di/service_locator.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/widgets/cash_keyboard.h"
#include "features/order/presentation/widgets/payment_item.h"
#include "features/order/presentation/widgets/payment_method_item.h"
#include "features/receipt/presentation/layouts/receipt_canvas.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/escpos_decoder.h"
#include "support/order_detail_fixture.h"
#include "support/order_rest_stack.h"
#include "support/recording_print_spooler.h"
#include "support/test_print_layout.h"

namespace {

const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");
const QString kMethods = kOrder + QStringLiteral("getPaymentMethods");
const QString kCollect = kOrder + QStringLiteral("collectMoney");
const QString kDebt = kOrder + QStringLiteral("debtMoney");
const QString kPayDebt = kOrder + QStringLiteral("collectMoneyForDebt");
const QString kDetail = kOrder + QStringLiteral("getOrderList");
const QString kPrinter = QStringLiteral("Quầy thu ngân");
constexpr qint64 kOrderId = 52817;
// A fixed clock reading for the printer service. The path of the debug image is derived from it,
// which is how TearDown finds the file to remove.
constexpr qint64 kPrintClock = 1766300000123;

// The type repeats the id, and the description is an explicit JSON null, not a missing key.
QJsonObject methodJson(qint64 id, const char* name) {
  return {{"id", id}, {"type", id}, {"name", QString::fromUtf8(name)}, {"description", QJsonValue()}};
}

// The reply to a debt payment. Its id, 9101, differs from the paid receipt's 77, so a test can
// tell which of the two was printed. It carries no order id.
QJsonObject paidDebtReceipt() {
  return {{"id", 9101},
          {"code", "HD9101"},
          {"status", 3},
          {"total_amount", 450000},
          {"printed_receipt_count", 0},
          {"created_at", "2026-12-20T09:15:00.000000Z"}};
}

// A plain copy of what a toast shows, so that a whole list can be compared in one expectation
// without holding on to the widgets.
struct Toast {
  ToastKind kind;
  QString title;
  QString description;
  bool operator==(const Toast&) const = default;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as Toast. Failures then show the kind's number and the texts instead of raw
// bytes.
void PrintTo(const Toast& toast, std::ostream* out) {
  *out << int(toast.kind) << " " << toast.title.toStdString() << " / " << toast.description.toStdString();
}

class CollectMoneyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The locator is global and is handed the address of a fixture member, so it is emptied here
    // and again in TearDown, before that member is destroyed.
    sl.reset();
    spooler->printers = {kPrinter};
    sl.registerInstance<PrinterService>(&printerService);
    rest.server.on("GET", kMethods,
                   FakeReply::ok(QJsonArray{methodJson(1, "Tiền mặt"), methodJson(2, "Chuyển khoản"),
                                            methodJson(3, "Ví điện tử")}));
    rest.server.on("GET", kDetail, FakeReply::ok(orderDetailFixture()));
    freshWindow();
  }
  void TearDown() override {
    // The dialog and the overlay go before the window they were built on. A Qt parent deletes its
    // children, so with the window gone first the overlay's unique_ptr would be left with a
    // dangling pointer.
    delete dialog.data();
    overlay.reset();
    window.reset();
    QFile::remove(WindowsPrinterService::debugImagePath(kPrintClock));
    AppLocalizations::setCurrentLocale(QStringLiteral("vi"));
    sl.reset();
  }

  // Returns once the methods are no longer loading, which a failed load also brings about, so
  // callers start from a settled dialog. The wait is checked with EXPECT because ASSERT cannot be
  // used in a function that returns a value.
  CollectMoneyDialog* open(double amount, std::optional<qint64> customerId = std::nullopt,
                           bool debtReceipt = false, std::optional<qint64> receiptId = std::nullopt) {
    dialog = new CollectMoneyDialog(
        kOrderId, amount, customerId, debtReceipt, receiptId, [this] { ++successes; }, &cubit, window.get());
    dialog->setPrinterProvider(&printers);
    dialog->open();
    EXPECT_TRUE(waitUntil([&] { return !dialog->model().isLoadingMethods(); }));
    return dialog;
  }
  // A new window with no toasts (the dialog of the old one goes with it).
  void freshWindow() {
    // The QPointer is null when a test has already deleted the dialog or none was opened yet, and
    // deleting null does nothing.
    delete dialog.data();
    overlay.reset();
    window = std::make_unique<QWidget>();
    window->resize(1400, 900);
    overlay = std::make_unique<ToastOverlay>(window.get());
    window->show();
  }
  // Makes the one printer that SetUp gives the spooler the default. A debt payment prints only
  // with a default printer set; without one it ends in the "not set up" toast.
  void useCashierPrinter() { SharedPrefs::setString(QStringLiteral("default_printer"), kPrinter); }

  static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Goes through key events, not setText(), because setText() emits no textEdited and skips the
  // handling of single keys. The field is empty for a moment before the new text arrives.
  static void type(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }
  // Finds a button by the label it shows, which is upper case ("TIỀN MẶT"), while the payment rows
  // keep the server's spelling ("Tiền mặt"). The result is null when no button matches, so ask
  // only for methods that the reply holds.
  PaymentMethodItem* method(const QString& label) const {
    for (PaymentMethodItem* item : dialog->methodItems()) {
      if (item->label() == label) return item;
    }
    return nullptr;
  }
  // Gives one string for each payment line, such as "Tiền mặt 85,000", so a single comparison
  // covers the order, the method and the formatted amount.
  QStringList rows() const {
    QStringList shown;
    for (PaymentItem* row : dialog->paymentRows()) {
      shown.append(row->nameView()->text() + QStringLiteral(" ") + row->amountView()->text());
    }
    return shown;
  }
  // Presses the footer's confirm and then the overlay's.
  void confirm() {
    click(dialog->confirmButton());
    // A disabled footer button would leave the overlay hidden and fail here. ASSERT leaves only
    // this helper; the calling test carries on after it.
    ASSERT_TRUE(dialog->confirmOverlay()->isVisible());
    click(dialog->overlayConfirmButton());
    EXPECT_FALSE(dialog->confirmOverlay()->isVisible());
  }
  // Oldest first.
  QList<Toast> toasts() const {
    QList<Toast> shown;
    // Prepending turns the overlay's order, newest first, into the order in which the toasts
    // appeared.
    for (ToastWidget* toast : overlay->toasts())
      shown.prepend({toast->kind(), toast->title(), toast->description()});
    return shown;
  }
  // Waits for at least this many, so an extra toast does not run into the timeout; the exact list
  // is left to the comparison that follows.
  bool waitForToasts(qsizetype count) {
    return waitUntil([&] { return toasts().size() >= count; });
  }
  bool confirmEnabled() const { return dialog->confirmButton()->isEnabled(); }

  // The cases of table tests script these.
 public:
  // Declared before the cubit, which is given a pointer to its repository. Members are destroyed
  // in reverse order, so the repository outlives the cubit.
  OrderRestStack rest;
  OrderActionCubit cubit{&rest.repository};
  PrinterProvider printers;
  // Must stay above printerService, whose initializer copies this pointer. The fixture keeps its
  // own share to change the printer list and to read what was printed.
  std::shared_ptr<RecordingPrintSpooler> spooler = std::make_shared<RecordingPrintSpooler>();
  WindowsPrinterService printerService{spooler, [] { return kPrintClock; }};
  std::unique_ptr<QWidget> window;
  std::unique_ptr<ToastOverlay> overlay;
  QPointer<CollectMoneyDialog> dialog;
  // A counter and not a flag, so that a callback run twice is noticed.
  int successes = 0;
};

}  // namespace

TEST_F(CollectMoneyDialogTest, ShowsTheMethodsAndTheDefaultLineAndTheChange) {
  // Replaces the reply of SetUp. The transfer comes first, to show that the buttons keep the
  // server's order, and the 200 ms delay leaves time to see the loading view.
  rest.server.on(
      "GET", kMethods,
      FakeReply::ok(QJsonArray{methodJson(2, "Chuyển khoản"), methodJson(1, "Tiền mặt")}).after(200));
  // Built by hand because open() returns only after loading has ended. The success callback is
  // left empty.
  dialog =
      new CollectMoneyDialog(kOrderId, 85000, std::nullopt, false, std::nullopt, {}, &cubit, window.get());
  dialog->open();
  EXPECT_TRUE(dialog->loadingView()->isVisible());
  ASSERT_TRUE(waitUntil([&] { return !dialog->model().isLoadingMethods(); }));
  EXPECT_FALSE(dialog->loadingView()->isVisible());
  EXPECT_EQ(dialog->card()->size(), QSize(1250, 800));

  EXPECT_EQ(dialog->titleView()->text(), QStringLiteral("Thu tiền"));
  QStringList labels;
  for (PaymentMethodItem* item : dialog->methodItems()) labels.append(item->label());
  EXPECT_EQ(labels, (QStringList{"CHUYỂN KHOẢN", "TIỀN MẶT"}));
  // Cash is the default line although it is second in the reply, and it starts with the full
  // amount due.
  EXPECT_EQ(rows(), QStringList{"Tiền mặt 85,000"});
  EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("85,000"));
  EXPECT_EQ(dialog->amountField()->placeholderText(), QStringLiteral("Nhập số tiền"));
  EXPECT_FALSE(dialog->changeRow()->isVisible());
  EXPECT_FALSE(dialog->debtBox()->isVisible());
  EXPECT_TRUE(confirmEnabled());

  // The key replaces the amount of the line and does not add to it: 85,000 becomes 100,000, and
  // the change is 100,000 - 85,000 = 15,000.
  click(dialog->cashKeyboard()->key(100000));
  EXPECT_EQ(rows(), QStringList{"Tiền mặt 100,000"});
  EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("100,000"));
  ASSERT_TRUE(dialog->changeRow()->isVisible());
  EXPECT_EQ(dialog->changeLabelView()->text(), QStringLiteral("Tiền trả lại cho khách:"));
  EXPECT_EQ(dialog->changeValueView()->text(), QStringLiteral("15,000"));
  // Money to give back offers the tip box, whose field waits for a tick. The reduction belongs to
  // a shortfall, so its row stays hidden.
  EXPECT_TRUE(dialog->tipRow()->isVisible());
  EXPECT_FALSE(dialog->tipField()->isVisible());
  EXPECT_FALSE(dialog->reducedRow()->isVisible());

  // Another method only changes the line's method.
  click(method(QStringLiteral("CHUYỂN KHOẢN")));
  EXPECT_EQ(rows(), QStringList{"Chuyển khoản 100,000"});
}

// Cash 300,000 and transfer 250,000 for 520,000: only the method and the
// amount received differ between the lines; the order's totals are repeated
// unchanged on each.
TEST_F(CollectMoneyDialogTest, CollectsASplitPaymentWithOneRequest) {
  // The change is 300,000 + 250,000 - 520,000 = 30,000. It is returned in the first case and given
  // as a tip in the second, so the two amounts swap places.
  const struct {
    const char* name;
    bool tip;
    double tipped, returned;
  } cases[] = {{"no tip", false, 0, 30000}, {"the change as a tip", true, 30000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The server and the counter outlive the window, so both are cleared with it; otherwise the
    // second case would count the first one's request and callback.
    freshWindow();
    successes = 0;
    rest.server.clearRequests();
    open(520000);
    click(dialog->paymentRows().first()->removeButton());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(confirmEnabled());
    // With no line left, the typed amount waits in the field until a method is clicked. That click
    // makes the line and empties the field for the next amount.
    type(dialog->amountField(), QStringLiteral("300000"));
    EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("300,000"));
    click(method(QStringLiteral("TIỀN MẶT")));
    EXPECT_EQ(dialog->amountField()->text(), QString());
    type(dialog->amountField(), QStringLiteral("250000"));
    click(method(QStringLiteral("CHUYỂN KHOẢN")));
    EXPECT_EQ(rows(), (QStringList{"Tiền mặt 300,000", "Chuyển khoản 250,000"}));
    EXPECT_EQ(dialog->changeValueView()->text(), QStringLiteral("30,000"));
    if (c.tip) {
      click(dialog->tipBox());
      // Ticking the box moves the whole change into the tip, which leaves 0 to return.
      EXPECT_EQ(dialog->tipField()->text(), QStringLiteral("30,000"));
      EXPECT_EQ(dialog->changeValueView()->text(), QStringLiteral("0"));
    }

    click(dialog->confirmButton());
    EXPECT_EQ(dialog->overlayTitle()->text(), QStringLiteral("Xác nhận thu tiền?"));
    EXPECT_EQ(dialog->overlayMessage()->text(), QStringLiteral("Bạn có chắc chắn muốn thu tiền?"));
    rest.server.on("POST", kCollect, FakeReply::ok(orderDetailFixture()));
    // Holding the reply keeps the submission running through the extra presses, without relying on
    // a delay. The release further down lets it finish.
    rest.server.hold("POST", kCollect);
    // A double press: the second press finds the submission running.
    dialog->overlayConfirmButton()->click();
    dialog->overlayConfirmButton()->click();
    click(dialog->confirmButton());
    EXPECT_TRUE(dialog->isSubmitting());
    EXPECT_FALSE(confirmEnabled());
    EXPECT_TRUE(dialog->confirmButton()->isLoading());
    ASSERT_TRUE(waitUntil([&] { return rest.server.heldCount("POST", kCollect) == 1; }));
    rest.server.release("POST", kCollect);

    ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
    // The count is taken after the dialog has closed, so a second request caused by one of the
    // extra presses would show here.
    ASSERT_EQ(rest.server.count("POST", kCollect), 1);
    const QJsonObject body = rest.server.lastRequest("POST", kCollect)->json.toObject();
    EXPECT_EQ(body.value("order_id").toInteger(), kOrderId);
    const QJsonArray payments = body.value("payments").toArray();
    ASSERT_EQ(payments.size(), 2);
    const struct {
      qint64 method;
      double received;
    } lines[] = {{1, 300000}, {2, 250000}};
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(payments.at(i).toObject(), (QJsonObject{{"payment_method_id", lines[i].method},
                                                        {"received_amount", lines[i].received},
                                                        {"total_amount", 520000},
                                                        {"tipped_amount", c.tipped},
                                                        {"returned_amount", c.returned},
                                                        {"reduced_for_customer_amount", 0}}))
          << "line " << i;
    }
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(toasts(), (QList<Toast>{{ToastKind::success, QStringLiteral("Thu tiền thành công"), {}}}));
    EXPECT_EQ(cubit.state().status, BaseStatus::success);
  }
}

// The amount to collect is taken in whole dong as it is shown: paying what
// the dialog shows is complete.
TEST_F(CollectMoneyDialogTest, AnAmountDueWithAFractionIsCollectedInWholeDong) {
  // Halves round up: 480,499.5 is shown as 480,500, and 480,500.5 as 480,501. A payment of 480,500
  // completes the first two cases and is 1 dong short in the third, hence the -1.
  const struct {
    double due;
    const char* shown;
    bool complete;
    const char* changeLabel;
    const char* changeValue;
  } cases[] = {
      {480500.4, "480,500", true, "", ""},
      {480499.5, "480,500", true, "", ""},
      {480500.5, "480,501", false, "Tiền thiếu:", "-1"},
  };
  rest.server.on("POST", kCollect, FakeReply::ok(orderDetailFixture()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.due);
    freshWindow();
    rest.server.clearRequests();
    open(c.due);
    EXPECT_EQ(dialog->findChild<KimoText*>(QStringLiteral("collectTotal"))->text(),
              QString::fromUtf8(c.shown));
    type(dialog->amountField(), QStringLiteral("480500"));
    EXPECT_EQ(rows(), QStringList{"Tiền mặt 480,500"});
    EXPECT_EQ(confirmEnabled(), c.complete);
    EXPECT_EQ(dialog->changeRow()->isVisible(), !c.complete);
    if (!c.complete) {
      EXPECT_EQ(dialog->changeLabelView()->text(), QString::fromUtf8(c.changeLabel));
      EXPECT_EQ(dialog->changeValueView()->text(), QString::fromUtf8(c.changeValue));
      // A shortfall keeps confirm disabled, so this case has nothing to send.
      continue;
    }
    confirm();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
    const QJsonArray payments =
        rest.server.lastRequest("POST", kCollect)->json.toObject().value("payments").toArray();
    ASSERT_EQ(payments.size(), 1);
    const QJsonObject payment = payments.first().toObject();
    // The request carries the rounded amount as well, not 480,500.4 or 480,499.5, so total and
    // received agree and nothing is returned.
    EXPECT_EQ(payment.value("total_amount").toDouble(), 480500);
    EXPECT_EQ(payment.value("received_amount").toDouble(), 480500);
    EXPECT_EQ(payment.value("returned_amount").toDouble(), 0);
  }
}

TEST_F(CollectMoneyDialogTest, ACollectionFailureKeepsTheLinesForAnotherTry) {
  open(85000);
  rest.server.on("POST", kCollect, FakeReply::error(422, QStringLiteral("Đơn hàng đã được thanh toán")));
  confirm();
  ASSERT_TRUE(waitForToasts(1));
  EXPECT_EQ(toasts(), (QList<Toast>{{ToastKind::error, QStringLiteral("Lỗi thu tiền"),
                                     QStringLiteral("Đơn hàng đã được thanh toán")}}));
  EXPECT_TRUE(dialog->isVisible());
  // The submission has to end on a failure too, or confirm would stay disabled and no second try
  // could start.
  EXPECT_FALSE(dialog->isSubmitting());
  EXPECT_TRUE(confirmEnabled());
  EXPECT_EQ(rows(), QStringList{"Tiền mặt 85,000"});
  EXPECT_EQ(successes, 0);

  // Takes the place of the failure reply on the same route. The line is still there, so the second
  // confirm sends it without any new input.
  rest.server.on("POST", kCollect, FakeReply::ok(orderDetailFixture()));
  confirm();
  ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
  EXPECT_EQ(rest.server.count("POST", kCollect), 2);
  EXPECT_EQ(successes, 1);
}

TEST_F(CollectMoneyDialogTest, RecordsADebtWithOnlyTheOrderId) {
  rest.server.on("POST", kDebt, FakeReply::ok());
  open(177000, 8812);
  // Hidden while a payment line stands, even with a customer given; removing the last line brings
  // the box up.
  EXPECT_FALSE(dialog->debtBox()->isVisible());
  click(dialog->paymentRows().first()->removeButton());
  ASSERT_TRUE(dialog->debtBox()->isVisible());
  EXPECT_EQ(dialog->debtBox()->text(), QStringLiteral("Khách nợ"));
  click(dialog->debtBox());
  EXPECT_TRUE(dialog->model().isDebt());
  EXPECT_EQ(dialog->changeLabelView()->text(), QStringLiteral("Tiền thiếu:"));
  // The label still names a shortfall, but its value is 0 and not -177,000, because the debt
  // covers the whole amount.
  EXPECT_EQ(dialog->changeValueView()->text(), QStringLiteral("0"));

  click(dialog->confirmButton());
  EXPECT_EQ(dialog->overlayTitle()->text(), QStringLiteral("Xác nhận tạo công nợ?"));
  EXPECT_EQ(dialog->overlayMessage()->text(),
            QStringLiteral("Bạn có chắc chắn muốn tạo công nợ cho khách hàng?"));
  click(dialog->overlayConfirmButton());
  ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
  // Comparing the whole body shows that neither the amount nor the customer is sent along with the
  // order id.
  EXPECT_EQ(rest.server.lastRequest("POST", kDebt)->json.toObject(), (QJsonObject{{"order_id", kOrderId}}));
  EXPECT_EQ(rest.server.count("POST", kCollect), 0);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(toasts(), (QList<Toast>{{ToastKind::success, QStringLiteral("Tạo công nợ thành công"), {}}}));
}

TEST_F(CollectMoneyDialogTest, ADebtFailureNamesTheDebt) {
  rest.server.on("POST", kDebt, FakeReply::error(400, QStringLiteral("Khách hàng đã vượt hạn mức nợ")));
  open(177000, 8812);
  click(dialog->paymentRows().first()->removeButton());
  click(dialog->debtBox());
  confirm();
  ASSERT_TRUE(waitForToasts(1));
  // The title is that of the debt, not the "Lỗi thu tiền" of a failed collection, although both
  // start from the same confirm button.
  EXPECT_EQ(toasts(), (QList<Toast>{{ToastKind::error, QStringLiteral("Lỗi tạo công nợ"),
                                     QStringLiteral("Khách hàng đã vượt hạn mức nợ")}}));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(confirmEnabled());

  // Adding a line afterwards takes money again instead of recording a debt.
  click(method(QStringLiteral("TIỀN MẶT")));
  EXPECT_FALSE(dialog->model().isDebt());
  EXPECT_FALSE(dialog->debtBox()->isVisible());
  click(dialog->confirmButton());
  EXPECT_EQ(dialog->overlayTitle()->text(), QStringLiteral("Xác nhận thu tiền?"));
}

TEST_F(CollectMoneyDialogTest, PaysADebtReceiptAndPrintsItOnTheCashierPrinter) {
  useCashierPrinter();
  rest.server.on("POST", kPayDebt, FakeReply::ok(paidDebtReceipt()));
  open(450000, std::nullopt, true, 77);
  // The payment receipt layout, looked at on its way to the printer.
  std::optional<ReceiptLiteEntity> printedRecord;
  qint64 printedOrder = 0;
  int printedWidth = 0;
  QStringList printedTexts;
  // Wraps the real receipt layout: it notes the arguments and the texts and passes the layout on
  // unchanged. The locals are captured by reference, so printing has to be over before the test
  // body ends; the wait for the callback sees to that.
  dialog->setReceiptLayout([&](const OrderDetailEntity& order, const ReceiptLiteEntity& receipt, int width) {
    printedOrder = order.id;
    printedRecord = receipt;
    printedWidth = width;
    std::shared_ptr<const PrintLayout> layout =
        CollectMoneyDialog::paymentReceiptLayout()(order, receipt, width);
    // The texts can be read only from a ReceiptLayout. With another type the list stays empty, and
    // the check for the receipt code fails.
    if (auto* receiptLayout = dynamic_cast<const ReceiptLayout*>(layout.get())) {
      printedTexts = receiptLayout->texts(width);
    }
    return layout;
  });
  EXPECT_EQ(dialog->titleView()->text(), QStringLiteral("Thu tiền công nợ"));
  EXPECT_FALSE(dialog->debtBox()->isVisible());

  confirm();
  // The callback comes after the print attempt, so once it has run the payment, the reload and the
  // print can all be checked without more waiting.
  ASSERT_TRUE(waitUntil([&] { return successes == 1; }));
  EXPECT_FALSE(dialog->isVisible());
  const QJsonObject body = rest.server.lastRequest("POST", kPayDebt)->json.toObject();
  // The request names 77, the receipt being paid, while the print further down shows 9101, the
  // receipt in the reply.
  EXPECT_EQ(body.value("receipt_id").toInteger(), 77);
  ASSERT_EQ(body.value("payments").toArray().size(), 1);
  const QJsonObject payment = body.value("payments").toArray().first().toObject();
  EXPECT_EQ(payment.value("payment_method_id").toInteger(), 1);
  EXPECT_EQ(payment.value("received_amount").toDouble(), 450000);
  EXPECT_EQ(payment.value("total_amount").toDouble(), 450000);
  EXPECT_EQ(rest.server.lastRequest("GET", kDetail)->queryValue("id"), QString::number(kOrderId));

  EXPECT_EQ(toasts(), (QList<Toast>{{ToastKind::success, QStringLiteral("Thu tiền thành công"), {}},
                                    {ToastKind::success, QStringLiteral("In hóa đơn thành công"), {}}}));
  ASSERT_EQ(spooler->printed().size(), 1);
  EXPECT_EQ(spooler->printed().first().printer, kPrinter);
  const EscPosPrintout printout = decodeEscPos(spooler->printed().first().bytes);
  ASSERT_TRUE(printout.ok) << printout.error.toStdString();
  EXPECT_EQ(printedOrder, kOrderId);
  // The layout is 288 wide and the decoded image 576 pixels, so each layout unit takes two pixels
  // across.
  EXPECT_EQ(printedWidth, 288);
  ASSERT_TRUE(printedRecord);
  EXPECT_EQ(printedRecord->id, 9101);
  EXPECT_EQ(printedRecord->receiptCode, QStringLiteral("HD9101"));
  EXPECT_EQ(printedRecord->status, 3);
  EXPECT_EQ(printedRecord->totalAmount, 450000);
  // The reply holds no order id, so this value has to be filled in from the order.
  EXPECT_EQ(printedRecord->orderId, kOrderId);
  EXPECT_TRUE(printedTexts.contains(QStringLiteral("MÃ: HD9101"))) << printedTexts.join(" | ").toStdString();
  EXPECT_EQ(printout.image.width(), 576);
}

TEST_F(CollectMoneyDialogTest, ADebtPaymentWithoutAPrinterStillCloses) {
  const struct {
    const char* locale;
    Toast paid;
    Toast noPrinter;
  } cases[] = {
      {"vi",
       {ToastKind::success, QStringLiteral("Thu tiền thành công"), {}},
       {ToastKind::error, QStringLiteral("Chưa cài đặt máy in"),
        QStringLiteral("Vui lòng chọn máy in mặc định trong cài đặt")}},
      {"en",
       {ToastKind::success, QStringLiteral("Money collected successfully"), {}},
       {ToastKind::error, QStringLiteral("Printer not set up"),
        QStringLiteral("Please select a default printer in settings")}},
  };
  rest.server.on("POST", kPayDebt, FakeReply::ok(paidDebtReceipt()));
  for (const auto& c : cases) {
    // The locale is set before the window and the dialog are built, so all their texts are made in
    // it.
    AppLocalizations::setCurrentLocale(QString::fromLatin1(c.locale));
    freshWindow();
    successes = 0;
    open(450000, std::nullopt, true, 77);
    confirm();
    ASSERT_TRUE(waitUntil([&] { return successes == 1; })) << c.locale;
    EXPECT_FALSE(dialog->isVisible()) << c.locale;
    EXPECT_EQ(toasts(), (QList<Toast>{c.paid, c.noPrinter})) << c.locale;
  }
  EXPECT_TRUE(spooler->documents.isEmpty());
  // The order is reloaded only for the print, so without a printer that request is not made in
  // either case.
  EXPECT_EQ(rest.server.count("GET", kDetail), 0);
}

TEST_F(CollectMoneyDialogTest, PrintFailuresEndInTheirToastAndThePaymentStands) {
  const struct {
    const char* what;
    // Takes the fixture as an argument because the lambdas capture nothing. Each one spoils a
    // single step and leaves the rest as the loop prepared it.
    std::function<void(CollectMoneyDialogTest&)> script;
    Toast toast;
  } cases[] = {
      {"the order reload fails",
       [](CollectMoneyDialogTest& t) {
         t.rest.server.on("GET", kDetail, FakeReply::error(404, QStringLiteral("Không tìm thấy đơn hàng")));
       },
       {ToastKind::error, QStringLiteral("Không thể lấy thông tin đơn hàng để in"),
        QStringLiteral("Không tìm thấy đơn hàng")}},
      {"the spooler does not know the printer",
       [](CollectMoneyDialogTest& t) { t.spooler->printers = {QStringLiteral("Bếp")}; },
       {ToastKind::error, QStringLiteral("In hóa đơn thất bại. Vui lòng thử lại"), {}}},
      {"the reply's id is a text",
       [](CollectMoneyDialogTest& t) {
         // The payment has gone through, but its receipt cannot be read from the reply. That is
         // why the error is reported as one of printing, after the success toast.
         QJsonObject reply = paidDebtReceipt();
         reply["id"] = QStringLiteral("9101");
         t.rest.server.on("POST", kPayDebt, FakeReply::ok(reply));
       },
       {ToastKind::error, QStringLiteral("Lỗi khi in: \"id\" is not an integer"), {}}},
  };
  useCashierPrinter();
  for (const auto& c : cases) {
    // The server and the spooler keep what the last case scripted, so working replies and the
    // known printer are restored first. The script has to come after this to have an effect.
    rest.server.on("POST", kPayDebt, FakeReply::ok(paidDebtReceipt()));
    rest.server.on("GET", kDetail, FakeReply::ok(orderDetailFixture()));
    spooler->printers = {kPrinter};
    c.script(*this);
    freshWindow();
    successes = 0;
    open(450000, std::nullopt, true, 77);
    // A simple test layout is enough here, since the cases look at toasts and not at what is
    // printed.
    dialog->setReceiptLayout(
        [](const OrderDetailEntity&, const ReceiptLiteEntity&, int) { return TestPrintLayout::make(80); });
    confirm();
    ASSERT_TRUE(waitUntil([&] { return successes == 1; })) << c.what;
    EXPECT_FALSE(dialog->isVisible()) << c.what;
    EXPECT_EQ(toasts(),
              (QList<Toast>{{ToastKind::success, QStringLiteral("Thu tiền thành công"), {}}, c.toast}))
        << c.what;
  }
}

TEST_F(CollectMoneyDialogTest, AFailedDebtPaymentCanBeSentAgain) {
  rest.server.on("POST", kPayDebt, FakeReply::error(500, QStringLiteral("Phiếu nợ đã được thanh toán")));
  open(450000, std::nullopt, true, 77);
  confirm();
  ASSERT_TRUE(waitForToasts(1));
  EXPECT_EQ(toasts(), (QList<Toast>{{ToastKind::error, QStringLiteral("Lỗi thu tiền"),
                                     QStringLiteral("Phiếu nợ đã được thanh toán")}}));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(confirmEnabled());
  EXPECT_EQ(successes, 0);

  // A failure of another action on the same holder means nothing to this dialog.
  rest.server.on("POST", kOrder + "updatePaymentMethod", FakeReply::error(500, QStringLiteral("Lỗi khác")));
  runTask(cubit.updatePaymentMethod(kOrderId, 2));
  EXPECT_EQ(toasts().size(), 1);

  confirm();
  // The failure reply is still in place, so the second try fails as well. The request reaches the
  // server before its toast is shown, so the wait covers both.
  ASSERT_TRUE(waitUntil([&] { return rest.server.count("POST", kPayDebt) == 2 && toasts().size() == 2; }));
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CollectMoneyDialogTest, AnUnexpectedErrorShowsItsText) {
  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  // Opened for a debt receipt but without the receipt's id, so confirming fails before a request
  // is sent. The error's own text becomes the description and is not translated.
  open(450000, std::nullopt, true, std::nullopt);
  confirm();
  ASSERT_TRUE(waitForToasts(1));
  EXPECT_EQ(toasts(), (QList<Toast>{{ToastKind::error, QStringLiteral("Unexpected error"),
                                     QStringLiteral("no debt receipt id")}}));
  EXPECT_FALSE(dialog->isSubmitting());
  EXPECT_TRUE(confirmEnabled());
  EXPECT_EQ(rest.server.count("POST", kPayDebt), 0);
}

TEST_F(CollectMoneyDialogTest, AFailedMethodLoadLeavesNoButtons) {
  // Has to be scripted before open(), which is when the methods are requested.
  rest.server.on("GET", kMethods, FakeReply::error(500, QStringLiteral("Máy chủ đang bảo trì")));
  open(85000);
  EXPECT_FALSE(dialog->loadingView()->isVisible());
  EXPECT_TRUE(dialog->methodItems().isEmpty());
  // The default line is built from the loaded methods, so without them there is no line, and
  // confirm stays disabled.
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_FALSE(confirmEnabled());
  ASSERT_TRUE(waitForToasts(1));
  EXPECT_EQ(toasts(),
            (QList<Toast>{{ToastKind::error, QStringLiteral("Lỗi tải danh sách hình thức thanh toán"),
                           QStringLiteral("Máy chủ đang bảo trì")}}));
}

TEST_F(CollectMoneyDialogTest, TheTipAndReducedFieldsTakeNoMinus) {
  open(480000);
  type(dialog->amountField(), QStringLiteral("500000"));
  EXPECT_EQ(rows(), QStringList{"Tiền mặt 500,000"});
  ASSERT_TRUE(dialog->tipRow()->isVisible());
  EXPECT_EQ(dialog->tipBox()->text(), QStringLiteral("Khách tip/không lấy tiền thừa"));
  click(dialog->tipBox());
  ASSERT_TRUE(dialog->tipField()->isVisible());
  // The tick fills in the whole change: 500,000 - 480,000 = 20,000.
  EXPECT_EQ(dialog->tipField()->text(), QStringLiteral("20,000"));
  EXPECT_EQ(dialog->changeValueView()->text(), QStringLiteral("0"));
  type(dialog->tipField(), QStringLiteral("-15000"));
  // The minus is dropped while typing, so "-15000" ends up as 15,000. The change is then 20,000 -
  // 15,000 = 5,000.
  EXPECT_EQ(dialog->tipField()->text(), QStringLiteral("15,000"));
  EXPECT_EQ(dialog->model().tipAmount(), 15000);
  EXPECT_EQ(dialog->changeValueView()->text(), QStringLiteral("5,000"));
  click(dialog->tipBox());
  EXPECT_FALSE(dialog->tipField()->isVisible());
  // Without the tick the tip no longer counts, and the full 20,000 is due back to the customer.
  EXPECT_EQ(dialog->changeValueView()->text(), QStringLiteral("20,000"));
}

TEST_F(CollectMoneyDialogTest, TheValidationStopsAShortfallTheButtonLetsThrough) {
  open(480500);
  type(dialog->amountField(), QStringLiteral("480000"));
  EXPECT_EQ(dialog->changeLabelView()->text(), QStringLiteral("Tiền thiếu:"));
  EXPECT_EQ(dialog->changeValueView()->text(), QStringLiteral("-500"));
  EXPECT_FALSE(confirmEnabled());
  ASSERT_TRUE(dialog->reducedRow()->isVisible());
  click(dialog->reducedBox());
  // The tick fills in the whole shortfall, 480,500 - 480,000 = 500, which balances the payment and
  // turns the label back to the change.
  EXPECT_EQ(dialog->reducedField()->text(), QStringLiteral("500"));
  EXPECT_EQ(dialog->changeLabelView()->text(), QStringLiteral("Tiền trả lại cho khách:"));
  type(dialog->reducedField(), QStringLiteral("-300"));
  EXPECT_EQ(dialog->reducedField()->text(), QStringLiteral("300"));
  // A reduction of 300 covers only part of the missing 500, so -200 remains. The button is enabled
  // all the same, which leaves it to the check after confirming to stop the payment.
  EXPECT_EQ(dialog->changeValueView()->text(), QStringLiteral("-200"));
  EXPECT_TRUE(confirmEnabled());

  confirm();
  ASSERT_TRUE(waitForToasts(1));
  EXPECT_EQ(toasts(),
            (QList<Toast>{{ToastKind::error, QStringLiteral("Không hợp lệ"),
                           QStringLiteral("Tổng số tiền phải lớn hơn hoặc bằng số tiền cần thu")}}));
  EXPECT_FALSE(dialog->isSubmitting());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(rest.server.count("POST", kCollect), 0);
}

TEST_F(CollectMoneyDialogTest, ClosingWhileTheCollectionRunsShowsNothing) {
  // The delay of 150 ms keeps the request running while the dialog is closed.
  rest.server.on("POST", kCollect, FakeReply::ok(orderDetailFixture()).after(150));
  open(85000);
  confirm();
  click(dialog->closeButton());
  EXPECT_FALSE(dialog->isVisible());
  // Closing does not cancel the request: the cubit still receives the order, and only the dialog's
  // toast and callback stay away.
  ASSERT_TRUE(waitUntil([&] { return cubit.state().status == BaseStatus::success; }));
  EXPECT_TRUE(cubit.state().orderDetail);
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(toasts().isEmpty());

  // "Hủy" closes without sending anything.
  delete dialog.data();
  open(85000);
  click(dialog->cancelButton());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  // The count is still 1, from the first half of the test.
  EXPECT_EQ(rest.server.count("POST", kCollect), 1);
}

TEST_F(CollectMoneyDialogTest, ClosingWhileTheDebtReceiptPrintsStillRefreshes) {
  useCashierPrinter();
  rest.server.on("POST", kPayDebt, FakeReply::ok(paidDebtReceipt()));
  // The slow reload leaves 200 ms between the payment and the print, and the dialog is closed in
  // that gap.
  rest.server.on("GET", kDetail, FakeReply::ok(orderDetailFixture()).after(200));
  open(450000, std::nullopt, true, 77);
  dialog->setReceiptLayout(
      [](const OrderDetailEntity&, const ReceiptLiteEntity&, int) { return TestPrintLayout::make(80); });
  confirm();
  // The first toast tells that the payment has gone through, so from here on only the reload and
  // the print are left.
  ASSERT_TRUE(waitForToasts(1));
  dialog->reject();
  // After reject() the dialog would merely be hidden. Deleting it shows that the remaining work
  // and the callback do not need it.
  delete dialog.data();
  ASSERT_TRUE(waitUntil([&] { return successes == 1; }));
  // The print adds no toast once the dialog is gone; the only one left is that of the payment,
  // shown before the closing.
  EXPECT_EQ(toasts(), (QList<Toast>{{ToastKind::success, QStringLiteral("Thu tiền thành công"), {}}}));
  // The receipt still prints: the payment stands.
  EXPECT_EQ(spooler->printed().size(), 1);
}
