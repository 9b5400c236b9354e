/*
 * Lets staff assign an installed printer to each printer role, preview the printed forms with
 * sample data, save the preview as a PNG and send a test print. Opening and refreshing run the
 * same steps: read the printer names, read the stored role choices, then redraw. The coroutines
 * change the page's fields first and then call the refresh methods, which rewrite the widgets from
 * those fields. Each coroutine watches the page through a QPointer and leaves after a wait if the
 * page is gone. The cards are built once, after the first load, and later only refilled and moved
 * between one and two columns.
 */
#include "features/printer_settings/presentation/pages/printer_settings_page.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QSaveFile>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <stdexcept>

#include "core/errors/error_message.h"
#include "core/logs/talker_service.h"
#include "core/presentation/pages/loading_page.h"
#include "core/presentation/ui_kit/inputs/kimo_search_field.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/popup_placement.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/providers/printer_provider.h"
#include "core/services/printer_service.h"
#include "core/services/widget_to_image_service.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/printer_settings/domain/entities/receipt_template_names.h"
#include "features/printer_settings/presentation/layouts/sample_receipt_builder.h"
#include "features/printer_settings/presentation/widgets/action_button.h"
#include "features/printer_settings/presentation/widgets/centered_flow_layout.h"
#include "features/printer_settings/presentation/widgets/preview_image_view.h"
#include "features/printer_settings/presentation/widgets/printer_settings_glyphs.h"

namespace {

using Glyph = PrinterSettingsGlyph;

const QColor kPageBackground(0xF8, 0xF9, 0xFA);
const QColor kInk(0x21, 0x21, 0x21);
const QColor kGrey(0x75, 0x75, 0x75);
const QColor kLightGrey(0x9E, 0x9E, 0x9E);
const QColor kOutline(0xE0, 0xE0, 0xE0);
const QColor kRed(0xD3, 0x2F, 0x2F);

// Serves both as the heading of the warning box and as the row that stands in when a search
// matches nothing.
const QString kNoPrinter = QStringLiteral("Không tìm thấy máy in");
const QString kChoosePrinter = QStringLiteral("Chọn máy in");

// Item data of the drop-down lists.
constexpr int kNameRole = Qt::UserRole;        // a printer name, or the role's / layout's index
// The closed box shows the item's full text, while TestRoleDelegate draws the open list from these
// separate parts, since label and suffix differ in font and colour.
constexpr int kLabelRole = Qt::UserRole + 1;   // test-role list: the role's label
constexpr int kSuffixRole = Qt::UserRole + 2;  // test-role list: "(name)" or "(Chưa cấu hình)"
constexpr int kChosenRole = Qt::UserRole + 3;  // test-role list: the role has a printer

// %1 is the left padding, filled in per box. "combobox-popup: 0" makes the popup a plain list
// instead of a menu; without it some styles ignore the limit on visible rows. The built-in arrow
// is sized to nothing because SettingsCombo paints its own chevron in the 28 px strip.
const char* kComboStyle =
    "QComboBox#settingsCombo { background: white; border: 1px solid #E0E0E0; border-radius: 8px;"
    " padding: 0 32px 0 %1px; color: #212121; font-size: 14px; combobox-popup: 0; }"
    "QComboBox#settingsCombo:hover { border-color: #BDBDBD; }"
    "QComboBox#settingsCombo:focus, QComboBox#settingsCombo:on { border-color: #F9660C; }"
    "QComboBox#settingsCombo::drop-down { border: none; width: 28px; }"
    "QComboBox#settingsCombo::down-arrow { image: none; width: 0; height: 0; }"
    "QListView#settingsMenu { background: white; border: 1px solid #EEEEEE; border-radius: 8px;"
    " padding: 4px; outline: none; font-size: 14px; }"
    "QListView#settingsMenu::item { min-height: 36px; padding: 0 8px; border-radius: 6px; }"
    "QListView#settingsMenu::item:selected { background: rgba(249, 102, 12, 26); }";

void fill(QWidget* widget, const QColor& color) {
  // The palette colour is painted only with auto-fill on; a plain child widget otherwise lets its
  // parent show through.
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
}

KimoText* text(const QString& value, const TextStyle& style, QWidget* parent) {
  auto* label = new KimoText(value, KimoTextStyle::nonSelectable, parent);
  label->setTextStyle(style);
  return label;
}

// A glyph on a rounded square of brand orange at 10 %.
QWidget* badge(Glyph glyph, int size, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("iconBadge"));
  box->setAttribute(Qt::WA_StyledBackground);
  box->setStyleSheet(
      QStringLiteral("#iconBadge { background: rgba(249, 102, 12, 26); border-radius: 10px; }"));
  // Eight pixels of padding on each side: a glyph of 20 gives a square of 36, one of 24 a square
  // of 40.
  box->setFixedSize(size + 16, size + 16);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(8, 8, 8, 8);
  row->addWidget(new PrinterSettingsGlyphView(glyph, size, KimoColors::primary, box));
  return box;
}

