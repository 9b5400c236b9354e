/*
 * Drives a printer settings page through its drop-downs, buttons and search field, then checks
 * what reached the stored settings, the recorded print jobs, the toasts and the widgets. A test
 * that needs stored settings writes them before it calls open, because the page reads them while
 * it loads. Work started by a click or a pick may end later, so the helpers and tests wait for a
 * toast, a signal or a page state before they assert. The last test joins the page to a separate
 * print queue, where the stored settings are the link between the two.
 */
#include "features/printer_settings/presentation/pages/printer_settings_page.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/inputs/kimo_search_field.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/services/pusher_printing_service.h"
#include "core/services/widget_to_image_service.h"
#include "features/printer_settings/domain/entities/receipt_template_names.h"
#include "features/printer_settings/presentation/layouts/sample_receipt_builder.h"
#include "features/printer_settings/presentation/widgets/action_button.h"
#include "features/printer_settings/presentation/widgets/preview_image_view.h"
#include "l10n/app_localizations.h"
#include "support/cashier_print_rig.h"
#include "support/escpos_decoder.h"

namespace {

// A fixed clock value, so the name of a saved preview is known in advance:
// receipt_preview_1717000000123.png.
constexpr qint64 kSavedAt = 1'717'000'000'123;

// Holds one page on one rig for each test. The ASSERT macros inside the void helpers leave just
// the helper, not the test that called it, so a failed open still returns to the test body.
class PrinterSettingsPageTest : public ::testing::Test {
 protected:
  // Opens the page on the rig's provider and spooler, in a window of that width.
  void open(const QStringList& installed, int width = 1400) {
    // The installed printers must be in the spooler before the page is built, since the page lists
    // them during its first load.
    rig_.spooler->printers = installed;
    rig_.window->resize(width, 1000);
    PrinterSettingsPage::Options options;
    // Both options are callbacks. The folder callback reads documents_ through this at the time of
    // the call, so the fixture has to outlive the page.
    options.documentsFolder = [this] { return documents_; };
    options.nowMs = [] { return kSavedAt; };
    // The window is the parent and deletes the page, so page_ is a plain pointer that the fixture
    // must not delete.
    page_ = new PrinterSettingsPage(rig_.scope(), options, rig_.window.get());
    // A widget takes one layout. A second call to open on the same window could not install its
    // own, so a test that needs another width resizes the window instead.
    auto* column = new QVBoxLayout(rig_.window.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page_);
    // Loading has to be over and the content built before a test touches role blocks or
    // drop-downs.
    ASSERT_TRUE(waitUntil([&] { return !page_->isLoading() && page_->content(); }));
    // Lets pending layout and paint events run, so that positions and sizes are settled for the
    // tests that compare geometry.
    QApplication::processEvents();
  }

  // Writes straight to the settings and does not tell the page. After open, a test has to click
  // refresh before the page can know the new value.
  void store(const QString& key, const QString& value) { ASSERT_TRUE(SharedPrefs::setString(key, value)); }

  // Picks the entry of the drop-down as a click in its list does.
  static void pick(QComboBox* box, int index) {
    // Also catches a failed text search: findText gives -1 for a missing entry, and the pick stops
    // here instead of clearing the selection.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, box->count());
    box->setCurrentIndex(index);
    // QComboBox emits activated for a user's choice, not for setCurrentIndex, so the signal is
    // sent by hand. Without it a slot connected to activated would not run.
    Q_EMIT box->activated(index);
  }
  // The text must match an entry in full, including case, as findText does by default.
  static void pick(QComboBox* box, const QString& text) { pick(box, box->findText(text)); }

  // Types the text into the field as one key press, as an input method does.
  static void type(QLineEdit* edit, const QString& text) {
    // QLineEdit inserts the text carried by the key event, so one event can hold a whole word with
    // Vietnamese letters. The text goes in at the cursor and does not replace what is there; clear
    // the field first for a new search.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
  }

  // Reads the list in its display order, so comparisons with it check the order as well as the
  // names.
  QStringList itemsOf(PrinterType role) const {
    QStringList items;
    QComboBox* box = page_->roleBox(role);
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }

  // Waits for a toast with that text and gives the toasts as "kind: title".
  bool waitForToast(const QString& title) {
    // Looks through the whole list of toasts, not just the newest, and accepts any kind. Tests
    // that care whether it was a success or an error compare rig_.toasts() as well.
    return waitUntil([&] {
      for (const QString& toast : rig_.toasts()) {
        // Section 1 runs to the end of the string, so a title with its own ": " stays whole.
        // "success: Đã lưu hình ảnh tại: x.png" gives "Đã lưu hình ảnh tại: x.png".
        if (toast.section(QStringLiteral(": "), 1) == title) return true;
      }
      return false;
    });
  }

