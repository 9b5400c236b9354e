/*
 * Keeps a combo box in step with the restaurant list of the signed-in session. A change of auth
 * state or a call to setSelectedId leads to rebuild, which hides the widget without a token and
 * profile, and otherwise refills the rows and marks the one shownRestaurant returns. A pick
 * travels the other way: it goes to the caller's callback and is not stored here, so unless the
 * caller answers with setSelectedId, the next rebuild goes back to the earlier selection.
 */
#include "features/restaurant/presentation/widgets/restaurant_dropdown.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "core/presentation/shell/shell_icons.h"
#include "core/presentation/widgets/popup_placement.h"
#include "core/theme/app_theme.h"

namespace {
// combobox-popup: 0 makes the menu a scrolling list that respects setMaxVisibleItems. The 28 px
// drop-down strip is the space the chevron is painted in.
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

// The combo box with a 20 px chevron painted in place of the platform arrow.
class PickerBox : public QComboBox {
 public:
  using QComboBox::QComboBox;

  // The menu opens aligned to the box, every restaurant inside the window.
  void showPopup() override {
    QComboBox::showPopup();
    keepPopupInWindow(this);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QComboBox::paintEvent(event);
    QPainter p(this);
    // In a box 220 px wide and 40 px high the chevron covers x 192 to 212 and y 10 to 30, leaving
    // 8 px to the right edge.
    const QRectF arrow(width() - 28, (height() - 20) / 2.0, 20, 20);
    ShellIcons::paint(p, arrow, ShellGlyph::chevronDown, QColor(0x61, 0x61, 0x61));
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

  connect(combo_, &QComboBox::activated, this, [this](int index) {
    // The list is read afresh on a pick, so the index is checked against its present size before
    // use.
    const QList<RestaurantDto> list = choices();
    if (index < 0 || index >= list.size()) return;
    if (onChanged_) onChanged_(list.at(index));
  });
  if (AuthCubit* auth = scope_.auth) connect(auth, &CubitBase::stateChanged, this, [this] { rebuild(); });
  rebuild();
}

QList<RestaurantDto> RestaurantDropdown::choices() const {
  if (!scope_.auth) return {};
  const AuthState& state = scope_.auth->state();
  if (state.token.isEmpty() || !state.profile) return {};
  return state.profile->restaurantList;
}

std::optional<RestaurantDto> RestaurantDropdown::shownRestaurant() const {
  const QList<RestaurantDto> list = choices();
  if (list.isEmpty()) return std::nullopt;
  // An id missing from the list is not an error: with ids 3, 7 and 9, a selected 7 gives that
  // entry, while 5 gives the first, 3. selectedId_ itself stays, so the entry shows again if a
  // later list holds it.
  if (selectedId_) {
    for (const RestaurantDto& restaurant : list) {
      if (restaurant.id == *selectedId_) return restaurant;
    }
  }
  return list.first();
}

void RestaurantDropdown::setSelectedId(std::optional<qint64> id) {
  selectedId_ = id;
  rebuild();
}

void RestaurantDropdown::rebuild() {
  const bool ready = scope_.auth && !scope_.auth->state().token.isEmpty() && scope_.auth->state().profile;
  setVisible(ready);
  if (!ready) return;

  // Clearing and refilling move the current index, and the blocker keeps those steps from the
  // combo box's listeners.
  const QSignalBlocker blocker(combo_);
  combo_->clear();
  const QList<RestaurantDto> list = choices();
  const QIcon icon = ShellIcons::icon(ShellGlyph::storefront, QColor(0x9E, 0x9E, 0x9E), 18);
  for (const RestaurantDto& restaurant : list) combo_->addItem(icon, restaurant.name, restaurant.id);
  // A profile without restaurants still shows the box, disabled, with the placeholder visible
  // because the index is -1.
  if (list.isEmpty()) {
    combo_->setPlaceholderText(noRestaurantText);
    combo_->setCurrentIndex(-1);
    combo_->setEnabled(false);
    return;
  }
  combo_->setEnabled(true);
  // The list is not empty here, so shownRestaurant has a value and the dereference below holds.
  const std::optional<RestaurantDto> shown = shownRestaurant();
  combo_->setCurrentIndex(static_cast<int>(list.indexOf(*shown)));
}
