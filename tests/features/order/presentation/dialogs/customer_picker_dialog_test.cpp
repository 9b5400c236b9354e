/*
 * Tests the dialog that searches customers, creates a missing one and attaches the choice to an
 * order, against a fake back office that really filters by keyword. The fixture registers the
 * search and attach replies, open() starts the dialog, type() replaces the keyword, and settled()
 * waits until the search is over. A pick or a successful creation leads to an attach request, and
 * its success closes the dialog and runs the callback counted in selected_. Tests must wait with
 * settled() after opening or typing, because searches are delayed and asynchronous.
 */
#include "features/order/presentation/dialogs/customer_picker_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/inputs/kimo_search_field.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_panel_harness.h"

namespace {

// Types the text key by key, as a keyboard would (QTest's key clicks take ASCII only).
void typeInto(QWidget* editor, const QString& text) {
  // The text travels in the event itself, so the key code can stay unknown. sendEvent() delivers
  // synchronously: when the loop ends, the editor holds the whole text and has seen one edit per
  // character.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &release);
  }
}

// One path for two uses: GET searches and POST creates, so request counts name the method too.
const QString kCustomers = QStringLiteral("/fnb/v1/admin/customer");
const QString kAttach = QStringLiteral("/fnb/v1/admin/order/updateCustomerInfo");

QJsonObject customer(qint64 id, const QString& name, const QString& phone) {
  return {{"id", id}, {"full_name", name}, {"phone", phone}};
}

// Customers whose name or phone holds the keyword.
FakeReply search(const RecordedRequest& request) {
  // A missing keyword becomes an empty string, which every string contains, so both customers are
  // returned. The match is case-sensitive: "Trần" finds 8805 alone, "Lan" finds 8801 alone, and
  // "Zed" finds nobody.
  const QString keyword = request.queryValue("keyword").value_or(QString());
  const QJsonArray all{customer(8801, "Nguyễn Thị Lan", "0912345678"),
                       customer(8805, "Trần Quốc Bảo", "0987654321")};
  QJsonArray found;
  for (const QJsonValue& c : all) {
    if (c["full_name"].toString().contains(keyword) || c["phone"].toString().contains(keyword))
      found.append(c);
  }
  return FakeReply::ok(found);
}

class CustomerPickerDialogTest : public ::testing::Test {
 protected:
  CustomerPickerDialogTest() {
    h_.mount(new QWidget);
    // Has to be in place before open(), since the dialog searches as soon as it opens.
    server().onRequest("GET", kCustomers, search);
    QJsonObject order = orderDetailFixture();
    order["customer_id"] = 8801;
    server().on("POST", kAttach, FakeReply::ok(order));
  }
  ~CustomerPickerDialogTest() override { AppLocalizations::setCurrentLocale(QStringLiteral("vi")); }

  FakeBackOffice& server() { return h_.rest.server; }

  CustomerPickerDialog* open() {
    // Replaces the tracked dialog, so a test that opens twice works with the latest one from here
    // on.
    dialog_ = new CustomerPickerDialog(
        52817, [this] { ++selected_; }, h_.action.get(), h_.window.get());
    dialog_->open();
    return dialog_;
  }
  bool settled() {
    // False on a timeout, which is why callers assert it. It works straight after typing because
    // isLoading() is already true during the debounce; if it turned true with the request, this
    // would return before the search had begun.
    return waitUntil([&] { return !dialog_->isLoading(); });
  }
  void type(const QString& text) {
    // Selecting first makes the first typed character replace the old keyword instead of adding to
    // it.
    dialog_->searchField()->lineEdit()->selectAll();
    typeInto(dialog_->searchField()->lineEdit(), text);
  }

  QStringList toastTitles() const { return h_.toastTitles(); }

  OrderPanelHarness h_;
  // Becomes null by itself if the dialog gets deleted.
  QPointer<CustomerPickerDialog> dialog_;
  // Number of times the dialog ran its callback; a count also shows a double call.
  int selected_ = 0;
};

}  // namespace

TEST_F(CustomerPickerDialogTest, OpensWithTheCustomersForAnEmptyKeyword) {
  open();
  // Loading is set by open() itself, before any event is processed.
  EXPECT_TRUE(dialog_->isLoading());
  EXPECT_TRUE(dialog_->spinner()->isVisible());
  ASSERT_TRUE(settled());
  ASSERT_EQ(server().count("GET", kCustomers), 1);
  const RecordedRequest request = *server().lastRequest("GET", kCustomers);
  // The keyword must be sent even when empty; an absent parameter would not compare equal to "".
  EXPECT_EQ(request.queryValue("keyword"), "");
  EXPECT_EQ(request.queryValue("limit"), "15");
  EXPECT_EQ(dialog_->customers().size(), 2);
  EXPECT_EQ(dialog_->chooseButtons().size(), 2);
  EXPECT_FALSE(dialog_->spinner()->isVisible());
  EXPECT_EQ(dialog_->titleView()->text(), "Khách hàng");
  EXPECT_EQ(dialog_->chooseButtons().first()->label(), "Chọn");
}