  bool visibleText(QWidget* inside, const QString& value) const {
    for (KimoText* text : inside->findChildren<KimoText*>()) {
      // isVisibleTo asks whether the text would show if the page did, so the answer does not
      // depend on the window being on screen. The text has to be equal, not merely contained.
      if (text->isVisibleTo(page_) && text->text() == value) return true;
    }
    return false;
  }

  // Chooses form and role, clicks the test button and waits for the run to end. It does not judge
  // the outcome: a refused or failed print also has to emit testPrintFinished, and the caller
  // checks documents and toasts.
  void testPrint(ReceiptTemplateType type, PrinterType role) {
    // The list positions stand for the enum values, so both boxes must keep the order of
    // receiptTemplateTypes() and printerTypes().
    pick(page_->templateBox(), static_cast<int>(receiptTemplateTypes().indexOf(type)));
    pick(page_->testRoleBox(), static_cast<int>(printerTypes().indexOf(role)));
    ASSERT_TRUE(page_->testPrintButton()->isEnabled());
    int finished = 0;
    // Connected before the click, so that a run that ends at once, such as one for a role with no
    // printer, is counted too.
    const auto connection =
        QObject::connect(page_, &PrinterSettingsPage::testPrintFinished, [&finished] { ++finished; });
    QTest::mouseClick(page_->testPrintButton(), Qt::LeftButton);
    // EXPECT instead of ASSERT, so that the disconnect below is reached even when the wait times
    // out.
    EXPECT_TRUE(waitUntil([&] { return finished == 1; }));
    // The slot writes to a local variable. Left connected, the next test print would write to a
    // counter that no longer exists.
    QObject::disconnect(connection);
    EXPECT_FALSE(page_->isTestPrinting());
    EXPECT_EQ(page_->testPrintButton()->text(), QStringLiteral("In thử"));
  }

  // Declaration order matters here. documents_ is built from home_, and on teardown rig_ goes
  // first with its window and page, while the folder they use still exists.
  QTemporaryDir home_;
  // The folder is not created here; the saving test relies on it being absent at first.
  QString documents_ = QDir(home_.path()).filePath(QStringLiteral("Documents/Kimo"));
  CashierPrintRig rig_;
  PrinterSettingsPage* page_ = nullptr;
};

}  // namespace

TEST_F(PrinterSettingsPageTest, ListsTheSixRolesWithTheirLabelsAndStoredPrinters) {
  // Just two keys are stored, yet three roles show a printer below: kitchenMain takes over the
  // value of the older kitchen_printer key, while kitchenSub does not.
  store(QStringLiteral("bar_printer"), QStringLiteral("XP-80C"));
  store(QStringLiteral("kitchen_printer"), QStringLiteral("Bếp cũ"));
  open({QStringLiteral("XP-80C"), QStringLiteral("EPSON TM-T82")});

  const struct {
    PrinterType role;
    const char* label;
    const char* description;
    // nullptr means that no printer is stored, which the list shows as "(Chưa cấu hình)".
    const char* stored;  // shown in the test-role list
  } roles[] = {
      {PrinterType::kitchen, "Máy in bếp (cũ)",
       "Máy in cho phiếu chế biến bếp (đã lỗi thời, dùng kitchenMain/kitchenSub)", "Bếp cũ"},
      {PrinterType::kitchenMain, "Máy in bếp chính", "Máy in cho phiếu chế biến bếp chính", "Bếp cũ"},
      {PrinterType::kitchenSub, "Máy in bếp phụ", "Máy in cho phiếu chế biến bếp phụ", nullptr},
      {PrinterType::bar, "Máy in bar", "Máy in cho phiếu chế biến bar", "XP-80C"},
      {PrinterType::ingredient, "Máy in nguyên liệu", "Máy in cho phiếu nguyên liệu", nullptr},
      {PrinterType::cashier, "Máy in thu ngân", "Máy in cho hóa đơn thanh toán", nullptr},
  };
  QWidget* previous = nullptr;
  ASSERT_EQ(page_->testRoleBox()->count(), 6);
  for (int i = 0; i < 6; ++i) {
    const auto& expected = roles[i];
    SCOPED_TRACE(expected.label);
    QWidget* block = page_->roleBlock(expected.role);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(visibleText(block, QString::fromUtf8(expected.label)));
    EXPECT_TRUE(visibleText(block, QString::fromUtf8(expected.description)));
    if (previous) {
      EXPECT_GT(block->y(), previous->y());  // table order
    }
    previous = block;

    // Orange when a printer is stored for it, installed or not.
    EXPECT_EQ(block->property("configured").toBool(), expected.stored != nullptr);
    // The drop-down offers installed printers and nothing else. For a stored printer that is not
    // among them it has no current entry and falls back to its hint.
    QComboBox* box = page_->roleBox(expected.role);
    EXPECT_EQ(itemsOf(expected.role), (QStringList{"XP-80C", "EPSON TM-T82"}));
    EXPECT_EQ(box->placeholderText(), QStringLiteral("Chọn máy in"));
    // The stored printer is the value only while it is listed.
    EXPECT_EQ(box->currentText(), expected.role == PrinterType::bar ? QStringLiteral("XP-80C") : QString());
    EXPECT_EQ(box->currentIndex() >= 0, expected.role == PrinterType::bar);

    // Unlike the drop-down above, this list names the stored printer even when it is not
    // installed, for example "Máy in bếp chính (Bếp cũ)".
    const QString suffix = expected.stored ? QStringLiteral("(") + QString::fromUtf8(expected.stored) + ")"
                                           : QStringLiteral("(Chưa cấu hình)");
    EXPECT_EQ(page_->testRoleBox()->itemText(i), QString::fromUtf8(expected.label) + " " + suffix);
  }
  // The stored one stands out in its list.
  QComboBox* bar = page_->roleBox(PrinterType::bar);
  // XP-80C is entry 0 because it comes first in the installed list; entry 1 has no colour of its
  // own.
  EXPECT_EQ(bar->itemData(0, Qt::ForegroundRole).value<QBrush>().color(), KimoColors::primary);
  EXPECT_FALSE(bar->itemData(1, Qt::ForegroundRole).isValid());

  EXPECT_EQ(page_->testRole(), PrinterType::cashier);
  // The cashier is the last of the six roles, so the default test role sits at index 5.
  EXPECT_EQ(page_->testRoleBox()->currentIndex(), 5);
  EXPECT_TRUE(page_->noPrinterBox()->isHidden());
  EXPECT_TRUE(page_->searchField()->isVisibleTo(page_));
  EXPECT_TRUE(visibleText(page_, QStringLiteral("Cài đặt máy in")));
}

