/*
 * Builds the filter panel of a report page: drop-downs for kind, restaurant and period, two date
 * buttons and, for one kind, a keyword field. Choices go out through callbacks, each skipped while
 * unset; kind and restaurant come back in through showFilters, which redraws without calling them.
 * Period and dates are kept here: pickRange and selectDate change them, redraw and then announce
 * them. Positions in a drop-down serve as indexes into the list behind it, so entries must be
 * added in that list's order.
 */
#include "features/report/presentation/widgets/report_filter.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/presentation/shell/shell_icons.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/popup_placement.h"
#include "core/utils/formatters.h"

namespace {

constexpr int kGap = 12;
constexpr int kControlHeight = 40;

// Light filled controls with a thin grey outline and 4 px corners.
const char* kStyle =
    "QComboBox#reportFilterBox, QLineEdit#reportKeyword, QPushButton#reportDateBox {"
    " background: #FAFAFA; color: #212121; border: 1px solid #E0E0E0; border-radius: 4px;"
    " font-size: 14px; padding: 0 12px; }"
    "QComboBox#reportFilterBox { combobox-popup: 0; padding-right: 28px; }"
    "QComboBox#reportFilterBox:hover, QPushButton#reportDateBox:hover { border-color: #BDBDBD; }"
    "QComboBox#reportFilterBox:focus, QComboBox#reportFilterBox:on, QLineEdit#reportKeyword:focus {"
    " border-color: #F9660C; }"
    "QPushButton#reportDateBox { text-align: left; }"
    "QPushButton#reportDateBox:pressed { background: #F0F0F0; }";

// A drop-down whose menu opens right under it, inside the window.
class FilterBox : public QComboBox {
 public:
  explicit FilterBox(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("reportFilterBox"));
    setFixedHeight(kControlHeight);
    setMinimumWidth(120);
    setCursor(Qt::PointingHandCursor);
    // The size hint comes from a length of 8 characters instead of the longest entry, so a long
    // restaurant name does not widen the whole row.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setItemDelegate(new QStyledItemDelegate(this));
  }

  void showPopup() override {
    QComboBox::showPopup();
    // Runs after the base call because the popup has to be open before it can be moved.
    keepPopupInWindow(this);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QComboBox::paintEvent(event);
    QPainter p(this);
    // In a box 200 wide and 40 high the arrow starts at x 172, y 10 and leaves 8 px on the right.
    // The 28 matches padding-right in the style, which keeps the text off the arrow.
    const QRectF arrow(width() - 28, (height() - 20) / 2.0, 20, 20);
    ShellIcons::paint(p, arrow, ShellGlyph::chevronDown, QColor(0x61, 0x61, 0x61));
  }
};

// Fills a drop-down with (label, value string) entries and selects `selected`
// (-1 for none), without announcing it.
void fillBox(QComboBox* box, const QList<std::pair<QString, QString>>& entries, int selected) {
  // Clearing and adding entries moves the current index; blocked signals keep these steps from
  // reaching listeners as choices.
  const QSignalBlocker blocker(box);
  box->clear();
  for (const auto& [label, value] : entries) box->addItem(label, value);
  box->setCurrentIndex(selected);
}

// The index of the first entry holding the value string of the picked one.
int firstWithValue(const QComboBox* box, int picked) {
  // Entries sharing a value count as one: if positions 1 and 3 both hold "7", picking 3 gives 1. A
  // negative position means nothing is picked and stays -1.
  if (picked < 0) return -1;
  return box->findData(box->itemData(picked));
}

}  // namespace