TEST_F(CustomerPickerDialogTest, QuickTypingSendsOneSearchAfterTheLastKey) {
  open();
  ASSERT_TRUE(settled());
  // Forgets the request made on opening, so the counts below cover the typed keyword alone.
  server().clearRequests();
  typeInto(dialog_->searchField()->lineEdit(), "Trần");
  QTest::keyClick(dialog_->searchField()->lineEdit(), Qt::Key_Return);  // Enter waits like any edit
  // Nothing is asked yet; the spinner shows from the first key.
  EXPECT_EQ(server().count("GET", kCustomers), 0);
  // The spinner already runs while the timer waits, which covers the gap before the request.
  EXPECT_TRUE(dialog_->spinner()->isVisible());
  EXPECT_TRUE(dialog_->searchTimer().isActive());
  EXPECT_EQ(dialog_->searchTimer().intervalAsDuration(), CustomerPickerDialog::kSearchDebounce);
  EXPECT_EQ(CustomerPickerDialog::kSearchDebounce, std::chrono::milliseconds(250));

  ASSERT_TRUE(settled());
  // Four typed characters and Enter lead to a single request, because the search waits for the
  // typing to stop.
  ASSERT_EQ(server().count("GET", kCustomers), 1);
  EXPECT_EQ(server().lastRequest("GET", kCustomers)->queryValue("keyword"), "Trần");
  ASSERT_EQ(dialog_->customers().size(), 1);
  EXPECT_EQ(dialog_->customers().first().fullName, "Trần Quốc Bảo");

  // The clear button searches again with the empty keyword.
  dialog_->searchField()->clearButton()->click();
  ASSERT_TRUE(settled());
  EXPECT_EQ(server().lastRequest("GET", kCustomers)->queryValue("keyword"), "");
  EXPECT_EQ(dialog_->customers().size(), 2);
}

TEST_F(CustomerPickerDialogTest, TheKeywordTravelsExactlyAsTyped) {
  open();
  ASSERT_TRUE(settled());
  // Holds characters with a meaning of their own in a query string, plus outer blanks. An
  // unescaped & would cut the keyword short, a + could be read as a blank, and trimming would show
  // as well.
  const QString keyword = QStringLiteral(" Lan+Bảo & c=d #1 ");
  type(keyword);
  ASSERT_TRUE(settled());
  EXPECT_EQ(server().lastRequest("GET", kCustomers)->queryValue("keyword"), keyword);
  EXPECT_EQ(server().lastRequest("GET", kCustomers)->queryValue("limit"), "15");
}

TEST_F(CustomerPickerDialogTest, OnlyAnUnknownPhoneNumberOffersCreation) {
  struct Case {
    QString text;
    bool offered;
  };
  // The table accepts ten characters: a zero, then one character that need not be a digit but is
  // not zero, then eight digits. So "0a12345678" passes, "0012345678" fails on its second
  // character, "09881x3456" on a later letter, and nine or eleven digits on length.
  const QList<Case> cases{
      {"0988123456", true},  {"0388123456", true},  {"0a12345678", true},  {"0-12345678", true},
      {"0 12345678", true},  {"0012345678", false}, {"098812345", false},  {"09881234567", false},
      {"09881x3456", false}, {"1988123456", false}, {"0987654321", false},  // a known customer
      {"Phạm", false},
  };
  open();
  ASSERT_TRUE(settled());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    type(c.text);
    // The button may still be visible from the previous case, so typing has to hide it until the
    // new result is known.
    EXPECT_FALSE(dialog_->createNewButton()->isVisible());  // not while the search runs
    ASSERT_TRUE(settled());
    EXPECT_EQ(dialog_->createNewButton()->isVisible(), c.offered);
    // The known customer's number is valid too; it is the search hit, not the format, that stops
    // the offer.
    EXPECT_EQ(CustomerPickerDialog::isValidPhoneNumber(c.text), c.offered || c.text == "0987654321");
    if (dialog_->customers().isEmpty()) {
      EXPECT_EQ(dialog_->emptyView()->text(), "Không tìm thấy khách hàng phù hợp");
    }
  }
  // The last case, "Phạm", matches neither customer.
  EXPECT_EQ(dialog_->customers().size(), 0);
}