TEST_F(PrinterSettingsPageTest, WithoutPrintersOnlyTheRedBoxShowsAndStoredRolesStillPrintToTheirName) {
  store(QStringLiteral("bar_printer"), QStringLiteral("Máy in cũ"));
  open({});
  EXPECT_TRUE(page_->noPrinterBox()->isVisibleTo(page_));
  EXPECT_TRUE(visibleText(page_->noPrinterBox(), QStringLiteral("Không tìm thấy máy in")));
  EXPECT_TRUE(visibleText(page_->noPrinterBox(), QStringLiteral("Vui lòng kiểm tra kết nối máy in của bạn")));
  EXPECT_FALSE(page_->searchField()->isVisibleTo(page_));
  EXPECT_FALSE(page_->roleBlock(PrinterType::bar)->isVisibleTo(page_));
  // Index 3 is the bar, as in the role table of the test above.
  EXPECT_EQ(page_->testRoleBox()->itemText(3), QStringLiteral("Máy in bar (Máy in cũ)"));

  // Test printing stays possible with no printer installed, because the role still has a stored
  // name to send to.
  testPrint(ReceiptTemplateType::materialBar, PrinterType::bar);
  // The spooler's documents list holds attempts as well as successes: this one is recorded
  // although the toast reports a failure.
  ASSERT_EQ(rig_.spooler->documents.size(), 1);
  EXPECT_EQ(rig_.spooler->documents[0].printer, QStringLiteral("Máy in cũ"));
  EXPECT_TRUE(waitForToast(QStringLiteral("In thử thất bại")));
}

