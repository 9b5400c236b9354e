/*
 * Drives the three-step transfer dialog through its widgets against a fake back office, then
 * checks what the user sees and what is posted. The fixture registers default replies for reasons,
 * areas, tables and the transfer itself; a test that needs other replies sets them before the
 * request goes out, which for reasons means before open(). open() keeps the newest dialog in
 * dialog_, and the row, cell and chip helpers search that dialog, so it has to come first.
 * goToConfirm() then walks from step 1 to step 3 with a fixed choice. The last test measures the
 * wrapping layout alone, with no dialog or server.
 */
#include "features/order/presentation/dialogs/transfer_order_detail_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "core/errors/exceptions.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/ui_kit/layout/kimo_empty_state.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "features/order/presentation/cubit/transfer_order_detail_cubit.h"
#include "features/order/presentation/widgets/transfer_line_row.h"
#include "features/order/presentation/widgets/transfer_table_cell.h"
#include "features/order/presentation/widgets/transfer_widgets.h"
#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_panel_harness.h"

namespace {

// Types the text key by key, as a keyboard would (QTest's key clicks take ASCII only).
void typeInto(QWidget* editor, const QString& text) {
  // The editor inserts the text carried by the event, so the key code can stay unknown.
  // sendEvent() delivers at once, so the text is in place when this returns and a check may follow
  // directly.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &release);
  }
}