TEST_F(CustomerPickerDialogTest, ACreatedCustomerIsAttachedAtOnce) {
  QJsonObject created = customer(8901, "Trần Vy", "0 12345678");
  server().on("POST", kCustomers, FakeReply::ok(created).after(50));
  // Overrides the fixture's reply; the delay leaves time to see isUpdating() and the overlay
  // before the dialog closes.
  server().on("POST", kAttach, FakeReply::ok(orderDetailFixture()).after(150));
  open();
  ASSERT_TRUE(settled());
  type("0 12345678");  // a zero, a blank and eight digits
  ASSERT_TRUE(settled());
  ASSERT_TRUE(dialog_->createNewButton()->isVisible());
  dialog_->createNewButton()->click();
  ASSERT_TRUE(dialog_->isCreateFormShown());
  EXPECT_EQ(dialog_->phoneField()->text(), "0 12345678");
  // The number comes from the search and cannot be edited in the form, so the customer is created
  // with the number that was looked up.
  EXPECT_TRUE(dialog_->phoneField()->lineEdit()->isReadOnly());
  EXPECT_TRUE(dialog_->backButton()->isVisible());

  // First failing check wins, nothing sent.
  struct Step {
    QString first, last;
    int gender;
    QString toast;
  };
  // Each step passes the checks before the one it targets. Blanks count as no name, and index -1
  // is a combo box without a selection. Toasts may pile up, hence contains() rather than a
  // comparison.
  for (const Step& step : QList<Step>{{"  ", "Trần", 1, "Vui lòng nhập tên"},
                                      {"Vy", " ", 1, "Vui lòng nhập họ"},
                                      {"Vy", "Trần", -1, "Vui lòng chọn giới tính"}}) {
    dialog_->firstNameField()->setText(step.first);
    dialog_->lastNameField()->setText(step.last);
    dialog_->genderBox()->setCurrentIndex(step.gender);
    dialog_->createButton()->click();
    EXPECT_TRUE(toastTitles().contains(step.toast)) << step.toast.toStdString();
  }
  // Three presses, no request: the checks run before anything is sent.
  EXPECT_EQ(server().count("POST", kCustomers), 0);

  // Contents stay when going back and forth.
  dialog_->firstNameField()->setText("  Vy ");
  dialog_->backButton()->click();
  EXPECT_FALSE(dialog_->isCreateFormShown());
  dialog_->createNewButton()->click();
  EXPECT_EQ(dialog_->firstNameField()->text(), "  Vy ");
  dialog_->genderBox()->setCurrentIndex(1);
  EXPECT_EQ(dialog_->genderBox()->currentText(), "Nữ");
  dialog_->createButton()->click();

  ASSERT_TRUE(waitUntil([&] { return dialog_->isUpdating(); }));
  EXPECT_TRUE(dialog_->overlay()->isLoading());
  EXPECT_EQ(dialog_->overlay()->message(), "Cập nhật");
  EXPECT_TRUE(toastTitles().contains("Tạo khách hàng thành công"));
  const QJsonObject body = server().lastRequest("POST", kCustomers)->json.toObject();
  // The first name is sent trimmed, the full name puts the last name first, and the second gender
  // entry (index 1) is sent as 2. The phone keeps its blank.
  EXPECT_EQ(body, (QJsonObject{{"first_name", "Vy"},
                               {"last_name", "Trần"},
                               {"full_name", "Trần Vy"},
                               {"phone", "0 12345678"},
                               {"gender", 2}}));

  ASSERT_TRUE(waitUntil([&] { return !dialog_->isVisible(); }));
  EXPECT_EQ(selected_, 1);
  const QJsonObject attach = server().lastRequest("POST", kAttach)->json.toObject();
  // The id comes from the creation reply, so the new customer is attached without another search.
  EXPECT_EQ(attach["customer_id"].toInteger(), 8901);
  EXPECT_EQ(attach["order_id"].toInteger(), 52817);
}