TEST_F(PrinterSettingsPageTest, SearchFiltersEveryListWithoutCaseAndTheClearButtonShowsAllAgain) {
  // The cashier's stored printer matches some of the searches and not others, which lets the loop
  // check a role whose printer drops out of the list.
  store(QStringLiteral("cashier_printer"), QStringLiteral("XP-80C Quầy"));
  const QStringList installed{"XP-80C Quầy", "EPSON TM-T82 Bếp", "Star TSP143 Bar"};
  open(installed);
  QLineEdit* edit = page_->searchField()->lineEdit();

  const struct {
    const char* typed;
    QStringList shown;
  } searches[] = {
      {"tm-t", {"EPSON TM-T82 Bếp"}},
      {"BẾP", {"EPSON TM-T82 Bếp"}},
      {"ar", {"Star TSP143 Bar"}},
      {"8", {"XP-80C Quầy", "EPSON TM-T82 Bếp"}},
      {"không có", {}},
  };
  for (const auto& search : searches) {
    SCOPED_TRACE(search.typed);
    // Empties the field first, since typing adds to the text that is already there.
    edit->clear();
    type(edit, QString::fromUtf8(search.typed));
    ASSERT_TRUE(waitUntil([&] { return page_->shownPrinters() == search.shown; }));
    for (PrinterType role : printerTypes()) {
      // With no match the list is not empty but holds one line of explanation, so its count is 1
      // and not 0.
      EXPECT_EQ(itemsOf(role), search.shown.isEmpty() ? QStringList{"Không tìm thấy máy in"} : search.shown);
    }
    // The cashier's printer, when hidden, leaves the hint but keeps the orange outline.
    const bool cashierShown = search.shown.contains(QStringLiteral("XP-80C Quầy"));
    EXPECT_EQ(page_->roleBox(PrinterType::cashier)->currentIndex() >= 0, cashierShown);
    EXPECT_TRUE(page_->roleBlock(PrinterType::cashier)->property("configured").toBool());
  }

  // "Không tìm thấy máy in" has no value: picking it stores nothing.
  pick(page_->roleBox(PrinterType::bar), 0);
  // There is no signal or toast to wait for when nothing should happen, so the event loop is run
  // to give a wrong save the chance to show itself.
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(SharedPrefs::getString(QStringLiteral("bar_printer")).has_value());
  EXPECT_TRUE(rig_.toasts().isEmpty());

  KimoIconButton* clear = page_->searchField()->clearButton();
  ASSERT_TRUE(clear->isVisibleTo(page_));
  QTest::mouseClick(clear, Qt::LeftButton);
  // The clear button has to undo the filter as well as the text, and the cashier's printer becomes
  // the current entry again without being picked.
  ASSERT_TRUE(waitUntil([&] { return page_->shownPrinters() == installed; }));
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_EQ(itemsOf(PrinterType::bar), installed);
  EXPECT_EQ(page_->roleBox(PrinterType::cashier)->currentText(), QStringLiteral("XP-80C Quầy"));
}

TEST_F(PrinterSettingsPageTest, PickingAPrinterSavesItForTheRoleAndTheRootProvider) {
  open({QStringLiteral("XP-80C"), QStringLiteral("EPSON TM-T82")});
  // kitchenMain is used because it can inherit from the older key. The checks below make sure the
  // choice lands under its own key and leaves kitchen_printer unset.
  pick(page_->roleBox(PrinterType::kitchenMain), QStringLiteral("EPSON TM-T82"));
  ASSERT_TRUE(waitForToast(QStringLiteral("Đã lưu cấu hình máy in")));
  EXPECT_EQ(rig_.toasts(), QStringList{"success: Đã lưu cấu hình máy in"});

  EXPECT_EQ(SharedPrefs::getString(QStringLiteral("kitchen_main_printer")), QStringLiteral("EPSON TM-T82"));
  EXPECT_FALSE(SharedPrefs::getString(QStringLiteral("kitchen_printer")).has_value());
  // Asks the rig's provider rather than the page, so the choice has to be known outside the page
  // too.
  EXPECT_EQ(runTask(rig_.printers.getPrinter(PrinterType::kitchenMain)), QStringLiteral("EPSON TM-T82"));
  EXPECT_EQ(page_->rolePrinter(PrinterType::kitchenMain), QStringLiteral("EPSON TM-T82"));
  EXPECT_TRUE(page_->roleBlock(PrinterType::kitchenMain)->property("configured").toBool());
  EXPECT_EQ(page_->roleBox(PrinterType::kitchenMain)->currentText(), QStringLiteral("EPSON TM-T82"));
  EXPECT_EQ(page_->testRoleBox()->itemText(1), QStringLiteral("Máy in bếp chính (EPSON TM-T82)"));

  // The next test print goes to it at once.
  testPrint(ReceiptTemplateType::kitchen, PrinterType::kitchenMain);
  // printed() is used here instead of documents, so an attempt that failed would not count.
  ASSERT_EQ(rig_.spooler->printed().size(), 1);
  EXPECT_EQ(rig_.spooler->printed()[0].printer, QStringLiteral("EPSON TM-T82"));
}