// A white card, corners rounded by 16 with a soft shadow, opening with a
// tinted band: glyph, title and subtitle.
QWidget* card(const QString& name, Glyph glyph, const QString& title, const QString& subtitle,
              QVBoxLayout** body) {
  // The card starts without a parent; buildContent() hands it to the scrolled page. The caller
  // gets the empty content column through `body` and adds its own rows there.
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("printerSettingsCard"));
  box->setProperty("card", name);
  box->setAttribute(Qt::WA_StyledBackground);
  box->setStyleSheet(QStringLiteral("#printerSettingsCard { background: white; border-radius: 16px; }"));
  auto* shadow = new QGraphicsDropShadowEffect(box);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 4);
  shadow->setColor(QColor(0, 0, 0, 20));
  box->setGraphicsEffect(shadow);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* band = new QWidget(box);
  // The style rule names this id, so it colours the band alone and does not spread to the labels
  // and badge inside it.
  band->setObjectName(QStringLiteral("cardHeader"));
  band->setAttribute(Qt::WA_StyledBackground);
  band->setStyleSheet(
      QStringLiteral("#cardHeader { background: rgba(249, 102, 12, 13);"
                     " border-top-left-radius: 16px; border-top-right-radius: 16px; }"));
  auto* bandRow = new QHBoxLayout(band);
  bandRow->setContentsMargins(20, 16, 20, 16);
  bandRow->setSpacing(12);
  bandRow->addWidget(badge(glyph, 20, band));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* heading = text(title, TextStyle{16, 600, kInk}, band);
  heading->setObjectName(QStringLiteral("cardTitle"));
  titles->addWidget(heading);
  // The actions card passes no subtitle; skipping the label also avoids the 2 px gap it would
  // leave under the title.
  if (!subtitle.isEmpty()) {
    auto* under = text(subtitle, TextStyle{13, 400, kGrey}, band);
    under->setObjectName(QStringLiteral("cardSubtitle"));
    titles->addWidget(under);
  }
  bandRow->addLayout(titles, 1);
  column->addWidget(band);

  *body = new QVBoxLayout;
  (*body)->setContentsMargins(20, 20, 20, 20);
  (*body)->setSpacing(12);
  column->addLayout(*body);
  return box;
}

// A drop-down of the page: an optional glyph before the text and a chevron at
// the end; its menu opens right under it.
class SettingsCombo : public QComboBox {
 public:
  SettingsCombo(std::optional<Glyph> lead, const QString& hint, QWidget* parent)
      : QComboBox(parent), lead_(lead) {
    setObjectName(QStringLiteral("settingsCombo"));
    setFixedHeight(44);
    setCursor(Qt::PointingHandCursor);
    // StrongFocus takes focus by click and Tab but not by wheel. With the usual wheel focus of a
    // combo box, scrolling over it would focus it first and defeat the check in wheelEvent().
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(18, 18));
    setPlaceholderText(hint);
    // The width follows a minimum of 12 characters, not the longest entry, so a long printer name
    // cannot push the card wider.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    auto* menu = new QListView(this);
    menu->setObjectName(QStringLiteral("settingsMenu"));
    menu->setTextElideMode(Qt::ElideRight);
    setView(menu);
    setMaxVisibleItems(10);
    // With a glyph the text starts at 40: 12 of margin, 20 of glyph and 8 of gap. Without one it
    // starts at 12.
    setStyleSheet(QString::fromLatin1(kComboStyle).arg(lead ? 40 : 12));
    // A styled delegate draws the rows through the style sheet, so the ::item rules for height,
    // padding and selection take effect.
    setItemDelegate(new QStyledItemDelegate(this));
  }

  void showPopup() override {
    // The base call comes first because the popup has its place and size only once it is shown;
    // then it can be moved to fit.
    QComboBox::showPopup();
    keepPopupInWindow(this);
  }

 protected:
  // The wheel scrolls the page unless the list has the focus.
  void wheelEvent(QWheelEvent* event) override {
    if (hasFocus()) {
      QComboBox::wheelEvent(event);
    } else {
      // An ignored wheel event travels up to the parent, and so reaches the scroll area.
      event->ignore();
    }
  }

  void paintEvent(QPaintEvent* event) override {
    // The base class draws frame and text first; glyph and chevron go on top, into the space the
    // style's paddings keep free. At the fixed height of 44 both sit 12 px from the top.
    QComboBox::paintEvent(event);
    QPainter painter(this);
    if (lead_)
      PrinterSettingsGlyphs::paint(painter, QRectF(12, (height() - 20) / 2.0, 20, 20), *lead_, kGrey);
    KimoIcons::paint(painter, QRectF(width() - 28, (height() - 20) / 2.0, 20, 20), KimoGlyph::chevronDown,
                     QColor(0x61, 0x61, 0x61));
  }

 private:
  // Empty for a box without a glyph; it must agree with the padding chosen in the constructor.
  std::optional<Glyph> lead_;
};

// Rows of the test-role list: the label, dark when the role has a printer and
// grey otherwise, then its printer in small grey or "(Chưa cấu hình)" in small
// red italic.
class TestRoleDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // initStyleOption() has just copied the item's full text into the option. Left there, it would
    // be drawn under the label and suffix.
    plain.text.clear();
    // The row's background only: the two texts are drawn below.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, option.widget);

    const bool chosen = index.data(kChosenRole).toBool();
    const QRect area = option.rect.adjusted(12, 0, -8, 0);
    painter->save();
    QFont labelFont = TextStyle{14, 500, {}}.font();
    painter->setFont(labelFont);
    painter->setPen(chosen ? kInk : kLightGrey);
    const QString label = index.data(kLabelRole).toString();
    painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, label);
    // The suffix starts 8 px after the label's measured width, so it follows labels of different
    // lengths. Whatever width is left goes to the suffix, and a long printer name is cut with an
    // ellipsis at the right edge.
    const int used = QFontMetrics(labelFont).horizontalAdvance(label) + 8;
    QFont suffixFont = TextStyle{12, 400, {}}.font();
    suffixFont.setItalic(!chosen);
    painter->setFont(suffixFont);
    painter->setPen(chosen ? kGrey : kRed);
    const QRect rest = area.adjusted(used, 0, 0, 0);
    painter->drawText(rest, Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetrics(suffixFont)
                          .elidedText(index.data(kSuffixRole).toString(), Qt::ElideRight, rest.width()));
    // Restoring matters because the view goes on to paint other rows with the same painter, and
    // the font and pen would carry over.
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Keeps the style's own size but raises the height to at least 36.
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, 36));
  }
};

// A role's block: outlined in orange (1 px) when the role has a printer, in
// light grey (0.5 px) otherwise.
class RoleBlock : public QWidget {
 public:
  // The state is kept as a dynamic property, so it can be read from outside without knowing this
  // class. It is set here so that the first comparison in setConfigured() has a real value.
  explicit RoleBlock(QWidget* parent) : QWidget(parent) { setProperty("configured", false); }

