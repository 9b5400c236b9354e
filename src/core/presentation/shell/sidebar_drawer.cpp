/*
 * Shows the shell's navigation column and rebuilds its whole content when the language, the auth
 * state or the expanded state changes. rebuild() drops the old content widget and has the header,
 * entry and footer builders fill a new one, so whatever must survive lives in the drawer's own
 * fields: the current path, whether the reports group is open, and the group waiting to open.
 * Navigation and collapse taps go out through callbacks; the owner answers with setCurrentPath()
 * or setExpanded().
 */
#include "core/presentation/shell/sidebar_drawer.h"

#include <QComboBox>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/app_version_widget.h"
#include "core/presentation/widgets/popup_placement.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"

namespace {
// The same grey as #616161 in the style sheet of FlatComboBox, whose chevron is drawn with this
// constant; change both together.
const QColor kDarkGrey(0x61, 0x61, 0x61);
const QColor kNearBlack(0x21, 0x21, 0x21);

QString pick(bool vietnamese, const char* vi, const char* en) {
  return vietnamese ? QString::fromUtf8(vi) : QString::fromUtf8(en);
}

// The theme's primary container at 30 %.
QColor selectedFill() {
  QColor fill = AppTheme::light().colors.primaryContainer;
  // A theme without a valid container colour falls back to its primary colour. setAlphaF()
  // replaces the colour's own alpha, so the result is 30 % opaque either way.
  if (!fill.isValid()) fill = AppTheme::light().colors.primary;
  fill.setAlphaF(0.3);
  return fill;
}

// The round avatar of the header: the first letter of the name in white.
class Avatar : public QWidget {
 public:
  Avatar(const QString& letter, int radius, int fontSize, QWidget* parent)
      : QWidget(parent), letter_(letter), fontSize_(fontSize) {
    setFixedSize(radius * 2, radius * 2);
    setObjectName(QStringLiteral("avatar"));
    setAccessibleName(letter);
  }
  QString letter() const { return letter_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(KimoColors::primary);
    p.drawEllipse(rect());
    QFont font = TextStyle{fontSize_, 600, Qt::white}.font();
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, letter_);
  }

 private:
  QString letter_;
  int fontSize_;
};
// A dropdown without underline or frame: the current choice and a chevron.
class FlatComboBox : public QComboBox {
 public:
  explicit FlatComboBox(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("languageSelector"));
    // The style's own arrow is removed here because paintEvent() draws a chevron instead; the 28
    // px of right padding keep the text clear of it.
    setStyleSheet(QStringLiteral(
        "QComboBox#languageSelector { border: none; background: transparent; padding: 6px 28px 6px 8px;"
        " border-radius: 8px; color: #616161; font-size: 14px; font-weight: 500; combobox-popup: 0; }"
        "QComboBox#languageSelector:hover { background: #F7F8F9; }"
        "QComboBox#languageSelector::drop-down { border: none; width: 24px; }"
        "QComboBox#languageSelector::down-arrow { image: none; width: 0; height: 0; }"
        "QComboBox#languageSelector QAbstractItemView { background: white; border: 1px solid #E9ECEF;"
        " border-radius: 8px; padding: 4px; outline: none; selection-background-color: #FEE8DA;"
        " selection-color: #212121; }"
        "QComboBox#languageSelector QAbstractItemView::item { min-height: 32px; padding: 0 8px;"
        " border-radius: 6px; color: #212121; }"
        "QComboBox#languageSelector QAbstractItemView::item:selected { background: #FEE8DA; }"));
    // List rows whatever delegate the toolkit picked before the style sheet above.
    setItemDelegate(new QStyledItemDelegate(this));
  }

  // Every language in full, in a list under (or over) the box.
  void showPopup() override {
    // The base call comes first, because the list has to be open before keepPopupInWindow() can
    // correct its place.
    QComboBox::showPopup();
    keepPopupInWindow(this);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QComboBox::paintEvent(event);
    QPainter p(this);
    // The 18 px chevron starts 24 px from the right edge and is centred vertically: in a box 34 px
    // high it sits at y = (34 - 18) / 2 = 8.
    ShellIcons::paint(p, QRectF(width() - 24, (height() - 18) / 2.0, 18, 18), ShellGlyph::chevronDown,
                      kDarkGrey);
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// SidebarEntry

SidebarEntry::SidebarEntry(ShellGlyph glyph, const QString& title, QWidget* parent)
    : QWidget(parent), title_(title) {
  setObjectName(QStringLiteral("sidebarEntry"));
  // The title also serves as accessible name and tooltip, so a collapsed entry, which shows just
  // its icon, can still be identified.
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  // Tab gives the entry focus but a mouse click does not, so the focus frame in paintEvent()
  // appears for keyboard use.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  setToolTip(title);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);
  icon_ = new ShellIconView(glyph, 22, kDarkGrey, this);
  label_ = new KimoText(title, KimoTextStyle::nonSelectable, this);
  label_->setMaxLines(1);
  // Mouse events pass through the label to the entry, which handles the click for its whole area.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  trailing_ = new ShellIconView(ShellGlyph::chevronDown, 18, kDarkGrey, this);
  trailing_->hide();
  row->addWidget(icon_);
  row->addWidget(label_, 1);
  row->addWidget(trailing_);

  selectionAnimation_.setDuration(200);
  selectionAnimation_.setEasingCurve(QEasingCurve::InOutCubic);
  connect(&selectionAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    selection_ = value.toReal();
    update();
  });
  refresh();
}