TEST_F(PrinterSettingsPageTest, AChoiceTheStoreRefusesIsReportedAsAnError) {
  // The page loads while the settings still work; the store is broken afterwards, so the save is
  // the step that fails.
  open({QStringLiteral("XP-80C")});
  // From here on the settings file sits under a plain file, so no write can reach it.
  QTemporaryDir dir;
  // A path such as not-a-folder/settings.ini cannot be created while not-a-folder is a plain file.
  // This does not depend on file permissions, which an administrator account could override.
  const QString blocker = QDir(dir.path()).filePath(QStringLiteral("not-a-folder"));
  {
    // The inner block closes the file before the settings are pointed below it.
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  SharedPrefs::resetForTesting();
  SharedPrefs::setSettingsFilePath(QDir(blocker).filePath(QStringLiteral("settings.ini")));
  SharedPrefs::setSecretStore(std::make_shared<InMemorySecretStore>());
  SharedPrefs::setSecretStoreTimeoutMs(200);
  runTask(SharedPrefs::init());

  pick(page_->roleBox(PrinterType::cashier), QStringLiteral("XP-80C"));
  ASSERT_TRUE(waitForToast(QStringLiteral("Lỗi khi lưu cấu hình máy in")));
  EXPECT_EQ(rig_.toasts(), QStringList{"error: Lỗi khi lưu cấu hình máy in"});
  // The store is started afresh before it is read, so a value that had merely stayed in memory
  // would not be mistaken for a saved one.
  SharedPrefs::resetForTesting();
  runTask(SharedPrefs::init());
  EXPECT_FALSE(SharedPrefs::getString(QStringLiteral("cashier_printer")).has_value());
}

TEST_F(PrinterSettingsPageTest, TestPrintPrintsTheChosenFormOnTheChosenRolesPrinter) {
  store(QStringLiteral("cashier_printer"), CashierPrintRig::kPrinter);
  // The kitchen key itself stays empty. The cancelProduct form below goes to the kitchen role and
  // still has to reach this printer, so the older role is served by the kitchenMain setting.
  store(QStringLiteral("kitchen_main_printer"), CashierPrintRig::kPrinter);
  open({CashierPrintRig::kPrinter});

  for (ReceiptTemplateType type : receiptTemplateTypes()) {
    const QString name = receiptTemplateDisplayName(type);
    SCOPED_TRACE(name.toStdString());
    const PrinterType role =
        type == ReceiptTemplateType::cancelProduct ? PrinterType::kitchen : PrinterType::cashier;
    // Documents pile up over the loop, so each turn compares with the count before its own print.
    const qsizetype before = rig_.spooler->documents.size();
    testPrint(type, role);
    ASSERT_EQ(rig_.spooler->documents.size(), before + 1);
    const RecordingPrintSpooler::Document& sent = rig_.spooler->documents.last();
    EXPECT_EQ(sent.printer, CashierPrintRig::kPrinter);
    EXPECT_EQ(sent.name, QStringLiteral("Print Job"));
    // What went out is that form: its raster is as high as the form's render.
    const EscPosPrintout printout = decodeEscPos(sent.bytes, 576);
    ASSERT_TRUE(printout.ok) << printout.error.toStdString();
    // Renders the same sample with the Vietnamese texts, independently of the page, to get the
    // height the printout must have.
    const std::optional<QImage> form =
        WidgetToImageService::render(*buildSampleReceipt(type, AppLocalizations::of(QStringLiteral("vi"))));
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(printout.image.height(), form->height());
    // The title contains the form's name, so each turn waits for a toast that names its own form.
    EXPECT_TRUE(waitForToast(QStringLiteral("In thử \"") + name + QStringLiteral("\" thành công")));
  }
}

TEST_F(PrinterSettingsPageTest, TestPrintWithoutAPrinterOrOnOneThatFailsSaysSo) {
  // This printer is stored but not installed, so the ingredient case gets as far as the spooler
  // while the other two stop before it.
  store(QStringLiteral("ingredient_printer"), QStringLiteral("Đã gỡ"));
  open({CashierPrintRig::kPrinter});
  const struct {
    PrinterType role;
    const char* toast;
    // Expected attempts: 0 when no printer is stored for the role, 1 when one is stored and the
    // spooler fails on it.
    int documents;
  } cases[] = {
      {PrinterType::bar, "Chưa cấu hình Máy in bar. Vui lòng cấu hình máy in trước.", 0},
      {PrinterType::cashier, "Chưa cấu hình Máy in thu ngân. Vui lòng cấu hình máy in trước.", 0},
      {PrinterType::ingredient, "In thử thất bại", 1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.toast);
    // Cleared for each case, so the counts in the table are not added up.
    rig_.spooler->documents.clear();
    testPrint(ReceiptTemplateType::materialIngredient, test.role);
    EXPECT_EQ(rig_.spooler->documents.size(), test.documents);
    ASSERT_FALSE(rig_.toasts().isEmpty());
    // The newest toast comes first in the list; that is why each case finds its own text there and
    // not that of the case before.
    EXPECT_EQ(rig_.toasts().first(), QStringLiteral("error: ") + QString::fromUtf8(test.toast));
  }
  // A spooler step that fails is a failed test print too.
  rig_.spooler->failAt(SpoolStep::startPage, 5);
  store(QStringLiteral("bar_printer"), CashierPrintRig::kPrinter);
  // The bar printer was written behind the page's back. The refresh makes the page read it, and
  // the wait keeps the test print from starting with the old state.
  QTest::mouseClick(page_->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return page_->rolePrinter(PrinterType::bar).has_value(); }));
  rig_.spooler->documents.clear();
  testPrint(ReceiptTemplateType::bill, PrinterType::bar);
  // The document had been opened before the page failed, so one attempt is on record.
  EXPECT_EQ(rig_.spooler->documents.size(), 1);
  EXPECT_EQ(rig_.toasts().first(), QStringLiteral("error: In thử thất bại"));
}