  void setConfigured(bool configured) {
    // refreshRoleBlocks() calls this for every role, also on each change of the search text; an
    // unchanged state costs no repaint.
    if (property("configured").toBool() == configured) return;
    setProperty("configured", configured);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool configured = property("configured").toBool();
    const qreal pen = configured ? 1.0 : 0.5;
    painter.setPen(QPen(configured ? KimoColors::primary : kOutline, pen));
    painter.setBrush(configured ? QColor(249, 102, 12, 8) : QColor(0xFA, 0xFA, 0xFA));
    // A stroke is centred on its path, so the rectangle shrinks by half the pen on every side: 0.5
    // for the 1 px line, 0.25 for the thin one. Without this the outer half would be clipped at
    // the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), 12, 12);
  }
};

}  // namespace

PrinterSettingsPage::PrinterSettingsPage(const AppScope& scope, QWidget* parent)
    : PrinterSettingsPage(scope, Options{}, parent) {}

PrinterSettingsPage::PrinterSettingsPage(const AppScope& scope, Options options, QWidget* parent)
    : QWidget(parent), scope_(scope), options_(std::move(options)) {
  setObjectName(QStringLiteral("PrinterSettingsPage"));
  // Callers may leave either function unset; the real Documents folder and clock then step in, so
  // savePreviewImage() can call both without a check.
  if (!options_.documentsFolder) {
    options_.documentsFolder = [] {
      return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    };
  }
  if (!options_.nowMs) options_.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
  // The service may be unregistered, which leaves the pointer null. The page still opens:
  // loadPrinters() then ends with an empty list, and testPrinter() reports an error.
  if (sl.isRegistered<PrinterService>()) printerService_ = sl.get<PrinterService>();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  // The loading page has to be index 0, because buildContent() fetches it from there to remove it.
  stack_->addWidget(new LoadingPage(stack_));
  column->addWidget(stack_);
  // Loading runs detached from the constructor, and the cards do not exist until it is done. The
  // refresh methods therefore do nothing while content_ is null.
  startDetached(initializePage(), QStringLiteral("open the printer settings"));
}

QString PrinterSettingsPage::roleLabel(PrinterType role) {
  switch (role) {
    case PrinterType::kitchen: return QStringLiteral("Máy in bếp (cũ)");
    case PrinterType::kitchenMain: return QStringLiteral("Máy in bếp chính");
    case PrinterType::kitchenSub: return QStringLiteral("Máy in bếp phụ");
    case PrinterType::bar: return QStringLiteral("Máy in bar");
    case PrinterType::ingredient: return QStringLiteral("Máy in nguyên liệu");
    case PrinterType::cashier: return QStringLiteral("Máy in thu ngân");
  }
  // Only a value without a case above gets an empty label.
  return {};
}

QString PrinterSettingsPage::roleDescription(PrinterType role) {
  switch (role) {
    case PrinterType::kitchen:
      return QStringLiteral("Máy in cho phiếu chế biến bếp (đã lỗi thời, dùng kitchenMain/kitchenSub)");
    case PrinterType::kitchenMain: return QStringLiteral("Máy in cho phiếu chế biến bếp chính");
    case PrinterType::kitchenSub: return QStringLiteral("Máy in cho phiếu chế biến bếp phụ");
    case PrinterType::bar: return QStringLiteral("Máy in cho phiếu chế biến bar");
    case PrinterType::ingredient: return QStringLiteral("Máy in cho phiếu nguyên liệu");
    case PrinterType::cashier: return QStringLiteral("Máy in cho hóa đơn thanh toán");
  }
  return {};
}

QString PrinterSettingsPage::previewFilePath(const QString& folder, qint64 ms) {
  // The time in the name keeps earlier pictures: ms 1000 gives "receipt_preview_1000.png" in the
  // folder. Two saves within the same millisecond would share one name.
  return QDir(folder).filePath(QStringLiteral("receipt_preview_") + QString::number(ms) +
                               QStringLiteral(".png"));
}

std::optional<QString> PrinterSettingsPage::rolePrinter(PrinterType role) const {
  const auto found = rolePrinters_.find(role);
  // A role missing from the map, a stored null and an empty name all count as "no printer". The
  // rest of the page relies on this and tests only the returned optional.
  if (found == rolePrinters_.end() || !found->second || found->second->isEmpty()) return std::nullopt;
  return found->second;
}

QWidget* PrinterSettingsPage::roleBlock(PrinterType role) const {
  const auto found = roleBlocks_.find(role);
  // Null until buildContent() has run, as the map is filled while the selection card is built.
  return found == roleBlocks_.end() ? nullptr : found->second;
}

QComboBox* PrinterSettingsPage::roleBox(PrinterType role) const {
  const auto found = roleBoxes_.find(role);
  return found == roleBoxes_.end() ? nullptr : found->second;
}

// ---- Steps ------------------------------------------------------------------------------------------

QCoro::Task<void> PrinterSettingsPage::initializePage() {
  // The wait can outlast the page. The QPointer turns null when the page is destroyed, so it is
  // checked after each wait, before any member is touched.
  QPointer<PrinterSettingsPage> self(this);
  co_await loadPrinters();
  if (!self) co_return;
  co_await loadAllPrinters();
  if (!self) co_return;
  loading_ = false;
  // The refresh button runs this method again; the existing cards are then kept and only refilled.
  if (!content_) buildContent();
  refreshView();
  // Sent last, when the lists and buttons already show the loaded data, and also when loading
  // failed, since both loaders catch their own errors.
  Q_EMIT initialized();
}