TEST_F(CustomerPickerDialogTest, ARefusedCreationKeepsTheForm) {
  server().on("POST", kCustomers, FakeReply::error(422, "Số điện thoại đã được sử dụng"));
  open();
  ASSERT_TRUE(settled());
  // A valid number that the fake search does not know, so creation is offered.
  type("0977000111");
  ASSERT_TRUE(settled());
  dialog_->createNewButton()->click();
  dialog_->firstNameField()->setText("Vy");
  dialog_->lastNameField()->setText("Trần");
  dialog_->genderBox()->setCurrentIndex(0);
  dialog_->createButton()->click();
  ASSERT_TRUE(waitUntil([&] { return toastTitles().contains("Không thể tạo khách hàng"); }));
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_TRUE(dialog_->isCreateFormShown());
  EXPECT_TRUE(dialog_->createButton()->isEnabled());
  // Without a created customer there is no id to attach, so the order is left alone.
  EXPECT_EQ(server().count("POST", kAttach), 0);
}

TEST_F(CustomerPickerDialogTest, ThePickClosesOnlyWhenTheOrderHoldsTheCustomer) {
  struct Case {
    const char* name;
    FakeReply attach;
    bool closes;
  };
  const QList<Case> cases{
      {"attached", FakeReply::ok(orderDetailFixture()), true},
      {"refused", FakeReply::error(422, "Đơn đã thanh toán, không đổi được khách"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one fixture, so the counter starts over.
    selected_ = 0;
    server().on("POST", kAttach, c.attach);
    open();
    ASSERT_TRUE(settled());
    dialog_->chooseButtons().at(1)->click();
    ASSERT_TRUE(waitUntil([&] {
      // Counting the request first matters: before it goes out isUpdating() may still be false,
      // and the wait would end too early. After that, closing or the end of the update finishes
      // either case.
      return server().count("POST", kAttach) > 0 && (!dialog_->isVisible() || !dialog_->isUpdating());
    }));
    EXPECT_EQ(server().lastRequest("POST", kAttach)->json["customer_id"].toInteger(), 8805);
    EXPECT_EQ(dialog_->isVisible(), !c.closes);
    EXPECT_EQ(selected_, c.closes ? 1 : 0);
    EXPECT_EQ(h_.action->state().status, c.closes ? BaseStatus::success : BaseStatus::failure);
    if (!c.closes) {
      EXPECT_EQ(h_.action->state().message, "Đơn đã thanh toán, không đổi được khách");
      EXPECT_FALSE(dialog_->overlay()->isLoading());
      dialog_->reject();
    }
    // Otherwise the next case would find this attach request and stop waiting at once.
    server().clearRequests();
  }
}

TEST_F(CustomerPickerDialogTest, SearchFailuresAreToldAndKeepTheList) {
  open();
  ASSERT_TRUE(settled());
  // Stays registered for the rest of the test, so the second open() below fails on its first load.
  server().on("GET", kCustomers, FakeReply::error(500, "Máy chủ bận"));
  type("Lan");
  ASSERT_TRUE(settled());
  EXPECT_TRUE(toastTitles().contains("Lỗi tìm kiếm khách hàng: Máy chủ bận"));
  // A successful search for "Lan" would leave one customer; two shows that the old list was kept.
  EXPECT_EQ(dialog_->customers().size(), 2);

  dialog_->reject();
  open();
  ASSERT_TRUE(settled());
  // A failed first load has its own message, different from that of a failed search, and leaves
  // the list empty.
  EXPECT_TRUE(toastTitles().contains("Lỗi tải danh sách khách hàng: Máy chủ bận"));
  EXPECT_TRUE(dialog_->emptyView()->isVisible());
  EXPECT_EQ(dialog_->emptyView()->text(), "Không tìm thấy khách hàng");
}

TEST_F(CustomerPickerDialogTest, ClosingDropsTheWaitingSearch) {
  open();
  ASSERT_TRUE(settled());
  server().clearRequests();
  type("Lan");
  // Makes sure a search is really waiting, so the checks after closing mean something.
  ASSERT_TRUE(dialog_->searchTimer().isActive());
  dialog_->cancelButton()->click();
  EXPECT_FALSE(dialog_->isVisible());
  // With the timer stopped, the dropped keyword cannot lead to a request later.
  EXPECT_FALSE(dialog_->searchTimer().isActive());
  EXPECT_EQ(selected_, 0);
  EXPECT_EQ(server().count("GET", kCustomers), 0);
}

TEST_F(CustomerPickerDialogTest, SpeaksEnglishToo) {
  // Must come before open(), as the checks expect the dialog to be built in English.
  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  open();
  ASSERT_TRUE(settled());
  EXPECT_EQ(dialog_->titleView()->text(), "Customer");
  EXPECT_EQ(dialog_->cancelButton()->label(), "Cancel");
  EXPECT_EQ(dialog_->chooseButtons().first()->label(), "Choose");
  type("Zed");
  ASSERT_TRUE(settled());
  EXPECT_EQ(dialog_->emptyView()->text(), "No matching customers found");
}