TEST_F(PrinterSettingsPageTest, ThePreviewShowsTheRenderZoomsBetweenHalfAndTwiceAndGoesWithAnotherForm) {
  open({CashierPrintRig::kPrinter});
  EXPECT_TRUE(page_->previewPlaceholder()->isVisibleTo(page_));
  EXPECT_TRUE(visibleText(page_->previewCard(), QStringLiteral("Chưa có mẫu xem trước")));
  EXPECT_TRUE(visibleText(page_->previewCard(), QStringLiteral("Nhấn \"Tạo mẫu xem trước\" để xem")));
  EXPECT_FALSE(page_->saveImageButton()->isEnabled());
  ASSERT_EQ(page_->templateBox()->count(), 8);
  EXPECT_EQ(page_->templateBox()->currentText(), QStringLiteral("Phiếu tạm tính"));

  pick(page_->templateBox(), QStringLiteral("Phiếu hủy món"));
  QTest::mouseClick(page_->generateButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return page_->previewImage().has_value() && !page_->isGeneratingPreview(); }));
  // A reference into the page's optional image. It is valid until another form is picked below,
  // which empties that optional.
  const QImage& image = *page_->previewImage();
  const std::optional<QImage> expected = WidgetToImageService::render(
      *buildSampleReceipt(ReceiptTemplateType::cancelProduct, AppLocalizations::of(QStringLiteral("vi"))));
  ASSERT_TRUE(expected.has_value());
  // Sizes are compared, not pixels. The 576 pixels of width equal the width at which the test
  // prints are decoded.
  EXPECT_EQ(image.size(), expected->size());
  EXPECT_EQ(image.width(), 576);
  EXPECT_EQ(page_->previewSizeText()->text(),
            QStringLiteral("Kích thước: 576x") + QString::number(image.height()) + QStringLiteral(" pixels"));
  EXPECT_TRUE(page_->saveImageButton()->isEnabled());
  EXPECT_FALSE(page_->previewPlaceholder()->isVisibleTo(page_));

  PreviewImageView* view = page_->previewView();
  ASSERT_TRUE(view->isVisibleTo(page_));
  EXPECT_EQ(view->height(), PrinterSettingsPage::kPreviewHeight);
  EXPECT_EQ(view->imageSize(), image.size());
  // Fitted at first: the whole image inside the view.
  EXPECT_DOUBLE_EQ(view->zoom(), 1.0);
  const QSizeF fitted = view->shownSize();
  // Half a pixel of slack allows for rounding when the image is scaled.
  EXPECT_LE(fitted.height(), view->viewport()->height() + 0.5);
  EXPECT_LE(fitted.width(), view->viewport()->width() + 0.5);

  // Sends one event per step, with 120 units for a wheel notch, so that the zoom limit applies
  // after each step and not just to the sum.
  const auto wheel = [view](int steps) {
    for (int i = 0; i < std::abs(steps); ++i) {
      const QPointF at = QRectF(view->viewport()->rect()).center();
      QWheelEvent event(at, view->viewport()->mapToGlobal(at), {}, {0, steps > 0 ? 120 : -120}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(view->viewport(), &event);
    }
  };
  const struct {
    int steps;
    qreal zoom;
  } zooms[] = {{1, 1.2}, {20, 2.0}, {-1, 2.0 / 1.2}, {-40, 0.5}, {2, 0.5 * 1.44}};
  for (const auto& step : zooms) {
    SCOPED_TRACE(step.steps);
    wheel(step.steps);
    EXPECT_NEAR(view->zoom(), step.zoom, 1e-9);
    EXPECT_NEAR(view->shownSize().height(), fitted.height() * step.zoom, 0.01);
  }
  // Values set directly are held to the same limits as the wheel: 10 becomes the maximum and 0 the
  // minimum.
  view->setZoom(10);
  EXPECT_DOUBLE_EQ(view->zoom(), PreviewImageView::kMaxZoom);
  view->setZoom(0);
  EXPECT_DOUBLE_EQ(view->zoom(), PreviewImageView::kMinZoom);

  // A preview belongs to the form it was made from. Another choice drops the image, so the wrong
  // form cannot be saved under the new selection.
  pick(page_->templateBox(), QStringLiteral("Hóa đơn thanh toán"));
  EXPECT_FALSE(page_->previewImage().has_value());
  EXPECT_FALSE(page_->saveImageButton()->isEnabled());
  EXPECT_TRUE(page_->previewPlaceholder()->isVisibleTo(page_));
  EXPECT_EQ(page_->selectedTemplate(), ReceiptTemplateType::bill);
}