void SidebarEntry::tap() {
  if (onTap_) onTap_();
}

void SidebarEntry::setSelected(bool selected, bool animate) {
  if (selected == selected_) return;
  selected_ = selected;
  selectionAnimation_.stop();
  if (animate) {
    // Starting from selection_ rather than from 0 or 1 lets a change in the middle of a fade turn
    // back without a jump: deselecting at 0.4 fades from 0.4 to 0.
    selectionAnimation_.setStartValue(selection_);
    selectionAnimation_.setEndValue(selected ? 1.0 : 0.0);
    selectionAnimation_.start();
  } else {
    selection_ = selected ? 1.0 : 0.0;
  }
  refresh();
}

void SidebarEntry::setShowLabel(bool show) {
  showLabel_ = show;
  refresh();
}

// No value means no chevron at all; true gives one pointing down, false one pointing right.
void SidebarEntry::setGroupChevron(std::optional<bool> open) {
  chevron_ = open;
  refresh();
}

// Derives the look of the children from selected_, showLabel_ and chevron_ together. The setters
// just store their value and call this, so they can be used in any order.
void SidebarEntry::refresh() {
  icon_->setColor(selected_ ? KimoColors::primary : kDarkGrey);
  label_->setTextStyle(selected_ ? TextStyle{14, 600, kNearBlack} : TextStyle{14, 500, kDarkGrey});
  label_->setVisible(showLabel_);
  trailing_->setVisible(showLabel_ && chevron_.has_value());
  if (chevron_) trailing_->setGlyph(*chevron_ ? ShellGlyph::chevronDown : ShellGlyph::chevronRight);
  // The cast holds because the constructor installs a QHBoxLayout before it first calls refresh().
  // With the label hidden, the icon is centred in the entry.
  auto* row = static_cast<QHBoxLayout*>(layout());
  row->setAlignment(icon_, showLabel_ ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  update();
}

// The 22 px icon plus margins of 10 px above and below make 42 px, so the hint has the same height
// with and without the label.
QSize SidebarEntry::sizeHint() const { return {QWidget::sizeHint().width(), 22 + 20}; }

void SidebarEntry::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), 8, 8);
  if (hovered_) p.fillPath(path, AppTheme::light().colors.surfaceContainerLow);
  if (selection_ > 0) {
    QColor fill = selectedFill();
    // Scales the 0.3 alpha by the progress of the fade: halfway through, 0.3 * 0.5 = 0.15. It is
    // painted over the hover fill, so both can show.
    fill.setAlphaF(fill.alphaF() * selection_);
    p.fillPath(path, fill);
  }
  if (hasFocus()) {
    p.setPen(QPen(KimoColors::primary, 1.5));
    p.drawPath(path);
  }
}

void SidebarEntry::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the entry and released outside does nothing.
  if (rect().contains(event->position().toPoint()) && event->button() == Qt::LeftButton) tap();
}

void SidebarEntry::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void SidebarEntry::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

void SidebarEntry::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    tap();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// SidebarDrawer