QCoro::Task<void> PrinterSettingsPage::loadPrinters() {
  QPointer<PrinterSettingsPage> self(this);
  QStringList names;
  try {
    // A missing service takes the same path as a failed query: an error in the log and an empty
    // list, which the page shows as the "no printer" box.
    if (!printerService_) throw std::runtime_error("no printer service");
    // Asked on the spooler's thread: a slow spooler does not hold the screen.
    names = co_await printerService_->listLocalPrinters();
  } catch (...) {
    TalkerService::error(QStringLiteral("PrinterSettingsPage: Lỗi khi lấy danh sách máy in"),
                         std::current_exception());
    names.clear();
  }
  // The names stay in a local until this check, because the page may have been closed while the
  // query ran.
  if (!self) co_return;
  allPrinters_ = names;
  // A refresh keeps the search that is on screen.
  filterPrinters(lastSearch_);
}

QCoro::Task<void> PrinterSettingsPage::loadAllPrinters() {
  QPointer<PrinterSettingsPage> self(this);
  QPointer<PrinterProvider> printers = scope_.printers;
  // Answers are gathered here and moved into the page only when every role has been read. An error
  // at the third role thus keeps all earlier choices instead of leaving a mix of old and new.
  std::map<PrinterType, std::optional<QString>> read;
  try {
    if (!printers) throw std::runtime_error("no printer provider");
    for (PrinterType role : printerTypes()) {
      read[role] = co_await printers->getPrinter(role);
      if (!self) co_return;
      // The provider can disappear during a wait just as the page can, and the next turn of the
      // loop would call it again.
      if (!printers) throw std::runtime_error("the printer provider is gone");
    }
  } catch (...) {
    TalkerService::error(QStringLiteral("PrinterSettingsPage: Lỗi khi lấy cấu hình máy in"),
                         std::current_exception());
    co_return;
  }
  rolePrinters_ = std::move(read);
  // Each successful load, a refresh included, puts the test print back on the cashier printer,
  // whatever role was picked before.
  testRole_ = PrinterType::cashier;
}

void PrinterSettingsPage::filterPrinters(const QString& text) {
  // Remembered so that loadPrinters() can apply the same search to a fresh list.
  lastSearch_ = text;
  // Both sides are lowercased, so case does not matter: "bar" keeps "Bar-1" and drops "Kitchen".
  // An empty search shows every printer. Only the shown list changes; the caller redraws.
  const QString needle = text.toLower();
  if (needle.isEmpty()) {
    shownPrinters_ = allPrinters_;
    return;
  }
  shownPrinters_.clear();
  for (const QString& name : allPrinters_) {
    if (name.toLower().contains(needle)) shownPrinters_.append(name);
  }
}

// `name` is taken by value because the coroutine keeps using it after the wait, when the caller's
// string may be gone. Three outcomes follow: an exception keeps the old choice, while both true
// and false from the store adopt the new one with different toasts.
QCoro::Task<void> PrinterSettingsPage::savePrinter(PrinterType role, QString name) {
  QPointer<PrinterSettingsPage> self(this);
  QPointer<PrinterProvider> printers = scope_.printers;
  bool saved = false;
  bool failed = false;
  try {
    if (!printers) throw std::runtime_error("no printer provider");
    saved = co_await printers->setPrinter(role, name);
  } catch (...) {
    TalkerService::error(QStringLiteral("PrinterSettingsPage: Lỗi khi lưu máy in"), std::current_exception());
    failed = true;
  }
  // Both the normal and the failed path meet here, so one check covers them before the toast and
  // the redraw.
  if (!self) co_return;
  if (failed) {
    showMessage(QStringLiteral("Lỗi khi lưu cấu hình máy in"), true);
    refreshView();  // the list shows the earlier choice again
    co_return;
  }
  // A choice the store refused is still the provider's answer for this run, so
  // the page shows it; only the toast differs.
  rolePrinters_[role] = name;
  refreshView();
  if (saved) {
    showMessage(QStringLiteral("Đã lưu cấu hình máy in"), false);
  } else {
    TalkerService::log(QStringLiteral("PrinterSettingsPage: Lỗi khi lưu máy in: ") + roleLabel(role));
    showMessage(QStringLiteral("Lỗi khi lưu cấu hình máy in"), true);
  }
}

QCoro::Task<void> PrinterSettingsPage::generatePreview() {
  // One rendering at a time: a second call returns at once, before it touches the flag that the
  // running one will clear.
  if (generating_) co_return;
  QPointer<PrinterSettingsPage> self(this);
  generating_ = true;
  refreshActions();
  // The type is fixed before the wait, because staff can pick another layout while the picture is
  // being made.
  const ReceiptTemplateType type = selected_;
  try {
    // The shared pointer stays in the coroutine's frame, which keeps the layout alive while the
    // image service works on the reference.
    const std::shared_ptr<const PrintLayout> layout = buildSampleReceipt(type, scope_.l10n());
    const std::optional<QImage> image = co_await WidgetToImageService::widgetToImage(*layout);
    if (!self) co_return;
    if (!image || image->isNull()) {
      showMessage(QStringLiteral("Không thể tạo mẫu xem trước"), true);
    } else if (type == selected_) {
      // A picture for a layout that is no longer selected is dropped. Start with the bill, switch
      // to the kitchen ticket, and the finished bill is not shown under the wrong name; the
      // placeholder stays until a new preview is made.
      preview_ = *image;
    }
  } catch (...) {
    if (!self) co_return;
    showMessage(QStringLiteral("Lỗi khi tạo mẫu xem trước: ") + errorMessage(std::current_exception()), true);
  }
  // Success, a null image and an exception all arrive here, so the button becomes usable again
  // after each of them.
  generating_ = false;
  refreshPreview();
  refreshActions();
}