// The first kind is read from types_, since reportTypes has been moved from by then; an empty list
// falls back to saleDate because it has no first element.
ReportFilter::ReportFilter(QList<ReportType> reportTypes, const AppScope& scope, Clock clock, QWidget* parent)
    : QWidget(parent),
      types_(std::move(reportTypes)),
      scope_(scope),
      clock_(std::move(clock)),
      selectedType_(types_.isEmpty() ? ReportType::saleDate : types_.first()) {
  setObjectName(QStringLiteral("ReportFilter"));
  setStyleSheet(QString::fromLatin1(kStyle));
  start_ = end_ = now();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kGap, kGap, kGap, kGap);
  column->setSpacing(kGap);

  auto* firstRow = new QHBoxLayout;
  firstRow->setSpacing(kGap);
  typeBox_ = new FilterBox(this);
  restaurantBox_ = new FilterBox(this);
  firstRow->addWidget(captioned(QStringLiteral("Loại báo cáo"), typeBox_), 1);
  firstRow->addWidget(captioned(QStringLiteral("Nhà hàng"), restaurantBox_), 1);
  column->addLayout(firstRow);

  secondRow_ = new QHBoxLayout;
  secondRow_->setSpacing(kGap);
  rangeBox_ = new FilterBox(this);
  // Makes both date buttons; the flag is captured by value, so each one knows which end of the
  // period it opens the picker for.
  const auto dateBox = [this](bool start) {
    auto* box = new QPushButton(this);
    box->setObjectName(QStringLiteral("reportDateBox"));
    box->setFixedHeight(kControlHeight);
    box->setCursor(Qt::PointingHandCursor);
    box->setIcon(KimoIcons::icon(KimoGlyph::calendar, KimoColors::textSecondary, 16));
    box->setIconSize(QSize(16, 16));
    connect(box, &QPushButton::clicked, this, [this, start] { selectDate(start); });
    return box;
  };
  startBox_ = dateBox(true);
  startBox_->setAccessibleName(QStringLiteral("startDate"));
  endBox_ = dateBox(false);
  endBox_->setAccessibleName(QStringLiteral("endDate"));
  secondRow_->addWidget(captioned(QStringLiteral("Thời gian"), rangeBox_), 1);
  secondRow_->addWidget(captioned(QStringLiteral("Từ ngày"), startBox_), 1);
  secondRow_->addWidget(captioned(QStringLiteral("Đến ngày"), endBox_), 1);
  column->addLayout(secondRow_);
  column->addStretch();

  // Reacts to choices by the user, not to an index set in code. selectedType_ is left alone here;
  // showFilters sets it.
  connect(typeBox_, &QComboBox::activated, this, [this](int index) {
    const int first = firstWithValue(typeBox_, index);
    if (first < 0 || first >= types_.size()) return;
    if (onReportTypeChanged_) onReportTypeChanged_(types_.at(first));
  });
  connect(restaurantBox_, &QComboBox::activated, this, [this](int index) {
    // The list is read anew on each pick and may differ from the one the box was filled from,
    // hence the range check.
    const QList<RestaurantDto> list = restaurants();
    const int first = firstWithValue(restaurantBox_, index);
    if (first < 0 || first >= list.size()) return;
    if (onRestaurantChanged_) onRestaurantChanged_(list.at(first));
  });
  connect(rangeBox_, &QComboBox::activated, this, [this](int index) {
    const int first = firstWithValue(rangeBox_, index);
    if (first < 0 || first >= timeRanges().size()) return;
    pickRange(timeRanges().at(first));
  });
  // The restaurants come from the signed-in profile, so any change of the auth state refills the
  // box.
  if (AuthCubit* auth = scope_.auth) {
    connect(auth, &CubitBase::stateChanged, this, [this] { rebuildRestaurants(); });
  }
  if (scope_.locale) {
    connect(scope_.locale, &LocaleProvider::changed, this, [this] {
      // The field exists just while its kind is selected, so it may be null when the language
      // changes.
      if (keyword_) keyword_->setPlaceholderText(keywordHint());
    });
  }

  QList<std::pair<QString, QString>> ranges;
  for (TimeRange range : timeRanges()) ranges.append({timeRangeLabel(range), timeRangeValue(range)});
  fillBox(rangeBox_, ranges, static_cast<int>(timeRanges().indexOf(range_)));
  // The layouts and boxes must exist by now: rebuildKeyword inserts into secondRow_, and
  // refreshDates writes to the date buttons and the period box.
  rebuildKinds();
  rebuildRestaurants();
  rebuildKeyword();
  refreshDates();
}

// Puts a small label above the control and makes the new part its parent, so hiding or deleting
// the part takes the control with it.
QWidget* ReportFilter::captioned(const QString& caption, QWidget* control) {
  auto* part = new QWidget(this);
  auto* column = new QVBoxLayout(part);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* label = new KimoText(caption, KimoTextStyle::nonSelectable, part);
  label->setTextStyle(TextStyle{12, 500, QColor(0x75, 0x75, 0x75)});
  label->setMaxLines(1);
  column->addWidget(label);
  control->setParent(part);
  column->addWidget(control);
  return part;
}