SidebarDrawer::SidebarDrawer(const AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("sidebar"));
  setFixedWidth(width_);
  setAttribute(Qt::WA_StyledBackground, false);

  animation_ = new QPropertyAnimation(this, "sidebarWidth", this);
  animation_->setDuration(kAnimationMs);
  QEasingCurve easeInOut(QEasingCurve::BezierSpline);
  easeInOut.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
  animation_->setEasingCurve(easeInOut);
  connect(animation_, &QPropertyAnimation::finished, this, [this] { onAnimationFinished(); });

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // The name, role, permissions and texts are read while the content is built, so a change in
  // either source needs a new build.
  if (AuthCubit* auth = scope_.auth) connect(auth, &CubitBase::stateChanged, this, [this] { rebuild(); });
  if (LocaleProvider* locale = scope_.locale)
    connect(locale, &LocaleProvider::changed, this, [this] { rebuild(); });
  rebuild();
}

QString SidebarDrawer::reportsGroupTitle(bool vietnamese) { return pick(vietnamese, "Báo cáo", "Reports"); }

bool SidebarDrawer::vietnamese() const { return scope_.isVietnamese(); }

void SidebarDrawer::setExpanded(bool expanded, bool animate) {
  // When the state already matches and nothing is moving, the content is kept, and a call without
  // animation still snaps the width. While an animation runs, a call for the same state goes on,
  // so it can cut the movement short.
  if (expanded == expanded_ && animation_->state() != QAbstractAnimation::Running) {
    if (!animate) setSidebarWidth(expanded ? kExpandedWidth : kCollapsedWidth);
    return;
  }
  expanded_ = expanded;
  // Growing keeps the labels hidden until the width is reached; shrinking hides them at once.
  animating_ = expanded && animate;
  animation_->stop();
  const int target = expanded ? kExpandedWidth : kCollapsedWidth;
  if (animate) {
    // Starts from the current width, so a toggle in the middle of a slide turns back from where
    // the sidebar is.
    animation_->setStartValue(width_);
    animation_->setEndValue(target);
    animation_->start();
  } else {
    setSidebarWidth(target);
  }
  rebuild();
}

// The end of a shrink needs no rebuild, as setExpanded() has already built the narrow content.
// After growing, animating_ is cleared first so that rebuild() can bring the labels back.
void SidebarDrawer::onAnimationFinished() {
  if (expanded_ && animating_) {
    animating_ = false;
    rebuild();
  }
}

void SidebarDrawer::setSidebarWidth(int width) {
  width_ = width;
  setFixedWidth(width);
}

// The match is exact: "/orders" selects the orders entry, "/orders/12" would not. An entry with an
// empty location, such as the reports group header or logout, is never selected. The path is
// stored because rebuild() applies it again to the new entries.
void SidebarDrawer::setCurrentPath(const QString& path) {
  currentPath_ = path;
  for (const QPointer<SidebarEntry>& entry : entries_) {
    if (entry) entry->setSelected(!entry->location().isEmpty() && entry->location() == currentPath_);
  }
}

QList<SidebarEntry*> SidebarDrawer::entries() const {
  QList<SidebarEntry*> result;
  for (const QPointer<SidebarEntry>& entry : entries_) {
    if (entry) result.append(entry);
  }
  return result;
}

SidebarEntry* SidebarDrawer::entry(const QString& title) const {
  for (SidebarEntry* entry : entries()) {
    if (entry->title() == title) return entry;
  }
  return nullptr;
}

void SidebarDrawer::navigate(const QString& location) {
  if (onNavigate_) onNavigate_(location);
}

void SidebarDrawer::toggle() {
  if (onToggle_) onToggle_();
}

void SidebarDrawer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.fillRect(QRect(width() - 1, 0, 1, height()), AppTheme::light().colors.outlineVariant);
}