void PrinterSettingsPage::savePreviewImage() {
  // The save button is disabled without a picture, but the method checks for itself and does not
  // depend on the button.
  if (!preview_) {
    showMessage(QStringLiteral("Vui lòng tạo mẫu xem trước trước khi lưu"), true);
    return;
  }
  try {
    // The PNG is encoded in memory first, so a failed encoding leaves no file behind.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!preview_->save(&buffer, "PNG") || png.isEmpty()) {
      throw std::runtime_error("Không thể chuyển đổi hình ảnh");
    }
    const QString folder = options_.documentsFolder();
    if (folder.isEmpty()) throw std::runtime_error("Không tìm thấy thư mục Documents");
    // mkpath() also succeeds when the folder is already there, so only a real failure throws.
    if (!QDir().mkpath(folder)) throw std::runtime_error(("Không thể tạo thư mục " + folder).toStdString());
    const QString path = previewFilePath(folder, options_.nowMs());
    // QSaveFile writes to a temporary file and puts it in place on commit(). If opening, writing
    // or committing fails, no half-written picture appears under the final name; a short write
    // counts as a failure too.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
      throw std::runtime_error(("Không thể ghi tệp " + QDir::toNativeSeparators(path)).toStdString());
    }
    showMessage(QStringLiteral("Đã lưu hình ảnh tại: ") + QDir::toNativeSeparators(path), false);
  } catch (...) {
    showMessage(QStringLiteral("Lỗi khi lưu hình ảnh: ") + errorMessage(std::current_exception()), true);
  }
}

QCoro::Task<void> PrinterSettingsPage::testPrinter() {
  // A call during a running test print returns without testPrintFinished(); the signal of the
  // running one is still to come.
  if (testPrinting_) co_return;
  if (!testRole_) {
    showMessage(QStringLiteral("Vui lòng chọn loại máy in để in thử"), true);
    Q_EMIT testPrintFinished();
    co_return;
  }
  const PrinterType role = *testRole_;
  // The name is copied before the wait, so a new choice made while the job runs does not redirect
  // it.
  const std::optional<QString> name = rolePrinter(role);
  if (!name) {
    showMessage(QStringLiteral("Chưa cấu hình ") + roleLabel(role) +
                    QStringLiteral(". Vui lòng cấu hình máy in trước."),
                true);
    Q_EMIT testPrintFinished();
    co_return;
  }
  QPointer<PrinterSettingsPage> self(this);
  testPrinting_ = true;
  refreshActions();
  const ReceiptTemplateType type = selected_;
  try {
    // The layout is built afresh and not taken from preview_, so a test print works without a
    // preview and carries the current time.
    const std::shared_ptr<const PrintLayout> layout = buildSampleReceipt(type, scope_.l10n());
    if (!printerService_) throw std::runtime_error("no printer service");
    const bool printed = co_await printerService_->printReceipt(*name, layout);
    if (!self) co_return;
    // A false result and an exception are told apart: the first gives a plain failure toast, the
    // second is logged and shows its message.
    if (printed) {
      showMessage(
          QStringLiteral("In thử \"") + receiptTemplateDisplayName(type) + QStringLiteral("\" thành công"),
          false);
    } else {
      showMessage(QStringLiteral("In thử thất bại"), true);
    }
  } catch (...) {
    // Logging uses nothing of the page, so it comes before the check and the error is recorded
    // even when the page has been closed.
    TalkerService::error(QStringLiteral("PrinterSettingsPage: Lỗi khi test máy in"),
                         std::current_exception());
    if (!self) co_return;
    showMessage(QStringLiteral("Lỗi khi test máy in: ") + errorMessage(std::current_exception()), true);
  }
  testPrinting_ = false;
  refreshActions();
  // Listeners hear this once per attempt, also after the early exits for a missing role or
  // printer, but not if the page was destroyed meanwhile. By now the busy flag is cleared, so a
  // new test may start at once.
  Q_EMIT testPrintFinished();
}

void PrinterSettingsPage::showMessage(const QString& text, bool isError) {
  if (isError) {
    ToastHelper::showError(this, text);
  } else {
    ToastHelper::showSuccess(this, text);
  }
}

// ---- View -------------------------------------------------------------------------------------------

void PrinterSettingsPage::buildContent() {
  // Runs once, at the end of the first load. The cards are created first, then given to the
  // scrolled body, and placeCards() arranges them last, when the grid and all three exist.
  content_ = new QWidget(stack_);
  fill(content_, kPageBackground);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(content_);
  bar->setObjectName(QStringLiteral("topBar"));
  fill(bar, Qt::white);
  bar->setFixedHeight(64);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(24, 0, 24, 0);
  barRow->setSpacing(12);
  barRow->addWidget(badge(Glyph::print, 24, bar));
  auto* heading = text(QStringLiteral("Cài đặt máy in"), TextStyle{20, 600, kInk}, bar);
  heading->setObjectName(QStringLiteral("topBarTitle"));
  barRow->addWidget(heading);
  barRow->addStretch();
  column->addWidget(bar);

  scroll_ = new QScrollArea(content_);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The body takes the width of the viewport, so with the horizontal bar off the cards adapt to
  // the window instead of being laid out at their own width.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fill(scroll_->viewport(), kPageBackground);
  auto* body = new QWidget;
  fill(body, kPageBackground);
  grid_ = new QGridLayout(body);
  grid_->setContentsMargins(24, 24, 24, 24);
  grid_->setSpacing(24);
  selectionCard_ = buildPrinterSelectionCard();
  previewCard_ = buildPreviewCard();
  actionsCard_ = buildActionsCard();
  for (QWidget* each : {selectionCard_, previewCard_, actionsCard_}) each->setParent(body);
  scroll_->setWidget(body);
  // The viewport is watched rather than the page, because its width is what the cards really get
  // once a vertical scroll bar has taken its share.
  scroll_->viewport()->installEventFilter(this);
  column->addWidget(scroll_, 1);

  stack_->addWidget(content_);
  QWidget* loadingPage = stack_->widget(0);
  stack_->setCurrentWidget(content_);
  // removeWidget() only takes the page out of the stack and does not delete it, hence the separate
  // deleteLater(). The content is made current first, so the stack has no moment without a page.
  stack_->removeWidget(loadingPage);
  loadingPage->deleteLater();
  placeCards();
}