// Null while no picker is open.
KimoDialog* ReportFilter::datePicker() const { return picker_.data(); }

// A clock passed in replaces the system time everywhere in this panel, the picker's last day
// included.
QDateTime ReportFilter::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

// Empty without an auth cubit or a profile, so callers need no check of their own.
QList<RestaurantDto> ReportFilter::restaurants() const {
  if (!scope_.auth || !scope_.auth->state().profile) return {};
  return scope_.auth->state().profile->restaurantList;
}

// Takes over the kind and restaurant from outside. No callback runs, so calling this in answer to
// one does not loop; period and dates stay as they are.
void ReportFilter::showFilters(ReportType selectedType, qint64 restaurantId) {
  selectedType_ = selectedType;
  restaurantId_ = restaurantId;
  rebuildKinds();
  rebuildRestaurants();
  rebuildKeyword();
}

void ReportFilter::rebuildKinds() {
  QList<std::pair<QString, QString>> entries;
  for (ReportType type : types_) entries.append({reportTypeTitle(type), reportTypeValue(type)});
  // A kind left by another page shows as this page's first kind.
  const qsizetype selected = types_.indexOf(selectedType_);
  fillBox(typeBox_, entries, types_.isEmpty() ? -1 : static_cast<int>(std::max<qsizetype>(selected, 0)));
}

void ReportFilter::rebuildRestaurants() {
  const QList<RestaurantDto> list = restaurants();
  QList<std::pair<QString, QString>> entries;
  int selected = -1;
  for (int i = 0; i < list.size(); ++i) {
    entries.append({list.at(i).name, QString::number(list.at(i).id)});
    // The first match wins if an id occurs twice. restaurantId_ keeps its value when nothing
    // matches, so a list arriving later can still select it.
    if (selected < 0 && list.at(i).id == restaurantId_) selected = i;
  }
  // No match shows the first restaurant; an empty list shows none.
  if (selected < 0 && !list.isEmpty()) selected = 0;
  fillBox(restaurantBox_, entries, selected);
}

void ReportFilter::rebuildKeyword() {
  const bool shown = selectedType_ == ReportType::saleProduct;
  // Returns when the field is already as wanted, so text being typed survives repeated showFilters
  // calls.
  if (shown == (keywordPart_ != nullptr)) return;
  if (!shown) {
    keywordPart_->hide();
    // Deletion waits for the event loop because this can be reached from the field's own
    // returnPressed signal; hiding takes it out of the layout at once.
    keywordPart_->deleteLater();
    keywordPart_ = nullptr;
    keyword_ = nullptr;
    return;
  }
  // A new, empty field each time it appears.
  keyword_ = new QLineEdit(this);
  keyword_->setObjectName(QStringLiteral("reportKeyword"));
  keyword_->setFixedHeight(kControlHeight);
  keyword_->setPlaceholderText(keywordHint());
  // The handler captures this field itself, as keyword_ is cleared or replaced when the kind
  // changes.
  QLineEdit* field = keyword_;
  connect(field, &QLineEdit::returnPressed, this, [this, field] {
    if (onKeywordSubmitted_) onKeywordSubmitted_(field->text());
  });
  keywordPart_ = captioned(QStringLiteral("Tìm kiếm theo danh mục:"), keyword_);
  secondRow_->insertWidget(0, keywordPart_, 1);
}

QString ReportFilter::keywordHint() const {
  return scope_.isVietnamese() ? QStringLiteral("Nhập và bấm enter để tìm kiếm")
                               : QStringLiteral("Enter and press enter to search");
}

void ReportFilter::refreshDates() {
  const auto write = [](QPushButton* box, const QDateTime& date) {
    box->setText(date.isValid() ? DateFormatter::format(date, QStringLiteral("dd/MM/yyyy")) : kNoDate);
  };
  write(startBox_, start_);
  write(endBox_, end_);
  // Brings the period box in line with range_, for instance after a picked day has switched it to
  // custom.
  const QSignalBlocker blocker(rangeBox_);
  rangeBox_->setCurrentIndex(static_cast<int>(timeRanges().indexOf(range_)));
}