void SidebarDrawer::rebuild() {
  // The old content is deleted later, not at once, because this can run inside a signal or tap of
  // one of its children, such as the collapse button or the language selector. Hiding it right
  // away keeps it from sharing the layout's space with the new content until then.
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  // These point into the old content, which still exists until the event loop deletes it, so the
  // QPointers would not be null yet and entries() would list stale widgets.
  entries_.clear();
  language_ = nullptr;
  collapse_ = nullptr;
  header_ = nullptr;

  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("sidebarContent"));
  auto* column = new QVBoxLayout(content_);
  // The 1 px right margin leaves the border line drawn by paintEvent() uncovered.
  column->setContentsMargins(0, 0, 1, 0);
  column->setSpacing(0);
  buildHeader(column);
  buildEntries(column);
  buildFooter(column);
  layout()->addWidget(content_);
  content_->show();
  setCurrentPath(currentPath_);
  for (SidebarEntry* entry : entries()) entry->setSelected(entry->isSelected(), false);

  if (isFullyShown() && groupToOpen_) {
    // The request is used up once the group has been opened. The reset waits for the event loop,
    // so another rebuild in the same turn still sees it.
    QTimer::singleShot(0, this, [this] { groupToOpen_.reset(); });
  }
}

void SidebarDrawer::buildHeader(QVBoxLayout* column) {
  const bool full = isFullyShown();
  const std::optional<Profile> profile =
      scope_.auth ? scope_.auth->state().profile : std::optional<Profile>();
  const QString name = profile ? profile->name : QString();
  // The name "  anna" gives "A"; a missing, empty or blank name gives "U".
  const QString letter = name.trimmed().isEmpty() ? QStringLiteral("U") : name.trimmed().left(1).toUpper();

  header_ = new QWidget(content_);
  header_->setObjectName(QStringLiteral("sidebarHeader"));
  auto* row = new QHBoxLayout(header_);
  // Collapsed, the 36 px avatar with 12 px on both sides needs a width of 60 px.
  const int pad = full ? 16 : 12;
  row->setContentsMargins(pad, pad, pad, pad);
  row->setSpacing(12);
  row->addWidget(new Avatar(letter, full ? 20 : 18, full ? 18 : 16, header_), 0,
                 full ? Qt::AlignVCenter : Qt::AlignCenter);
  if (full) {
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* nameText =
        new KimoText(profile ? profile->name : QStringLiteral("User"), KimoTextStyle::nonSelectable);
    nameText->setObjectName(QStringLiteral("profileName"));
    nameText->setTextStyle(TextStyle{16, 600, kNearBlack});
    nameText->setMaxLines(1);
    const QString role =
        profile && !profile->roleList.isEmpty() ? profile->roleList.first().title : QStringLiteral("Staff");
    auto* roleText = new KimoText(role, KimoTextStyle::nonSelectable);
    roleText->setObjectName(QStringLiteral("profileRole"));
    roleText->setTextStyle(TextStyle{12, 400, KimoColors::textSecondary});
    roleText->setMaxLines(1);
    lines->addWidget(nameText);
    lines->addWidget(roleText);
    row->addLayout(lines, 1);
  }
  column->addWidget(header_);

  auto* divider = new QWidget(content_);
  divider->setFixedHeight(1);
  divider->setAutoFillBackground(true);
  QPalette pal = divider->palette();
  pal.setColor(QPalette::Window, AppTheme::light().colors.outlineVariant);
  divider->setPalette(pal);
  column->addWidget(divider);
  column->addSpacing(8);
}