QWidget* PrinterSettingsPage::buildPrinterSelectionCard() {
  QVBoxLayout* body = nullptr;
  QWidget* box = card(QStringLiteral("selection"), Glyph::settings, QStringLiteral("Cấu hình máy in"),
                      QStringLiteral("Cấu hình máy in cho từng loại phiếu"), &body);

  // This box and printersArea_ are both built here; refreshRoleBlocks() shows one of them,
  // depending on whether any printer was found.
  noPrinterBox_ = new QWidget(box);
  noPrinterBox_->setObjectName(QStringLiteral("noPrinterBox"));
  noPrinterBox_->setAttribute(Qt::WA_StyledBackground);
  noPrinterBox_->setStyleSheet(QStringLiteral(
      "#noPrinterBox { background: #FFEBEE; border: 1px solid #FFCDD2; border-radius: 12px; }"));
  auto* noneRow = new QHBoxLayout(noPrinterBox_);
  noneRow->setContentsMargins(16, 16, 16, 16);
  noneRow->setSpacing(12);
  noneRow->addWidget(new PrinterSettingsGlyphView(Glyph::error, 28, kRed, noPrinterBox_), 0, Qt::AlignTop);
  auto* noneTexts = new QVBoxLayout;
  noneTexts->setSpacing(4);
  noneTexts->addWidget(text(kNoPrinter, TextStyle{15, 600, kRed}, noPrinterBox_));
  noneTexts->addWidget(text(QStringLiteral("Vui lòng kiểm tra kết nối máy in của bạn"),
                            TextStyle{13, 400, QColor(0xC6, 0x28, 0x28)}, noPrinterBox_));
  noneRow->addLayout(noneTexts, 1);
  body->addWidget(noPrinterBox_);

  printersArea_ = new QWidget(box);
  auto* area = new QVBoxLayout(printersArea_);
  area->setContentsMargins(0, 0, 0, 0);
  area->setSpacing(12);
  search_ = new KimoSearchField(QStringLiteral("Tìm kiếm máy in..."), printersArea_);
  search_->setObjectName(QStringLiteral("printerSearch"));
  search_->setOnChanged([this](const QString& value) {
    // The work waits for the next turn of the event loop, after the field's callback has returned.
    // With the page as context, the timer is cancelled if the page goes away first.
    QTimer::singleShot(0, this, [this, value] {
      filterPrinters(value);
      refreshRoleBlocks();
    });
  });
  area->addWidget(search_);

  for (PrinterType role : printerTypes()) {
    auto* block = new RoleBlock(printersArea_);
    block->setObjectName(QStringLiteral("roleBlock"));
    block->setProperty("role", printerTypeName(role));
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(16, 14, 16, 14);
    blockColumn->setSpacing(4);
    blockColumn->addWidget(text(roleLabel(role), TextStyle{15, 600, kInk}, block));
    auto* description = text(roleDescription(role), TextStyle{13, 400, kGrey}, block);
    description->setWordWrap(true);
    blockColumn->addWidget(description);
    blockColumn->addSpacing(6);
    auto* combo = new SettingsCombo(Glyph::print, kChoosePrinter, block);
    // activated() fires only for a choice made by the user, not when refreshRoleBlocks() sets the
    // index, so redrawing cannot start a save.
    connect(combo, &QComboBox::activated, this, [this, role, combo](int index) {
      const QVariant name = combo->itemData(index, kNameRole);
      // The "no printer" row is added without data, so it is recognised here and saves nothing.
      if (!name.isValid()) return;
      // Saving ends in a redraw that clears this same box. Starting it from the event loop lets
      // the box finish its own signal handling first.
      QTimer::singleShot(0, this, [this, role, name = name.toString()] {
        startDetached(savePrinter(role, name), QStringLiteral("save the printer of a role"));
      });
    });
    blockColumn->addWidget(combo);
    area->addWidget(block);
    // refreshRoleBlocks() looks up both maps with at(), which throws on a missing key, so every
    // role of printerTypes() needs its entry here.
    roleBlocks_[role] = block;
    roleBoxes_[role] = combo;
  }
  body->addWidget(printersArea_);
  return box;
}

QWidget* PrinterSettingsPage::buildPreviewCard() {
  QVBoxLayout* body = nullptr;
  QWidget* box = card(QStringLiteral("preview"), Glyph::preview, QStringLiteral("Xem trước mẫu in"),
                      QStringLiteral("Xem trước giao diện hóa đơn trước khi in"), &body);
  body->addWidget(text(QStringLiteral("Chọn mẫu in"), TextStyle{14, 600, kInk}, box));
  templateBox_ = new SettingsCombo(Glyph::receipt, QStringLiteral("Chọn mẫu in"), box);
  // Rows are added in the order of receiptTemplateTypes(), and the handler below turns a row
  // number straight back into a type. Sorting or inserting rows would break that link.
  for (ReceiptTemplateType type : receiptTemplateTypes()) {
    templateBox_->addItem(receiptTemplateDisplayName(type), static_cast<int>(type));
  }
  templateBox_->setCurrentIndex(static_cast<int>(receiptTemplateTypes().indexOf(selected_)));
  connect(templateBox_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= receiptTemplateTypes().size()) return;
    selected_ = receiptTemplateTypes().at(index);
    // The old picture belongs to the layout picked before, so it is dropped and the placeholder
    // returns. Picking the same row again drops it as well.
    preview_.reset();
    refreshPreview();
    refreshActions();
  });
  body->addWidget(templateBox_);

  placeholder_ = new QWidget(box);
  placeholder_->setObjectName(QStringLiteral("previewPlaceholder"));
  placeholder_->setAttribute(Qt::WA_StyledBackground);
  placeholder_->setStyleSheet(QStringLiteral(
      "#previewPlaceholder { background: #FAFAFA; border: 1px dashed #E0E0E0; border-radius: 12px; }"));
  // At least as tall as the picture view, so the card does not shrink when the preview is cleared.
  placeholder_->setMinimumHeight(kPreviewHeight);
  auto* empty = new QVBoxLayout(placeholder_);
  empty->setSpacing(8);
  empty->addStretch();
  empty->addWidget(new PrinterSettingsGlyphView(Glyph::image, 64, QColor(0xBD, 0xBD, 0xBD), placeholder_), 0,
                   Qt::AlignHCenter);
  auto* none = text(QStringLiteral("Chưa có mẫu xem trước"), TextStyle{15, 500, kGrey}, placeholder_);
  none->setTextAlign(Qt::AlignHCenter);
  empty->addWidget(none);
  auto* hint =
      text(QStringLiteral("Nhấn \"Tạo mẫu xem trước\" để xem"), TextStyle{13, 400, kLightGrey}, placeholder_);
  hint->setTextAlign(Qt::AlignHCenter);
  empty->addWidget(hint);
  empty->addStretch();
  body->addWidget(placeholder_);

  previewArea_ = new QWidget(box);
  auto* shown = new QVBoxLayout(previewArea_);
  shown->setContentsMargins(0, 0, 0, 0);
  shown->setSpacing(8);
  previewView_ = new PreviewImageView(previewArea_);
  previewView_->setObjectName(QStringLiteral("previewImage"));
  previewView_->setFixedHeight(kPreviewHeight);
  shown->addWidget(previewView_);
  sizeText_ = text({}, TextStyle{12, 400, kGrey}, previewArea_);
  sizeText_->setObjectName(QStringLiteral("previewSize"));
  sizeText_->setTextAlign(Qt::AlignHCenter);
  shown->addWidget(sizeText_);
  body->addWidget(previewArea_);
  return box;
}