const QString kReasons = QStringLiteral("/fnb/v1/admin/order/getTransferReasons");
const QString kAreas = QStringLiteral("/fnb/v1/admin/table/getTableAreaList");
const QString kTables = QStringLiteral("/fnb/v1/admin/table/getTableList");
const QString kTransfer = QStringLiteral("/fnb/v1/admin/order/transferOrderDetail");
// The 4 that opens the third group and the 8, 9, a or b that opens the fourth are the version and
// variant marks of a random UUID. Upper-case digits or surrounding braces do not match.
const QRegularExpression kUuidV4(
    QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

// A line in the shape of the fixture's first line.
QJsonObject line(qint64 id, const QString& name, double price, double quantity, int status,
                 QJsonValue parent = QJsonValue::Null, bool combo = false) {
  // Starting from a complete fixture line keeps every field that is not set below at a realistic
  // value.
  QJsonObject json = orderDetailFixture().value("order_details").toArray().at(0).toObject();
  json["id"] = id;
  json["parent_id"] = parent;
  json["quantity"] = quantity;
  json["status"] = status;
  json["is_product_set"] = combo ? 1 : 0;
  json["price"] = price * 2;  // the line's own price is not what the dialog sums
  // toObject() hands back a copy, so the edited product has to be stored in the line again below,
  // or the name and unit price would be lost.
  QJsonObject product = json["product"].toObject();
  product["name"] = name;
  product["price"] = price;
  json["product"] = product;
  return json;
}

// Order 52817 at B12 and B13 of restaurant 12 with lines of every kind.
QJsonObject orderJson() {
  QJsonObject order = orderDetailFixture();
  order["restaurant_id"] = 12;
  order["order_details"] = QJsonArray{
      line(1, "Lẩu thái", 185000, 2, 3),               // the kitchen holds a ticket
      line(2, "Combo nướng", 399000, 2, 1, {}, true),  // moves whole
      line(3, "Ba chỉ bò", 129000, 2, 1, 2),           // part of the combo
      line(4, "Trà đào", 40000, 3, 1),                 // picked in part
      line(5, "Khoai tây chiên", 55000, 1, 6),         // cancelled
      line(6, "Bia", 25000, 2.5, 9),                   // an unknown status
      line(7, "Nước suối", 10000, 1, 5),               // served
  };
  return order;
}

QJsonObject table(qint64 id, const QString& name, std::optional<qint64> order, double total = 0) {
  // An optional that holds 0 still counts as set. So A7, built with order 0, gets status 2 and an
  // order_table object whose id is 0, while A6, built with nullopt, gets status 1 and a null
  // order_table. Step 2 must treat both as having no order.
  return {{"id", id},
          {"name", name},
          {"status", order ? 2 : 1},
          {"order_table",
           order ? QJsonValue(QJsonObject{{"id", *order}, {"total_price", total}}) : QJsonValue()}};
}

QJsonObject reason(const QString& code, const QString& name, bool freeText) {
  // The id is the length of the code, 12 for CHANGE_TABLE and 5 for OTHER, so reasons in one list
  // need codes of different lengths to keep their ids apart.
  return {{"id", code.size()}, {"code", code}, {"name", name}, {"is_free_text", freeText ? 1 : 0}};
}

QStringList textsIn(const QWidget* root) {
  QStringList texts;
  for (const KimoText* text : root->findChildren<KimoText*>()) {
    // Visibility is judged relative to root, so a text hidden inside it is left out even if root
    // itself is not on screen.
    if (text->isVisibleTo(root)) texts.append(text->text());
  }
  return texts;
}

class TransferOrderDetailDialogTest : public ::testing::Test {
 protected:
  TransferOrderDetailDialogTest() {
    h_.mount(new QWidget);
    // The payloads differ in shape: reasons sit under "data", areas are a bare array and tables
    // sit under "tableList". One reason asks for typed text and the other does not, so both paths
    // of step 3 can be reached.
    server().on("GET", kReasons,
                FakeReply::ok(QJsonObject{{"data", QJsonArray{reason("CHANGE_TABLE", "Khách đổi bàn", false),
                                                              reason("OTHER", "Lý do khác", true)}}}));
    server().on("GET", kAreas,
                FakeReply::ok(QJsonArray{QJsonObject{{"id", 11}, {"name", "Tầng trệt"}},
                                         QJsonObject{{"id", 12}, {"name", "Tầng 2"}},
                                         QJsonObject{{"id", 13}, {"name", "Sân thượng"}}}));
    // Answers by the area asked for. Area 11 holds one table of each kind, including B12, which
    // carries order 52817, the very order being moved. Area 13 matches no branch and gets an empty
    // list, which step 2 shows as an area without tables.
    server().onRequest("GET", kTables, [](const RecordedRequest& request) {
      const QString area = request.queryValue("table_area_id").value_or(QString());
      QJsonArray tables;
      if (area == "11") {
        tables = {table(101, "A1", 52801, 270000), table(102, "B12", 52817, 1245000),
                  table(103, "A6", std::nullopt), table(104, "A7", 0)};
      } else if (area == "12") {
        tables = {table(201, "B10", 52808, 480000)};
      }
      return FakeReply::ok(QJsonObject{{"tableList", tables}});
    });
    server().on("POST", kTransfer, FakeReply::ok(result(2)));
  }

  // Builds the transfer reply. A null sync leaves the promo_sync key out altogether instead of
  // sending a null. The number of moved lines is free of what was picked, so a test can tell that
  // the toast counts the reply and not the selection.
  static QJsonObject result(int moved, bool kitchen = true, QJsonValue sync = QJsonValue()) {
    QJsonArray transferred;
    for (int i = 0; i < moved; ++i) transferred.append(QJsonObject{{"order_detail_id", i + 1}});
    QJsonObject data{{"transferred", transferred},
                     {"from_order", QJsonObject{{"code", "DH2612210042"}}},
                     {"to_order", QJsonObject{{"code", "DH2612210001"}}},
                     {"kitchen_ticket", kitchen}};
    if (!sync.isNull()) data["promo_sync"] = sync;
    return data;
  }

  FakeBackOffice& server() { return h_.rest.server; }

  // QDialog's open() returns at once, where exec() would block, so the test can go on driving the
  // dialog. A test may call this several times; the helpers then follow the latest dialog.
  TransferOrderDetailDialog* open(const QJsonObject& json = orderJson()) {
    auto* dialog = new TransferOrderDetailDialog(OrderPanelHarness::fromJson(json), h_.window.get());
    dialog->open();
    dialog_ = dialog;
    return dialog;
  }

  // Gives null for a line without a row, such as a cancelled one or a combo part. tick() and other
  // callers use the result unchecked, so they must pass the id of a listed line.
  TransferLineRow* row(qint64 lineId) const {
    for (TransferLineRow* row : dialog_->lineRows()) {
      if (row->line().id == lineId) return row;
    }
    return nullptr;
  }
  // Stays null until the tables of the shown area have arrived, which is why tests wait for a cell
  // before they click it.
  TransferTableCell* cell(const QString& name) const {
    for (TransferTableCell* cell : dialog_->tableCells()) {
      if (cell->table().name == name) return cell;
    }
    return nullptr;
  }
  TransferChoiceChip* chip(const QList<TransferChoiceChip*>& chips, const QString& label) const {
    for (TransferChoiceChip* chip : chips) {
      if (chip->text() == label) return chip;
    }
    return nullptr;
  }

  // Toggles the line: a first call picks its whole quantity and a second one unpicks it.
  void tick(qint64 lineId) { row(lineId)->checkBox()->click(); }
  void press(KimoButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Lines 1 and 4 (2 of 3) picked, table A1, reason given; on step 3.
  void goToConfirm(const QString& reasonCode = "CHANGE_TABLE") {
    // Step 3 builds its choice from the loaded reasons, so they must be there before a chip is
    // looked up. A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(waitUntil([&] { return !dialog_->cubit()->state().loadingReasons; }));
    tick(1);
    tick(4);
    QTest::mouseClick(row(4)->minusButton(), Qt::LeftButton);
    press(dialog_->primaryButton());
    ASSERT_TRUE(waitUntil([&] { return cell("A1") != nullptr; }));
    QTest::mouseClick(cell("A1"), Qt::LeftButton);
    press(dialog_->primaryButton());
    ASSERT_EQ(dialog_->cubit()->state().step, 3);
    chip(dialog_->reasonChips(), reasonCode == "OTHER" ? "Lý do khác" : "Khách đổi bàn")->click();
  }

  QList<ToastWidget*> toasts() const { return h_.toasts->toasts(); }
  // A toast with the title, not among those already seen.
  ToastWidget* toast(const QString& title, const QSet<ToastWidget*>& seen = {}) const {
    // Titles can repeat within a test, so the caller passes the toasts it saw earlier to be sure
    // of finding the new one.
    for (ToastWidget* toast : toasts()) {
      if (toast->title() == title && !seen.contains(toast)) return toast;
    }
    return nullptr;
  }
  QSet<ToastWidget*> shownToasts() const {
    const QList<ToastWidget*> list = toasts();
    return QSet<ToastWidget*>(list.begin(), list.end());
  }

  OrderPanelHarness h_;
  // Only watches the dialog, whose parent is the harness window; it turns null if the dialog is
  // deleted.
  QPointer<TransferOrderDetailDialog> dialog_;
};

}  // namespace

TEST_F(TransferOrderDetailDialogTest, StepOneListsTheLinesThatCanMove) {
  open();
  EXPECT_EQ(dialog_->subtitleView()->text(), "Bước 1/3 · Từ bàn B12, B13 · Đơn DH2612210042");
  QList<qint64> shown;
  for (TransferLineRow* row : dialog_->lineRows()) shown.append(row->line().id);
  EXPECT_EQ(shown, (QList<qint64>{1, 2, 4, 6, 7}));  // no cancelled line, no combo part

  const QStringList texts = textsIn(row(6));
  EXPECT_TRUE(texts.contains("Bia"));
  // The row shows the unit price of the product, 25,000, and not the line's own price, which
  // line() sets to 50,000.
  EXPECT_EQ(row(6)->detailView()->text(), "25,000 đ · SL 2.5");
  // A status without a known name is shown by its number, and the line can still be moved.
  EXPECT_EQ(row(6)->findChild<TransferStatusChip*>()->label(), "Trạng thái 9");
  EXPECT_EQ(row(1)->findChild<TransferStatusChip*>()->label(), "Đang chế biến");
  ASSERT_NE(row(2)->comboNote(), nullptr);
  EXPECT_EQ(row(2)->comboNote()->text(), "Combo — chuyển nguyên phần");
  EXPECT_EQ(row(1)->comboNote(), nullptr);

  EXPECT_EQ(dialog_->primaryButton()->label(), "Tiếp tục");
  EXPECT_FALSE(dialog_->primaryButton()->isEnabled());
  EXPECT_TRUE(dialog_->backButton()->isHidden());
  EXPECT_TRUE(dialog_->footerSummary()->text().isEmpty());

  // The reasons load as soon as the dialog opens, for the counter.
  ASSERT_TRUE(waitUntil([&] { return server().count("GET", kReasons) == 1; }));
  EXPECT_EQ(server().lastRequest("GET", kReasons)->queryValue("channel"), "POS");
}

TEST_F(TransferOrderDetailDialogTest, PickingFollowsTheLineKind) {
  open();
  struct Case {
    qint64 line;
    QString picked;   // "x..." shown at the right, or empty with a stepper
    QString stepper;  // the stepper's quantity
  };
  const QList<Case> cases{{7, "x1", {}}, {2, "x2", {}}, {4, {}, "3"}, {6, {}, "2.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    tick(c.line);
    EXPECT_TRUE(row(c.line)->checkBox()->isChecked());
    EXPECT_EQ(row(c.line)->pickedView()->isVisible(), !c.picked.isEmpty());
    EXPECT_EQ(row(c.line)->stepper()->isVisible(), !c.stepper.isEmpty());
    if (!c.picked.isEmpty()) {
      EXPECT_EQ(row(c.line)->pickedView()->text(), c.picked);
    }
    if (!c.stepper.isEmpty()) {
      EXPECT_EQ(row(c.line)->stepperQuantity()->text(), c.stepper);
    }
  }
  // A whole quantity stops at 1; plus stops at the line's quantity.
  EXPECT_FALSE(row(4)->plusButton()->isEnabled());
  QTest::mouseClick(row(4)->minusButton(), Qt::LeftButton);
  QTest::mouseClick(row(4)->minusButton(), Qt::LeftButton);
  EXPECT_EQ(row(4)->stepperQuantity()->text(), "1");
  EXPECT_FALSE(row(4)->minusButton()->isEnabled());
  EXPECT_TRUE(row(4)->plusButton()->isEnabled());
  // A press on the disabled minus does not unpick the line through its row.
  QTest::mouseClick(row(4)->minusButton(), Qt::LeftButton);
  EXPECT_EQ(dialog_->cubit()->pickedQuantity(4), 1);

  // A fractional quantity can go below 1 and stays picked.
  QTest::mouseClick(row(6)->minusButton(), Qt::LeftButton);
  QTest::mouseClick(row(6)->minusButton(), Qt::LeftButton);
  // Two steps of 1 take 2.5 to 1.5 and then 0.5. Halves are exact in a double, so comparing for
  // equality is sound here.
  EXPECT_EQ(dialog_->cubit()->pickedQuantity(6), 0.5);
  EXPECT_TRUE(row(6)->checkBox()->isChecked());

  // The footer counts lines, not units: 10,000 + 2 × 399,000 + 40,000 + 0.5 × 25,000.
  EXPECT_EQ(dialog_->footerSummary()->text(), "Đã chọn 4 món · 860,500 đ");
  EXPECT_TRUE(dialog_->primaryButton()->isEnabled());

  // A tap on the row unpicks whatever quantity was chosen, and picks the whole again.
  QTest::mouseClick(row(6), Qt::LeftButton, {}, QPoint(200, row(6)->height() / 2));
  EXPECT_EQ(dialog_->cubit()->pickedQuantity(6), 0);
  QTest::mouseClick(row(6), Qt::LeftButton, {}, QPoint(200, row(6)->height() / 2));
  EXPECT_EQ(dialog_->cubit()->pickedQuantity(6), 2.5);
  for (qint64 id : {2, 4, 6, 7}) tick(id);
  EXPECT_FALSE(dialog_->primaryButton()->isEnabled());
  EXPECT_TRUE(dialog_->footerSummary()->text().isEmpty());
}

TEST_F(TransferOrderDetailDialogTest, AnOrderWithNothingToMoveShowsItsEmptyState) {
  QJsonObject order = orderJson();
  order["order_details"] =
      QJsonArray{line(5, "Khoai tây chiên", 55000, 1, 6), line(3, "Ba chỉ bò", 1, 1, 1, 2)};
  order["tables"] = QJsonArray();
  open(order);
  EXPECT_TRUE(dialog_->lineRows().isEmpty());
  // On step 1 the body itself is the empty state, whereas on step 2 it has to be searched for
  // inside the body.
  auto* empty = qobject_cast<KimoEmptyState*>(dialog_->currentBody());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->titleView()->text(), "Không có món nào chuyển được");
  EXPECT_FALSE(dialog_->primaryButton()->isEnabled());
  EXPECT_EQ(dialog_->subtitleView()->text(), "Bước 1/3 · Từ bàn — · Đơn DH2612210042");
}

TEST_F(TransferOrderDetailDialogTest, StepTwoOffersOnlyTablesWithAnotherOpenOrder) {
  open();
  tick(1);
  press(dialog_->primaryButton());
  EXPECT_EQ(dialog_->subtitleView()->text(), "Bước 2/3 · Từ bàn B12, B13 · Đơn DH2612210042");
  ASSERT_TRUE(waitUntil([&] { return dialog_->tableCells().size() == 4; }));
  EXPECT_EQ(server().lastRequest("GET", kAreas)->queryValue("restaurant_id"), "12");
  // Nobody has clicked an area yet: the first one is chosen when the areas arrive, and its tables
  // are requested straight away.
  EXPECT_EQ(server().lastRequest("GET", kTables)->queryValue("table_area_id"), "11");
  ASSERT_EQ(dialog_->areaChips().size(), 3);
  EXPECT_TRUE(chip(dialog_->areaChips(), "Tầng trệt")->isSelected());

  struct Case {
    QString table;
    QString caption;
    bool pickable;
  };
  // The tables that cannot be picked come first, while nothing is selected, so a button that
  // became enabled would betray a wrong pick. A1 comes last and stays selected for the checks
  // after the loop. B12 is the source because its order is the one being moved.
  for (const Case& c : QList<Case>{{"B12", "Bàn nguồn", false},
                                   {"A6", "Bàn chưa có đơn", false},
                                   {"A7", "Bàn chưa có đơn", false},
                                   {"A1", "270,000 đ", true}}) {
    SCOPED_TRACE(c.table.toStdString());
    EXPECT_EQ(cell(c.table)->caption(), c.caption);
    EXPECT_EQ(cell(c.table)->isPickable(), c.pickable);
    QTest::mouseClick(cell(c.table), Qt::LeftButton);
    EXPECT_EQ(dialog_->primaryButton()->isEnabled(), c.pickable);
  }
  EXPECT_EQ(dialog_->cubit()->state().selectedTable->name, "A1");
  EXPECT_TRUE(cell("A1")->isSelected());

  // Another area keeps the table picked in the first one.
  chip(dialog_->areaChips(), "Tầng 2")->click();
  ASSERT_TRUE(waitUntil([&] { return cell("B10") != nullptr; }));
  EXPECT_EQ(server().lastRequest("GET", kTables)->queryValue("table_area_id"), "12");
  EXPECT_TRUE(dialog_->primaryButton()->isEnabled());
  chip(dialog_->areaChips(), "Sân thượng")->click();
  ASSERT_TRUE(waitUntil([&] { return !dialog_->cubit()->state().loadingTables; }));
  const QList<KimoEmptyState*> empties = dialog_->currentBody()->findChildren<KimoEmptyState*>();
  QStringList shownEmpty;
  for (KimoEmptyState* empty : empties) {
    // The body can hold empty states that are hidden, so only those on show are collected.
    if (empty->isVisibleTo(dialog_)) shownEmpty.append(empty->titleView()->text());
  }
  EXPECT_EQ(shownEmpty, QStringList{"Khu vực này chưa có bàn"});

  // Back and forth keeps every choice and loads the areas only once.
  press(dialog_->backButton());
  EXPECT_EQ(dialog_->cubit()->state().step, 1);
  EXPECT_TRUE(row(1)->checkBox()->isChecked());
  press(dialog_->primaryButton());
  EXPECT_EQ(server().count("GET", kAreas), 1);
  // A1 is still chosen although the area looked at last has no tables, so this press leads
  // straight to step 3.
  press(dialog_->primaryButton());
  EXPECT_EQ(dialog_->cubit()->state().step, 3);
}

TEST_F(TransferOrderDetailDialogTest, WithoutAreasStepTwoSaysSo) {
  struct Case {
    const char* name;
    std::optional<qint64> restaurant;
    qsizetype areaRequests;
  };
  server().on("GET", kAreas, FakeReply::ok(QJsonArray()));
  // An order without a restaurant sends no area request at all, while a restaurant with an empty
  // list sends one. Both end in the same message.
  for (const Case& c : {Case{"no restaurant", std::nullopt, 0}, Case{"no areas configured", 12, 1}}) {
    SCOPED_TRACE(c.name);
    // Counts start again for each case, or the second would include requests of the first.
    server().clearRequests();
    QJsonObject order = orderJson();
    order["restaurant_id"] = c.restaurant ? QJsonValue(*c.restaurant) : QJsonValue();
    open(order);
    tick(1);
    press(dialog_->primaryButton());
    ASSERT_TRUE(waitUntil([&] { return !dialog_->cubit()->state().loadingAreas; }));
    EXPECT_EQ(server().count("GET", kAreas), c.areaRequests);
    QStringList titles;
    for (KimoEmptyState* empty : dialog_->currentBody()->findChildren<KimoEmptyState*>()) {
      if (empty->isVisibleTo(dialog_)) titles.append(empty->titleView()->text());
    }
    EXPECT_EQ(titles, QStringList{"Chưa có khu vực bàn"});
    EXPECT_FALSE(dialog_->primaryButton()->isEnabled());
    dialog_->reject();
  }
}

TEST_F(TransferOrderDetailDialogTest, StepThreeSummarisesAndSendsTheTransfer) {
  open();
  goToConfirm("OTHER");
  EXPECT_EQ(dialog_->subtitleView()->text(), "Bước 3/3 · Từ bàn B12, B13 · Đơn DH2612210042");
  EXPECT_EQ(dialog_->primaryButton()->label(), "Xác nhận chuyển");
  ASSERT_TRUE(dialog_->reasonField()->isVisible());
  EXPECT_FALSE(dialog_->primaryButton()->isEnabled());
  typeInto(dialog_->reasonField()->textEdit(), "   ");
  EXPECT_FALSE(dialog_->primaryButton()->isEnabled());  // blanks only
  typeInto(dialog_->reasonField()->textEdit(), "Khách muốn ngồi gần cửa sổ  ");
  EXPECT_TRUE(dialog_->primaryButton()->isEnabled());

  const QStringList texts = textsIn(dialog_->currentBody());
  for (const char* expected :
       {"Lẩu thái × 2", "370,000 đ", "Trà đào × 2", "80,000 đ", "A1", "450,000 đ",
        "Có món bếp đang giữ phiếu ghi bàn cũ — hệ thống sẽ in phiếu chuyển tại bếp."}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
  }
  // Four units are picked, 2 of each line, so a count of units would read 4.
  EXPECT_TRUE(texts.contains("2"));  // lines, not units

  press(dialog_->primaryButton());
  // The QPointer is tested first, so a dialog that was deleted makes the wait fail instead of
  // being dereferenced.
  ASSERT_TRUE(waitUntil([&] { return dialog_ && !dialog_->isVisible(); }));
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  ASSERT_EQ(server().count("POST", kTransfer), 1);
  const QJsonObject body = server().lastRequest("POST", kTransfer)->json.toObject();
  const QStringList keys = body.keys();
  // Comparing whole sets also catches a key too many, and does not depend on their order.
  EXPECT_EQ(
      QSet<QString>(keys.begin(), keys.end()),
      (QSet<QString>{"request_id", "from_order_id", "to_order_id", "reason_code", "reason_text", "items"}));
  EXPECT_TRUE(kUuidV4.match(body.value("request_id").toString()).hasMatch());
  EXPECT_EQ(body.value("request_id").toString(), dialog_->cubit()->requestId());
  EXPECT_EQ(body.value("from_order_id").toInteger(), 52817);
  // The target is the order open at table A1, 52801, and not the table's id, 101.
  EXPECT_EQ(body.value("to_order_id").toInteger(), 52801);
  EXPECT_EQ(body.value("reason_code").toString(), "OTHER");
  // The field was given three blanks before the sentence and two after it; the text is sent
  // trimmed.
  EXPECT_EQ(body.value("reason_text").toString(), "Khách muốn ngồi gần cửa sổ");
  EXPECT_EQ(body.value("items").toArray(),
            (QJsonArray{QJsonObject{{"order_detail_id", 1}, {"quantity", 2}},
                        QJsonObject{{"order_detail_id", 4}, {"quantity", 2}}}));
}

TEST_F(TransferOrderDetailDialogTest, TheExplanationGoesOnlyWithAFreeTextReason) {
  open();
  goToConfirm("OTHER");
  typeInto(dialog_->reasonField()->textEdit(), "Gộp với bàn bạn");
  chip(dialog_->reasonChips(), "Khách đổi bàn")->click();
  EXPECT_FALSE(dialog_->reasonField()->isVisible());
  chip(dialog_->reasonChips(), "Lý do khác")->click();
  EXPECT_EQ(dialog_->reasonField()->text(), "Gộp với bàn bạn");  // kept while hidden
  chip(dialog_->reasonChips(), "Khách đổi bàn")->click();
  // The typed text plays no part once a plain reason is chosen, neither in enabling the button nor
  // in the request, where the key is absent and not merely empty.
  EXPECT_TRUE(dialog_->primaryButton()->isEnabled());
  press(dialog_->primaryButton());
  ASSERT_TRUE(waitUntil([&] { return server().count("POST", kTransfer) == 1; }));
  const QJsonObject body = server().lastRequest("POST", kTransfer)->json.toObject();
  EXPECT_EQ(body.value("reason_code").toString(), "CHANGE_TABLE");
  EXPECT_FALSE(body.contains("reason_text"));
}

TEST_F(TransferOrderDetailDialogTest, TheOutcomeIsToldInAToast) {
  struct Case {
    const char* name;
    QJsonObject result;
    ToastKind kind;
    QString title;
    QString description;
  };
  // Without codes in the reply the source is still named, by the code of the order the dialog was
  // opened with. The target has no code to fall back on and is told as a bare "đơn".
  QJsonObject noCodes =
      result(1, false, QJsonObject{{"from", QJsonObject{{"ok", false}}}, {"to", QJsonObject{{"ok", false}}}});
  noCodes.remove("from_order");
  noCodes.remove("to_order");
  QJsonObject notAList = result(0, false);
  // An object where a list is expected counts as 0 moved lines, and the transfer is still reported
  // as done.
  notAList["transferred"] = QJsonObject{{"1", 1}};
  // A side missing from promo_sync counts as synced: the first case reports only "from" and
  // succeeds. One side with ok false is enough for a warning. In the third case the warning also
  // takes the place of the kitchen ticket note, though a ticket was printed.
  const QList<Case> cases{
      {"kitchen ticket", result(2, true, QJsonObject{{"from", QJsonObject{{"ok", true}}}}),
       ToastKind::success, "Đã chuyển 2 món sang bàn A1", "Phiếu chuyển đã in tại bếp."},
      {"no sync object", result(1, false), ToastKind::success, "Đã chuyển 1 món sang bàn A1", ""},
      {"target not synced", result(2, true, QJsonObject{{"to", QJsonObject{{"ok", false}}}}),
       ToastKind::warning, "Đã chuyển 2 món sang bàn A1",
       "Giá khuyến mãi của đơn DH2612210001 chưa cập nhật. Hãy tải lại đơn trước khi thu tiền."},
      {"neither synced, no codes", noCodes, ToastKind::warning, "Đã chuyển 1 món sang bàn A1",
       "Giá khuyến mãi của đơn DH2612210042 và đơn chưa cập nhật. Hãy tải lại đơn trước khi thu tiền."},
      {"transferred not a list", notAList, ToastKind::success, "Đã chuyển 0 món sang bàn A1", ""},
  };
  // Every toast stays until the test ends: one that went away could leave its address to the next.
  struct KeptToasts {
    KeptToasts() { ToastOverlay::setTimeScaleForTesting(1000); }
    // The scale is a static setting that other tests would inherit. The destructor puts it back
    // even when an ASSERT leaves the test early.
    ~KeptToasts() { ToastOverlay::setTimeScaleForTesting(1); }
  } kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().on("POST", kTransfer, FakeReply::ok(c.result));
    open();
    goToConfirm();
    // Taken just before the press, because the first and third cases expect the same title and the
    // older toast is still up.
    const QSet<ToastWidget*> seen = shownToasts();
    press(dialog_->primaryButton());
    ASSERT_TRUE(waitUntil([&] { return toast(c.title, seen) != nullptr; }));
    EXPECT_EQ(toast(c.title, seen)->kind(), c.kind);
    EXPECT_EQ(toast(c.title, seen)->description(), c.description);
    ASSERT_TRUE(waitUntil([&] { return !dialog_->isVisible(); }));
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  }
}