// On Wednesday the 15th, week goes back 3 - 1 = 2 days to Monday the 13th at the current time, and
// month starts on the 1st at 00:00; both end now. On a Monday week goes back 0 days, on a Sunday
// 6. Custom returns the dates passed in.
std::pair<QDateTime, QDateTime> ReportFilter::rangeDates(TimeRange range, const QDateTime& now,
                                                         const QDateTime& customStart,
                                                         const QDateTime& customEnd) {
  switch (range) {
    case TimeRange::today: return {now, now};
    case TimeRange::week:
      // Back to Monday by calendar days, at the same time of day.
      return {now.addDays(-(now.date().dayOfWeek() - 1)), now};
    case TimeRange::month: {
      const QDate first(now.date().year(), now.date().month(), 1);
      return {QDateTime(first, QTime(0, 0)), now};
    }
    case TimeRange::custom: return {customStart, customEnd};
  }
  return {now, now};
}

void ReportFilter::pickRange(TimeRange range) {
  range_ = range;
  // The result holds copies, so passing start_ and end_ while assigning to them is fine. Picking
  // custom keeps both dates but still announces them.
  std::tie(start_, end_) = rangeDates(range, now(), start_, end_);
  refreshDates();
  if (onDateRangeChanged_) onDateRangeChanged_(start_, end_);
}

void ReportFilter::selectDate(bool start) {
  // One picker at a time; a second click on either date button does nothing while it is open.
  if (picker_) return;
  const bool vi = scope_.isVietnamese();
  const QDate today = now().date();
  const QDateTime current = start ? start_ : end_;
  QDate initial = current.isValid() ? current.date() : today;
  // The upper bound is at least kFirstDay, since clamp needs ordered bounds even if the clock
  // stands before that day. A date outside the range opens on the nearest allowed day.
  initial = std::clamp(initial, kFirstDay, std::max(kFirstDay, today));

  calendar_ = new QCalendarWidget;
  calendar_->setObjectName(QStringLiteral("reportDatePicker"));
  calendar_->setLocale(QLocale(vi ? QLocale::Vietnamese : QLocale::English));
  calendar_->setFirstDayOfWeek(Qt::Monday);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setGridVisible(false);
  calendar_->setDateRange(kFirstDay, std::max(kFirstDay, today));
  calendar_->setSelectedDate(initial);
  calendar_->setMinimumSize(340, 260);

  auto* dialog =
      new KimoDialog(vi ? QStringLiteral("Chọn ngày") : QStringLiteral("Select date"), calendar_, window());
  dialog->setObjectName(QStringLiteral("reportDatePickerDialog"));
  dialog->setDialogWidth(380);
  auto* cancel = new KimoButton(vi ? QStringLiteral("Hủy") : QStringLiteral("Cancel"),
                                KimoButtonVariant::ghost, KimoButtonSize::medium);
  cancel->setObjectName(QStringLiteral("cancel"));
  cancel->setOnPressed([dialog] { dialog->reject(); });
  auto* ok = new KimoButton(QStringLiteral("OK"), KimoButtonVariant::primary, KimoButtonSize::medium);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setOnPressed([dialog] { dialog->accept(); });
  dialog->setActions({cancel, ok});
  QCalendarWidget* calendar = calendar_;
  // Activating a day in the calendar accepts the dialog just as OK does.
  connect(calendar, &QCalendarWidget::activated, dialog, [dialog] { dialog->accept(); });
  QPointer<ReportFilter> self(this);
  // Tied to the dialog rather than the filter, so the dialog is cleaned up even if the filter is
  // destroyed first; self then reads null. The calendar is captured separately because calendar_
  // is cleared before the day is read, and deleteLater keeps it alive until this handler has
  // returned.
  connect(dialog, &QDialog::finished, dialog, [self, dialog, calendar, start](int result) {
    dialog->deleteLater();
    if (!self) return;
    self->picker_ = nullptr;
    self->calendar_ = nullptr;
    if (result != QDialog::Accepted) return;
    // A picked day is stored at 00:00, whichever end it is for, and the other end keeps its value.
    const QDateTime day(calendar->selectedDate(), QTime(0, 0));
    (start ? self->start_ : self->end_) = day;
    self->range_ = TimeRange::custom;
    self->refreshDates();
    if (self->onDateRangeChanged_) self->onDateRangeChanged_(self->start_, self->end_);
  });
  picker_ = dialog;
  dialog->open();
}