QWidget* PrinterSettingsPage::buildActionsCard() {
  QVBoxLayout* body = nullptr;
  QWidget* box = card(QStringLiteral("actions"), Glyph::print, QStringLiteral("Thao tác"), {}, &body);
  body->addWidget(text(QStringLiteral("Chọn loại máy in để in thử"), TextStyle{14, 600, kInk}, box));
  testRoleBox_ = new SettingsCombo(Glyph::print, QStringLiteral("Chọn loại máy in"), box);
  // Replaces the plain delegate set by SettingsCombo. The rows themselves come from
  // refreshActions(), in the order of printerTypes(), which is what the row lookup below counts
  // on.
  testRoleBox_->setItemDelegate(new TestRoleDelegate(testRoleBox_));
  connect(testRoleBox_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= printerTypes().size()) return;
    testRole_ = printerTypes().at(index);
    refreshActions();
  });
  body->addWidget(testRoleBox_);
  body->addSpacing(8);

  auto* buttons = new QWidget(box);
  auto* flow = new CenteredFlowLayout(12, buttons);
  generate_ = new ActionButton(QStringLiteral("Tạo mẫu xem trước"), Glyph::preview, true, true, buttons);
  saveImage_ = new ActionButton(QStringLiteral("Lưu hình ảnh"), Glyph::save, false, false, buttons);
  testPrint_ = new ActionButton(QStringLiteral("In thử"), Glyph::print, true, true, buttons);
  refresh_ = new ActionButton(QStringLiteral("Làm mới"), Glyph::refresh, false, false, buttons);
  generate_->setObjectName(QStringLiteral("generatePreviewButton"));
  saveImage_->setObjectName(QStringLiteral("savePreviewButton"));
  testPrint_->setObjectName(QStringLiteral("testPrintButton"));
  refresh_->setObjectName(QStringLiteral("refreshButton"));
  for (ActionButton* button : {generate_, saveImage_, testPrint_, refresh_}) flow->addWidget(button);
  // Preview, test print and refresh are coroutines and run detached; saving the picture finishes
  // within the click.
  connect(generate_, &QAbstractButton::clicked, this,
          [this] { startDetached(generatePreview(), QStringLiteral("make a print preview")); });
  connect(saveImage_, &QAbstractButton::clicked, this, [this] { savePreviewImage(); });
  connect(testPrint_, &QAbstractButton::clicked, this,
          [this] { startDetached(testPrinter(), QStringLiteral("test print")); });
  connect(refresh_, &QAbstractButton::clicked, this,
          [this] { startDetached(initializePage(), QStringLiteral("refresh the printer settings")); });
  body->addWidget(buttons);
  return box;
}

void PrinterSettingsPage::placeCards() {
  if (!grid_) return;
  // The cards leave the grid before they are added again, otherwise each would be listed at its
  // old cell too. They stay children of the body, so nothing is deleted.
  for (QWidget* each : {selectionCard_, previewCard_, actionsCard_}) grid_->removeWidget(each);
  for (int i = 0; i < 3; ++i) {
    // Stretch belongs to the grid and not to the cards. A second column that kept its factor of 1
    // would still claim half the width in the one-column view.
    grid_->setColumnStretch(i, 0);
    grid_->setRowStretch(i, 0);
  }
  if (twoColumns_) {
    grid_->addWidget(selectionCard_, 0, 0, Qt::AlignTop);
    grid_->addWidget(actionsCard_, 1, 0, Qt::AlignTop);
    // The preview spans rows 0 to 2 of the right column, beside selection and actions. Row 2 holds
    // no other card and takes the spare height, so a tall preview does not push the actions away
    // from the selection.
    grid_->addWidget(previewCard_, 0, 1, 3, 1, Qt::AlignTop);
    grid_->setColumnStretch(0, 1);
    grid_->setColumnStretch(1, 1);
    grid_->setRowStretch(2, 1);
  } else {
    grid_->addWidget(selectionCard_, 0, 0);
    grid_->addWidget(previewCard_, 1, 0);
    grid_->addWidget(actionsCard_, 2, 0);
    grid_->setColumnStretch(0, 1);
    // An empty row below the last card takes up the spare height, which keeps the cards together
    // at the top.
    grid_->setRowStretch(3, 1);
  }
}