TEST_F(PrinterSettingsPageTest, SavingThePreviewWritesReceiptPreviewAtMillisecondsIntoTheDocumentsFolder) {
  EXPECT_EQ(PrinterSettingsPage::previewFilePath(QStringLiteral("/home/an/Documents"), 1717000000123),
            QStringLiteral("/home/an/Documents/receipt_preview_1717000000123.png"));
  open({CashierPrintRig::kPrinter});
  ASSERT_FALSE(QDir(documents_).exists());  // made when missing
  QTest::mouseClick(page_->generateButton(), Qt::LeftButton);
  // The save button is enabled once an image exists, so it serves as the sign that the preview is
  // ready.
  ASSERT_TRUE(waitUntil([&] { return page_->saveImageButton()->isEnabled(); }));

  const QString path = QDir(documents_).filePath(QStringLiteral("receipt_preview_1717000000123.png"));
  // The clock is fixed, so both rounds write to the same path; the folder must still hold one file
  // at the end.
  for (int round = 0; round < 2; ++round) {  // the same millisecond replaces the file
    SCOPED_TRACE(round);
    QTest::mouseClick(page_->saveImageButton(), Qt::LeftButton);
    // The toast shows the path with the separators of the platform, while the test builds it with
    // forward slashes.
    ASSERT_TRUE(waitForToast(QStringLiteral("Đã lưu hình ảnh tại: ") + QDir::toNativeSeparators(path)));
    QImage saved;
    ASSERT_TRUE(saved.load(path, "PNG"));
    EXPECT_EQ(saved.size(), page_->previewImage()->size());
    EXPECT_EQ(QDir(documents_).entryList(QDir::Files), QStringList{"receipt_preview_1717000000123.png"});
  }

  // A documents "folder" that is a file cannot take it.
  QDir(documents_).removeRecursively();
  {
    QFile file(documents_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QTest::mouseClick(page_->saveImageButton(), Qt::LeftButton);
  // The reason after the prefix depends on the system, so just the start of the text is compared.
  ASSERT_TRUE(waitUntil(
      [&] { return rig_.toasts().first().startsWith(QStringLiteral("error: Lỗi khi lưu hình ảnh: ")); }));
}

TEST_F(PrinterSettingsPageTest, RefreshListsThePrintersAgainAndSetsTheTestRoleBackToTheCashier) {
  open({QStringLiteral("XP-80C")});
  // Index 3 is the bar; moving away from the cashier is what makes the reset visible later.
  pick(page_->testRoleBox(), 3);
  EXPECT_EQ(page_->testRole(), PrinterType::bar);
  // Changes the spooler but not the page, which keeps its old list until it is refreshed.
  rig_.spooler->printers = {QStringLiteral("XP-80C"), QStringLiteral("XP-58 Bar")};
  type(page_->searchField()->lineEdit(), QStringLiteral("bar"));
  // "bar" matches nothing in the old list of XP-80C. Waiting for the empty result makes sure the
  // filter is in force before the reload.
  ASSERT_TRUE(waitUntil([&] { return page_->shownPrinters().isEmpty(); }));

  int loads = 0;
  // Connected after open, so the first load is not counted and one refresh means exactly 1.
  QObject::connect(page_, &PrinterSettingsPage::initialized, [&loads] { ++loads; });
  QTest::mouseClick(page_->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return loads == 1; }));
  EXPECT_FALSE(page_->isLoading());
  // The full list and the filtered one are kept apart: the reload replaces both, and "bar" now
  // finds "XP-58 Bar".
  EXPECT_EQ(page_->allPrinters(), (QStringList{"XP-80C", "XP-58 Bar"}));
  // The search on screen still holds.
  EXPECT_EQ(page_->shownPrinters(), QStringList{"XP-58 Bar"});
  EXPECT_EQ(page_->testRole(), PrinterType::cashier);
  EXPECT_EQ(page_->testRoleBox()->currentIndex(), 5);
}