// footerColumn is the outer column, which buildFooter() extends next. The entries go into a scroll
// area with stretch 1, so they take the spare height and scroll while the footer stays at the
// bottom.
void SidebarDrawer::buildEntries(QVBoxLayout* footerColumn) {
  const bool vi = vietnamese();
  const bool full = isFullyShown();

  auto* scroll = new QScrollArea(content_);
  scroll->setObjectName(QStringLiteral("sidebarEntries"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(12, 0, 12, 0);
  column->setSpacing(4);  // 2 px above and below each entry

  const auto go = [this](const QString& location) { return [this, location] { navigate(location); }; };
  // Creates a top-level entry and registers it in entries_, where setCurrentPath() finds it. It
  // captures this function's locals by reference, so it must not be kept beyond this call.
  const auto add = [&](ShellGlyph glyph, const QString& title, const QString& location,
                       std::function<void()> tap) {
    auto* entry = new SidebarEntry(glyph, title, list);
    entry->setLocation(location);
    entry->setShowLabel(full);
    entry->setOnTap(std::move(tap));
    column->addWidget(entry);
    entries_.append(entry);
    return entry;
  };

  add(ShellGlyph::inbox, pick(vi, "Đơn hàng", "Orders"), QStringLiteral("/orders"),
      go(QStringLiteral("/orders")));
  add(ShellGlyph::tableRestaurant, pick(vi, "Bàn", "Table"), QStringLiteral("/tables"),
      go(QStringLiteral("/tables")));
  const std::optional<Profile> profile =
      scope_.auth ? scope_.auth->state().profile : std::optional<Profile>();
  // Without a profile the entry is left out as well; a later auth state change rebuilds the list
  // and can add it.
  if (profile && profile->hasPermission(Permissions::customerDebtView)) {
    add(ShellGlyph::receiptLong, QStringLiteral("Công nợ khách hàng"), QStringLiteral("/customer-debt"),
        go(QStringLiteral("/customer-debt")));
  }

  const QString group = reportsGroupTitle(vi);
  if (full) {
    if (groupToOpen_ && *groupToOpen_ == group) reportsOpen_ = true;
    // Added without a tap handler, because the handler needs both this entry and the children
    // created below.
    SidebarEntry* header = add(ShellGlyph::analytics, group, QString(), nullptr);
    header->setGroupChevron(reportsOpen_);
    QWidget* children = new QWidget(list);
    children->setObjectName(QStringLiteral("reportsGroup"));
    auto* childColumn = new QVBoxLayout(children);
    childColumn->setContentsMargins(16, 0, 0, 0);
    childColumn->setSpacing(4);
    const struct {
      const char* vi;
      const char* en;
      const char* location;
    } reports[] = {
        {"Báo cáo bán hàng", "Sale Report", "/reports/sale"},
        {"Báo cáo marketing", "Marketing Report", "/reports/marketing"},
        {"Báo cáo công nợ", "Debt Report", "/reports/debt"},
        {"Báo cáo hủy/trả", "Return Products Report", "/reports/return-products"},
        {"Báo cáo sepay", "Sepay Report", "/reports/sepay"},
    };
    for (const auto& report : reports) {
      auto* child = new SidebarEntry(ShellGlyph::barChart, pick(vi, report.vi, report.en), children);
      child->setShowLabel(true);
      child->setOnTap(go(QString::fromLatin1(report.location)));
      childColumn->addWidget(child);
      entries_.append(child);
    }
    children->setVisible(reportsOpen_);
    column->addWidget(children);
    // Opens and closes the group in place, without a rebuild. The state is kept in a member, so
    // later rebuilds start from it.
    header->setOnTap([this, header, children] {
      reportsOpen_ = !reportsOpen_;
      children->setVisible(reportsOpen_);
      header->setGroupChevron(reportsOpen_);
    });
  } else {
    // Collapsed, the children are not built, so a tap notes the group and asks the owner to
    // expand. With toggleSidebar() as the owner's answer, setExpanded(true, true) first rebuilds
    // without labels while the width grows; the rebuild after the animation finds groupToOpen_ and
    // opens the group.
    add(ShellGlyph::analytics, group, QString(), [this, group] {
      groupToOpen_ = group;
      toggle();
    });
  }
  column->addStretch();
  scroll->setWidget(list);
  footerColumn->addWidget(scroll, 1);
}

void SidebarDrawer::buildFooter(QVBoxLayout* outer) {
  const bool vi = vietnamese();
  const bool full = isFullyShown();

  auto* footer = new QWidget(content_);
  footer->setObjectName(QStringLiteral("sidebarFooter"));
  auto* column = new QVBoxLayout(footer);
  column->setContentsMargins(12, 8, 12, 0);
  column->setSpacing(4);
  // Collapsed, the narrow column keeps the version on two lines.
  if (!full) column->setContentsMargins(2, 8, 2, 0);

  // The language selector and settings appear only at full width; collapsed, the footer holds
  // logout, the version and the collapse button.
  if (full) {
    auto* languageRow = new QWidget(footer);
    languageRow->setObjectName(QStringLiteral("languageRow"));
    auto* row = new QHBoxLayout(languageRow);
    row->setContentsMargins(12, 2, 0, 2);
    row->setSpacing(4);  // with the selector's own 8 px, the text lines up with the entries'
    row->addWidget(new ShellIconView(ShellGlyph::language, 22, kDarkGrey, languageRow));
    language_ = new FlatComboBox(languageRow);
    language_->addItem(pick(vi, "Tiếng Anh", "English"), QStringLiteral("en"));
    language_->addItem(pick(vi, "Tiếng Việt", "Vietnamese"), QStringLiteral("vi"));
    // The index has to follow the order of the addItem() calls above: 0 is "en", 1 is "vi".
    language_->setCurrentIndex(vi ? 1 : 0);
    language_->setCursor(Qt::PointingHandCursor);
    // activated() is sent for a choice by the user and not for setCurrentIndex(), so building the
    // selector does not set the locale. The code is read before setLocale() runs, which can
    // rebuild the drawer and replace language_.
    connect(language_, &QComboBox::activated, this, [this](int index) {
      if (scope_.locale && language_) scope_.locale->setLocale(language_->itemData(index).toString());
    });
    row->addWidget(language_, 1);
    column->addWidget(languageRow);

    auto* settings = new SidebarEntry(ShellGlyph::settings, pick(vi, "Cài đặt", "Settings"), footer);
    settings->setLocation(QStringLiteral("/settings"));
    settings->setOnTap([this] { navigate(QStringLiteral("/settings")); });
    column->addWidget(settings);
    entries_.append(settings);
    column->addSpacing(8);
  }

  auto* logout = new SidebarEntry(ShellGlyph::logout, pick(vi, "Đăng xuất", "Logout"), footer);
  logout->setShowLabel(full);
  logout->setOnTap([this] { confirmLogout(); });
  column->addWidget(logout);
  entries_.append(logout);

  column->addSpacing(32);
  auto* version = new AppVersionWidget(footer);
  version->setObjectName(QStringLiteral("appVersion"));
  column->addWidget(version);
  column->addSpacing(32);

  collapse_ = new QToolButton(footer);
  collapse_->setObjectName(QStringLiteral("collapseButton"));
  collapse_->setAutoRaise(true);
  collapse_->setCursor(Qt::PointingHandCursor);
  // The arrow follows expanded_ rather than the fully shown state, so it already points the new
  // way while the sidebar is still growing.
  collapse_->setIcon(
      ShellIcons::icon(expanded_ ? ShellGlyph::chevronLeft : ShellGlyph::chevronRight, kDarkGrey, 32));
  collapse_->setIconSize(QSize(32, 32));
  collapse_->setStyleSheet(
      QStringLiteral("QToolButton#collapseButton { border: none; border-radius: 20px; padding: 4px; "
                     "background: transparent; }"
                     "QToolButton#collapseButton:hover { background: #F1F3F5; }"
                     "QToolButton#collapseButton:pressed { background: #E9ECEF; }"));
  collapse_->setToolTip(expanded_ ? pick(vi, "Thu gọn", "Collapse") : pick(vi, "Mở rộng", "Expand"));
  connect(collapse_, &QToolButton::clicked, this, [this] { toggle(); });
  column->addWidget(collapse_, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  outer->addWidget(footer);
}

void SidebarDrawer::confirmLogout() {
  const bool vi = vietnamese();
  auto* text = new KimoText(pick(vi, "Bạn có chắc chắn muốn đăng xuất?", "Are you sure you want to logout?"),
                            KimoTextStyle::nonSelectable);
  auto* dialog = new KimoDialog(pick(vi, "Đăng xuất", "Logout"), text, window());
  dialog->setObjectName(QStringLiteral("logoutDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* cancel =
      new KimoButton(pick(vi, "Hủy", "Cancel"), KimoButtonVariant::primary, KimoButtonSize::medium);
  cancel->setObjectName(QStringLiteral("logoutCancel"));
  auto* confirm =
      new KimoButton(pick(vi, "Xác nhận", "Confirm"), KimoButtonVariant::primary, KimoButtonSize::medium);
  confirm->setObjectName(QStringLiteral("logoutConfirm"));
  cancel->setOnPressed([dialog] { dialog->reject(); });
  // The cubit may be gone by the time the user confirms; the QPointer is null then and the dialog
  // just closes.
  QPointer<AuthCubit> auth = scope_.auth;
  confirm->setOnPressed([dialog, auth] {
    dialog->accept();
    // The press handler is a plain callback and cannot co_await, so the logout task is handed to
    // startDetached(). Once the token is empty, MainLayoutPage::onAuthState() goes to the login
    // page.
    if (auth) startDetached(auth->onLogout(), QStringLiteral("logout"));
  });
  dialog->setActions({cancel, confirm});
  dialog->setDialogWidth(400);
  dialog->open();
}