TEST_F(TransferOrderDetailDialogTest, AFailedTransferKeepsTheChoicesAndRetriesWithTheSameId) {
  // The first post is refused and the second accepted, so one dialog goes through both outcomes.
  server().onSequence("POST", kTransfer,
                      {FakeReply::error(422, "Đơn DH2612210001 đang thanh toán"), FakeReply::ok(result(2))});
  open();
  goToConfirm();
  press(dialog_->primaryButton());
  ASSERT_TRUE(waitUntil([&] { return toast("Không chuyển được món") != nullptr; }));
  EXPECT_EQ(toast("Không chuyển được món")->kind(), ToastKind::error);
  EXPECT_EQ(toast("Không chuyển được món")->description(), "Đơn DH2612210001 đang thanh toán");
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(dialog_->cubit()->state().step, 3);
  EXPECT_EQ(dialog_->cubit()->state().selectedTable->name, "A1");
  EXPECT_TRUE(dialog_->primaryButton()->isEnabled());

  press(dialog_->primaryButton());
  ASSERT_TRUE(waitUntil([&] { return !dialog_->isVisible(); }));
  const QList<RecordedRequest> sent = server().requests("POST", kTransfer);
  ASSERT_EQ(sent.size(), 2);
  // The id belongs to the dialog and not to the press, so a retry names the same transfer as the
  // failed attempt.
  EXPECT_EQ(sent[0].json["request_id"], sent[1].json["request_id"]);

  // Another opening is another request.
  const QString first = sent[0].json["request_id"].toString();
  open();
  EXPECT_NE(dialog_->cubit()->requestId(), first);
  EXPECT_TRUE(kUuidV4.match(dialog_->cubit()->requestId()).hasMatch());
}