TEST_F(PrinterSettingsPageTest, CardsStandInTwoColumnsOnlyWhenTheBodyIsWiderThan1200) {
  const struct {
    int window;
    bool twoColumns;
  } widths[] = {{1400, true}, {1100, false}};
  for (const auto& width : widths) {
    SCOPED_TRACE(width.window);
    // The page is opened at the first width and resized for the second, so the test also covers a
    // switch from two columns to one on a live page.
    if (!page_) {
      open({QStringLiteral("XP-80C")}, width.window);
    } else {
      rig_.window->resize(width.window, 1000);
    }
    ASSERT_TRUE(waitUntil([&] { return page_->isTwoColumns() == width.twoColumns; }));
    // The column flag can change before the cards have moved, so pending layout events run before
    // the geometry is read.
    QApplication::processEvents();
    const QRect selection = page_->selectionCard()->geometry();
    const QRect preview = page_->previewCard()->geometry();
    const QRect actions = page_->actionsCard()->geometry();
    if (width.twoColumns) {
      // QRect::right() is the last pixel inside the card. A card from 0 to 599 followed by a gap
      // of 24 puts the next at 624, and the check asks for at least 623.
      EXPECT_GE(preview.left(), selection.right() + 24);
      EXPECT_EQ(preview.top(), selection.top());
      // In two columns the actions card stands below the selection card on the left; in one column
      // it comes after the preview.
      EXPECT_GE(actions.top(), selection.bottom() + 24);
      EXPECT_EQ(actions.left(), selection.left());
    } else {
      EXPECT_EQ(preview.left(), selection.left());
      EXPECT_GE(preview.top(), selection.bottom() + 24);
      EXPECT_GE(actions.top(), preview.bottom() + 24);
    }
  }
}

TEST_F(PrinterSettingsPageTest, ARoleChangedHereIsWhereTheNextQueuedTicketPrints) {
  // The print queue on a provider of its own, as the locator gives it.
  PrinterProvider queueProvider;
  // The queue shares the print service with the rig but not the provider, so the stored setting is
  // the way a choice on the page can reach it. The provider is declared first because the queue
  // keeps a pointer to it.
  PusherPrintingService queue(&rig_.service, &queueProvider);
  // Drops the rest between jobs, which would just slow the test down.
  queue.setPauseAfterJob(std::chrono::milliseconds(0));
  store(QStringLiteral("bar_printer"), QStringLiteral("Bar-1"));
  // Builds a ticket with one product line as the server would send it and gives it to the queue.
  // The order id also makes the line id unique: order 2 gets 102.
  const auto barTicket = [&queue](qint64 orderId) {
    const QJsonObject order{{"id", orderId}, {"code", QStringLiteral("DH%1").arg(orderId)}, {"type", 3}};
    const QJsonArray products{QJsonObject{{"product_id", 1},
                                          {"product_name", "Trà đá"},
                                          {"responsible_department", "2"},
                                          {"quantity", 1},
                                          {"order_detail_id", 100 + orderId}}};
    auto event = MaterialReceiptEvent::fromJson(QJsonObject{{"order", order}, {"products", products}});
    ASSERT_TRUE(event.ok());
    runTask(queue.printMaterialReceipt(event.value()));
    // Both conditions are needed: the list can be empty while the last job is still printing.
    ASSERT_TRUE(waitUntil([&] { return !queue.isProcessing() && queue.queuedJobs() == 0; }));
  };
  // Lists printers in the order the jobs were completed, so the test checks which ticket went
  // where and not just how many.
  const auto printedOn = [this] {
    QStringList names;
    for (const auto& document : rig_.spooler->printed()) names.append(document.printer);
    return names;
  };

  open({QStringLiteral("Bar-1"), QStringLiteral("Bar-2")});
  barTicket(1);
  EXPECT_EQ(printedOn(), QStringList{"Bar-1"});

  // The bar printer jams; staff pick the spare.
  pick(page_->roleBox(PrinterType::bar), QStringLiteral("Bar-2"));
  // The choice must be stored before the next ticket is queued; otherwise that ticket could still
  // go to Bar-1.
  ASSERT_TRUE(waitForToast(QStringLiteral("Đã lưu cấu hình máy in")));
  barTicket(2);
  barTicket(3);
  // The first job stays on Bar-1 and the two later ones go to Bar-2, so the queue must look the
  // printer up again instead of keeping the one it used first.
  EXPECT_EQ(printedOn(), (QStringList{"Bar-1", "Bar-2", "Bar-2"}));
}
