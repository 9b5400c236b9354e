/*
 * Shows the signed-in user's restaurants in a drop-down and reports the one picked through
 * onChanged_. The list comes from the auth state: choices() reads it, and rebuild() refills the
 * box whenever that state or the selected id changes. A pick does not touch selectedId_ here; only
 * setSelectedId() writes it, so a later rebuild shows that id again unless the owner has passed
 * the new one in. PickerBox draws its own label, and its size hint, painting and tooltip share the
 * same text area so that they agree on when a name is cut.
 */
#include "features/restaurant/presentation/widgets/restaurant_dropdown.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QListView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

#include "core/presentation/shell/shell_icons.h"
#include "core/presentation/widgets/popup_placement.h"
#include "core/theme/app_theme.h"

namespace {
// The selectors match the object names given in the constructor. "combobox-popup: 0" asks for a
// list-style popup, without which Qt may ignore the limit on visible rows.
const char* kStyle =
    "QComboBox#restaurantPicker { background: white; border: 1px solid #E0E0E0; border-radius: 8px;"
    " padding: 0 8px 0 12px; color: #212121; font-size: 14px; font-weight: 500; combobox-popup: 0; }"
    "QComboBox#restaurantPicker:hover { border-color: #BDBDBD; }"
    "QComboBox#restaurantPicker:focus { border-color: #F9660C; }"
    "QComboBox#restaurantPicker:disabled { color: #9E9E9E; }"
    "QComboBox#restaurantPicker::drop-down { border: none; width: 28px; }"
    "QComboBox#restaurantPicker::down-arrow { image: none; width: 0; height: 0; }"
    "QListView#restaurantMenu { background: white; border: 1px solid #EEEEEE; border-radius: 8px;"
    " padding: 4px; outline: none; font-size: 14px; font-weight: 500; color: #212121; }"
    "QListView#restaurantMenu::item { min-height: 36px; padding: 0 8px; border-radius: 6px; }"
    "QListView#restaurantMenu::item:selected { background: rgba(249, 102, 12, 26); color: #212121; }";

// The combo box with a 20 px chevron painted in place of the platform arrow,
// and its label laid out here: the icon, an 8 px gap and the name, cut with
// "…" to the room left in the box's field.
class PickerBox : public QComboBox {
 public:
  static constexpr int kIconGap = 8;

  using QComboBox::QComboBox;

  // The menu opens aligned to the box, every restaurant inside the window.
  void showPopup() override {
    // The base call opens the popup and gives it a position, so the correction has to come after
    // it.
    QComboBox::showPopup();
    keepPopupInWindow(this);
  }

  // Wide enough for the longest name beside the icon.
  QSize sizeHint() const override {
    QSize hint = QComboBox::sizeHint();
    const QFontMetrics metrics = fontMetrics();
    // The placeholder counts too, as it is the label while nothing is selected.
    int longest = metrics.horizontalAdvance(placeholderText());
    for (int i = 0; i < count(); ++i) longest = std::max(longest, metrics.horizontalAdvance(itemText(i)));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect.setWidth(1000);  // any width the field fits in: what lies around it stays the same
    // Example: if the text area is 926 of the 1000 px, 74 px lie around it, and a longest name of
    // 200 px asks for 74 + 200 + 1 = 275 px.
    const int around = option.rect.width() - textArea(option).width();
    hint.setWidth(std::max(hint.width(), around + longest + 1));
    return hint;
  }

 protected:
  bool event(QEvent* event) override {
    // The whole name when the box shows it cut.
    if (event->type() == QEvent::ToolTip) {
      QStyleOptionComboBox option;
      initStyleOption(&option);
      const QString text = labelText();
      // Eliding returns the text unchanged when it fits, so a difference means the name is cut.
      if (shownText(option, text) != text) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
      } else {
        QToolTip::hideText();
      }
      // Handled here in both cases, so the base class does not add a tooltip of its own.
      return true;
    }
    return QComboBox::event(event);
  }