TEST_F(TransferOrderDetailDialogTest, ADoublePressSendsOneRequestAndHoldsTheDialog) {
  // The delay keeps the transfer pending while the locked state is checked.
  server().on("POST", kTransfer, FakeReply::ok(result(2)).after(300));
  open();
  goToConfirm();
  press(dialog_->primaryButton());
  press(dialog_->primaryButton());
  EXPECT_TRUE(dialog_->primaryButton()->isLoading());
  EXPECT_FALSE(dialog_->closeButton()->isEnabled());
  EXPECT_FALSE(dialog_->backButton()->isEnabled());
  // Rejecting is ignored while the transfer is under way. The dialog closes by itself once the
  // reply arrives, and then as accepted.
  dialog_->reject();
  EXPECT_TRUE(dialog_->isVisible());
  ASSERT_TRUE(waitUntil([&] { return !dialog_->isVisible(); }));
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(server().count("POST", kTransfer), 1);
}

TEST_F(TransferOrderDetailDialogTest, FailedLoadsAreToldAndLateRepliesDropped) {
  // Replaces the fixture's reply, and must do so before open(), which sends the request for
  // reasons.
  server().on("GET", kReasons, FakeReply::error(500, "Máy chủ đang bảo trì"));
  open();
  ASSERT_TRUE(waitUntil([&] { return toast("Máy chủ đang bảo trì") != nullptr; }));
  tick(1);
  press(dialog_->primaryButton());
  ASSERT_TRUE(waitUntil([&] { return cell("A1") != nullptr; }));
  QTest::mouseClick(cell("A1"), Qt::LeftButton);
  press(dialog_->primaryButton());
  // With no reasons loaded, step 3 can be reached but offers nothing to choose, so it explains
  // this and the transfer cannot be confirmed.
  EXPECT_TRUE(
      textsIn(dialog_->currentBody())
          .contains("Chưa có lý do nào được bật. Nhờ quản trị viên cấu hình ở màn \"Lý do chuyển món\"."));
  EXPECT_FALSE(dialog_->primaryButton()->isEnabled());
  dialog_->reject();

  // Closed before the answer: nothing is shown.
  server().on("GET", kReasons, FakeReply::error(500, "Trễ").after(150));
  // Forgets the request of the first dialog, so that the wait below sees the one sent by the
  // second.
  server().clearRequests();
  open();
  // The request has to be out before the dialog closes, or there would be no late reply to drop.
  ASSERT_TRUE(waitUntil([&] { return server().count("GET", kReasons) == 1; }));
  dialog_->reject();
  // Asked after the dialog's request, so answered after it.
  EXPECT_THROW(runTask(h_.rest.remote.getTransferReasons()), ServerException);
  EXPECT_TRUE(dialog_->cubit()->isClosed());
  // This check has meaning only after the wait above: by then the dialog's own delayed error has
  // come in and could have raised its toast.
  EXPECT_EQ(toast("Trễ"), nullptr);
}