bool PrinterSettingsPage::eventFilter(QObject* watched, QEvent* event) {
  if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize) {
    const bool wide = scroll_->viewport()->width() > kTwoColumnWidth;
    // The cards move only when the width crosses the limit, not on every resize. A width exactly
    // equal to the limit still counts as one column.
    if (wide != twoColumns_) {
      twoColumns_ = wide;
      placeCards();
    }
  }
  // The event is only observed; passing it on lets the scroll area handle the resize as usual.
  return QWidget::eventFilter(watched, event);
}

void PrinterSettingsPage::refreshView() {
  if (!content_) return;
  refreshRoleBlocks();
  refreshPreview();
  refreshActions();
}

void PrinterSettingsPage::refreshRoleBlocks() {
  if (!content_) return;
  // Tests the full list and not the filtered one. A search without matches must leave the search
  // field visible, or staff could not change the text.
  const bool none = allPrinters_.isEmpty();
  noPrinterBox_->setVisible(none);
  printersArea_->setVisible(!none);
  const QIcon chosenIcon = PrinterSettingsGlyphs::icon(Glyph::checkCircleFilled, KimoColors::primary, 18);
  const QIcon otherIcon = PrinterSettingsGlyphs::icon(Glyph::circle, kLightGrey, 18);
  QFont chosenFont = TextStyle{14, 600, {}}.font();
  for (PrinterType role : printerTypes()) {
    const std::optional<QString> stored = rolePrinter(role);
    static_cast<RoleBlock*>(roleBlocks_.at(role))->setConfigured(stored.has_value());
    QComboBox* combo = roleBoxes_.at(role);
    // Clearing and refilling changes the current index several times; blocked signals keep those
    // steps from looking like choices.
    const QSignalBlocker blocker(combo);
    combo->clear();
    if (shownPrinters_.isEmpty()) {
      combo->addItem(kNoPrinter);
      auto* model = qobject_cast<QStandardItemModel*>(combo->model());
      // Enabled but not selectable: the row can be read in the list but not picked.
      if (model) model->item(0)->setFlags(Qt::ItemIsEnabled);  // nothing to pick
      combo->setCurrentIndex(-1);
      continue;
    }
    // Stays -1 when the stored printer is not among the shown ones. With "Bar-1" stored and "kit"
    // searched, the box shows its hint while the block keeps its orange outline, because the
    // outline follows the stored choice and not the search.
    int current = -1;
    for (const QString& name : shownPrinters_) {
      const bool chosen = stored && *stored == name;
      // The name is passed twice: as the text, and as the user data that the activated() handler
      // reads through kNameRole.
      combo->addItem(chosen ? chosenIcon : otherIcon, name, name);
      const int index = combo->count() - 1;
      if (chosen) {
        combo->setItemData(index, QBrush(KimoColors::primary), Qt::ForegroundRole);
        combo->setItemData(index, chosenFont, Qt::FontRole);
        current = index;
      }
    }
    combo->setCurrentIndex(current);
  }
}

void PrinterSettingsPage::refreshPreview() {
  if (!content_) return;
  {
    const QSignalBlocker blocker(templateBox_);
    templateBox_->setCurrentIndex(static_cast<int>(receiptTemplateTypes().indexOf(selected_)));
  }
  placeholder_->setVisible(!preview_);
  // Exactly one of placeholder and picture is visible, decided by preview_ alone.
  previewArea_->setVisible(preview_.has_value());
  if (preview_) {
    // This method also runs after a save or a refresh, with the same picture. The cache key stays
    // equal for an unchanged QImage, so the view receives only new pictures.
    if (shownPreviewKey_ != preview_->cacheKey()) {
      previewView_->setImage(*preview_);
      shownPreviewKey_ = preview_->cacheKey();
    }
    // A picture 576 wide and 900 high reads "Kích thước: 576x900 pixels".
    sizeText_->setText(QStringLiteral("Kích thước: ") + QString::number(preview_->width()) +
                       QStringLiteral("x") + QString::number(preview_->height()) + QStringLiteral(" pixels"));
  }
}

void PrinterSettingsPage::refreshActions() {
  if (!content_) return;
  {
    const QSignalBlocker blocker(testRoleBox_);
    // The rows are rebuilt each time because they contain printer names, so a choice just saved
    // for a role shows up here too. The picked role lives in testRole_ and survives the clearing.
    testRoleBox_->clear();
    for (PrinterType role : printerTypes()) {
      const std::optional<QString> stored = rolePrinter(role);
      const QString suffix =
          stored ? QStringLiteral("(") + *stored + QStringLiteral(")") : QStringLiteral("(Chưa cấu hình)");
      // This text is what the closed box shows, for example "Máy in bar (Chưa cấu hình)". The
      // three extra values below feed the delegate of the open list.
      testRoleBox_->addItem(roleLabel(role) + QLatin1Char(' ') + suffix, static_cast<int>(role));
      const int index = testRoleBox_->count() - 1;
      testRoleBox_->setItemData(index, roleLabel(role), kLabelRole);
      testRoleBox_->setItemData(index, suffix, kSuffixRole);
      testRoleBox_->setItemData(index, stored.has_value(), kChosenRole);
    }
    testRoleBox_->setCurrentIndex(testRole_ ? static_cast<int>(printerTypes().indexOf(*testRole_)) : -1);
  }
  generate_->setBusy(generating_);
  generate_->setEnabled(!generating_);
  saveImage_->setEnabled(preview_.has_value());
  testPrint_->setBusy(testPrinting_);
  testPrint_->setLabel(testPrinting_ ? QStringLiteral("Đang in...") : QStringLiteral("In thử"));
  // A role is enough to enable the button, even one without a printer; testPrinter() then explains
  // that it has to be configured first.
  testPrint_->setEnabled(!testPrinting_ && testRole_.has_value());
  refresh_->setEnabled(!loading_);
}