  // Only the frame is left to the style; the icon, name and chevron are painted over it, in step
  // with textArea().
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    p.drawComplexControl(QStyle::CC_ComboBox, option);

    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!option.currentIcon.isNull()) {
      QRect icon(QPoint(), iconSize());
      // Centring sets the vertical position; the next line then moves the icon to the field's left
      // edge without changing its height.
      icon.moveCenter(field.center());
      icon.moveLeft(field.left());
      option.currentIcon.paint(&p, icon, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    p.setFont(font());  // the one the name is cut by
    p.setPen(palette().color(QPalette::Text));
    p.drawText(textArea(option), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               shownText(option, labelText()));

    // 28 is the drop-down width in the style sheet. In a box 40 px high the chevron starts at y =
    // 10 and ends 8 px before the right edge.
    const QRectF arrow(width() - 28, (height() - 20) / 2.0, 20, 20);
    ShellIcons::paint(p, arrow, ShellGlyph::chevronDown, QColor(0x61, 0x61, 0x61));
  }

 private:
  QString labelText() const { return currentIndex() < 0 ? placeholderText() : currentText(); }

  // The box's field after the icon and its gap.
  QRect textArea(const QStyleOptionComboBox& option) const {
    QRect area = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Moves only the left edge: a 200 px field with an 18 px icon and the 8 px gap leaves 174 px
    // for the name.
    if (!option.currentIcon.isNull()) area.setLeft(area.left() + iconSize().width() + kIconGap);
    return area;
  }

  QString shownText(const QStyleOptionComboBox& option, const QString& text) const {
    // In a very narrow box the icon and gap can exceed the field and make the width negative,
    // hence the floor of 0.
    return fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, textArea(option).width()));
  }
};
}  // namespace

RestaurantDropdown::RestaurantDropdown(const AppScope& scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("RestaurantDropdown"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  combo_ = new PickerBox(this);
  combo_->setObjectName(QStringLiteral("restaurantPicker"));
  combo_->setFixedHeight(40);
  combo_->setMinimumWidth(220);
  combo_->setCursor(Qt::PointingHandCursor);
  combo_->setIconSize(QSize(18, 18));
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  auto* menu = new QListView(combo_);
  menu->setObjectName(QStringLiteral("restaurantMenu"));
  menu->setTextElideMode(Qt::ElideRight);
  menu->setUniformItemSizes(true);
  combo_->setView(menu);
  combo_->setMaxVisibleItems(10);  // 10 rows of 40 px: at most 400 px
  combo_->setStyleSheet(QString::fromLatin1(kStyle));
  // List rows whatever delegate the toolkit picked before the style sheet above.
  combo_->setItemDelegate(new QStyledItemDelegate(combo_));
  row->addWidget(combo_);

  // activated comes from user picks only, not from setCurrentIndex() in rebuild(). The index is
  // looked up in a fresh list, whose order rebuild() follows when adding items, and is checked in
  // case that list is shorter.
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    const QList<RestaurantDto> list = choices();
    if (index < 0 || index >= list.size()) return;
    if (onChanged_) onChanged_(list.at(index));
  });
  if (AuthCubit* auth = scope_.auth) connect(auth, &CubitBase::stateChanged, this, [this] { rebuild(); });
  rebuild();
}

// Empty without an auth holder, a token or a profile, so callers need no checks of their own.
QList<RestaurantDto> RestaurantDropdown::choices() const {
  if (!scope_.auth) return {};
  const AuthState& state = scope_.auth->state();
  if (state.token.isEmpty() || !state.profile) return {};
  return state.profile->restaurantList;
}

// An unset id, or one not in the list, falls back to the first restaurant; none only when the list
// is empty.
std::optional<RestaurantDto> RestaurantDropdown::shownRestaurant() const {
  const QList<RestaurantDto> list = choices();
  if (list.isEmpty()) return std::nullopt;
  if (selectedId_) {
    for (const RestaurantDto& restaurant : list) {
      if (restaurant.id == *selectedId_) return restaurant;
    }
  }
  return list.first();
}

// An id missing from the current list is still kept, and takes effect once a later auth state
// includes it.
void RestaurantDropdown::setSelectedId(std::optional<qint64> id) {
  selectedId_ = id;
  rebuild();
}

// Without a session the widget hides and keeps its old items; they are replaced at the next
// rebuild with a session.
void RestaurantDropdown::rebuild() {
  const bool ready = scope_.auth && !scope_.auth->state().token.isEmpty() && scope_.auth->state().profile;
  setVisible(ready);
  if (!ready) return;

  // Clearing, filling and selecting would otherwise emit index changes that no user made.
  const QSignalBlocker blocker(combo_);
  combo_->clear();
  const QList<RestaurantDto> list = choices();
  const QIcon icon = ShellIcons::icon(ShellGlyph::storefront, QColor(0x9E, 0x9E, 0x9E), 18);
  for (const RestaurantDto& restaurant : list) {
    combo_->addItem(icon, restaurant.name, restaurant.id);
    combo_->setItemData(combo_->count() - 1, restaurant.name, Qt::ToolTipRole);
  }
  combo_->updateGeometry();
  if (list.isEmpty()) {
    combo_->setPlaceholderText(noRestaurantText);
    // Index -1 makes labelText() return the placeholder.
    combo_->setCurrentIndex(-1);
    combo_->setEnabled(false);
    return;
  }
  combo_->setEnabled(true);
  const std::optional<RestaurantDto> shown = shownRestaurant();
  // The list is not empty here, so shown holds one of its entries. If two entries compare equal,
  // the first is selected.
  combo_->setCurrentIndex(static_cast<int>(list.indexOf(*shown)));
}