TEST(TransferFlowTest, WrapsByWidthButAsksForOneRowAtLeast) {
  TransferFlow flow(8);
  for (const char* label : {"Khách đổi bàn", "Gộp bàn", "Nhập nhầm bàn", "Lý do khác"}) {
    flow.addItem(new TransferChoiceChip(QString::fromUtf8(label), false, {}));
  }
  const int row = flow.items().first()->sizeHint().height();
  EXPECT_EQ(flow.heightForWidth(720), row);
  // At a width of 120 each chip takes a row of its own, which gives four rows with three gaps of 8
  // between them.
  EXPECT_EQ(flow.heightForWidth(120), 4 * row + 3 * 8);
  // Laid out narrow once, the column holding it must not keep that height as its minimum.
  flow.resize(120, 200);
  EXPECT_EQ(flow.minimumSizeHint().height(), row);

  TransferFlow grid(12);
  grid.setCells(160, 88);
  for (int i = 0; i < 7; ++i) grid.addItem(new QWidget);
  // Four columns would be (728 − 3 × 12) / 4 = 173 wide, over the limit of 160, so a fifth is
  // needed: (728 − 4 × 12) / 5 = 136. Seven cells then fill two rows, 188 high with the gap.
  EXPECT_EQ(grid.heightForWidth(728), 2 * 88 + 12);  // five columns of at most 160
  grid.resize(728, 188);
  EXPECT_LE(grid.items().first()->width(), 160);
  EXPECT_EQ(grid.items().first()->height(), 88);
}
