/*
 * Builds the general settings screen and ties it to a SettingsCubit. The constructor listens to
 * the cubit and the locale, lays out the widgets with build, then starts the load. A user's flick
 * of the switch goes to the cubit, whose state changes come back through onState to the switch
 * and, on failure, to a toast. A language change runs build again, which replaces the whole
 * content while the cubit and its state live on. A click on the printer card is caught by the
 * event filter and pushes a route.
 */
#include "features/settings/presentation/pages/settings_page.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/presentation/shell/shell_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/settings/presentation/cubit/settings_cubit.h"
#include "features/settings/presentation/widgets/toggle_switch.h"

namespace {
const QColor kPageBackground(0xF8, 0xF8, 0xF8);
const QColor kNearBlack(0x21, 0x21, 0x21);

// Takes the Vietnamese text first, the reverse of the order in AppLocalizations::pick.
QString pick(bool vietnamese, const char* vi, const char* en) {
  return vietnamese ? QString::fromUtf8(vi) : QString::fromUtf8(en);
}

void fill(QWidget* widget, const QColor& color) {
  widget->setAutoFillBackground(true);
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, color);
  widget->setPalette(pal);
}

// A glyph on a rounded square of brand orange at 10 %.
QWidget* badge(ShellGlyph glyph, int iconSize, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("iconBadge"));
  // A 24 px icon gets 8 px of padding, a 40 px square and radius 8; a 32 px icon gets 10 px, a 52
  // px square and radius 12.
  const int pad = iconSize >= 32 ? 10 : 8;
  box->setFixedSize(iconSize + 2 * pad, iconSize + 2 * pad);
  box->setStyleSheet(QStringLiteral("#iconBadge { background: rgba(249, 102, 12, 26); border-radius: %1px; }")
                         .arg(iconSize >= 32 ? 12 : 8));
  box->setAttribute(Qt::WA_StyledBackground);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(pad, pad, pad, pad);
  layout->addWidget(new ShellIconView(glyph, iconSize, KimoColors::primary, box));
  return box;
}

QWidget* card(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("settingsCard"));
  box->setAttribute(Qt::WA_StyledBackground);
  box->setStyleSheet(QStringLiteral("#settingsCard { background: white; border-radius: 16px; }"));
  // The box takes ownership of the effect, and an effect serves one widget at a time, so each card
  // makes its own.
  auto* shadow = new QGraphicsDropShadowEffect(box);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 4);
  shadow->setColor(QColor(0, 0, 0, 20));
  box->setGraphicsEffect(shadow);
  return box;
}

KimoText* cardTitle(const QString& text, QWidget* parent) {
  auto* title = new KimoText(text, KimoTextStyle::nonSelectable, parent);
  TextStyle style = AppTheme::light().text.titleLarge;
  title->setTextStyle(style.withWeight(700).withColor(kNearBlack));
  title->setObjectName(QStringLiteral("cardTitle"));
  return title;
}
}  // namespace

// The page owns the cubit it takes from the locator, because the destructor deletes it; the
// locator must therefore hand out one that nothing else uses. context.scope is dereferenced here
// and must not be null.
SettingsPage::SettingsPage(const PageContext& context, QWidget* parent)
    : QWidget(parent), router_(context.router), scope_(*context.scope), cubit_(sl.get<SettingsCubit>()) {
  setObjectName(QStringLiteral("SettingsPage"));
  fill(this, kPageBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Connected before the load starts, since loadSettings emits the loading state before its first
  // wait.
  connect(cubit_, &CubitBase::stateChanged, this, [this] { onState(); });
  if (LocaleProvider* locale = scope_.locale)
    connect(locale, &LocaleProvider::changed, this, [this] { build(); });
  build();
  startDetached(cubit_->loadSettings(), QStringLiteral("settings"));
}

SettingsPage::~SettingsPage() {
  // A load or save still waiting sees its QPointer turn null and ends without touching the deleted
  // cubit.
  cubit_->close();
  delete cubit_;
}

void SettingsPage::build() {
  const bool vi = scope_.isVietnamese();
  // On a rebuild the old content disappears at once but is freed later from the event loop, so a
  // handler of one of its widgets that is still running can finish. The member pointers move to
  // the new widgets further down.
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Top bar.
  auto* bar = new QWidget(content_);
  bar->setObjectName(QStringLiteral("topBar"));
  fill(bar, Qt::white);
  bar->setFixedHeight(64);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(24, 0, 24, 0);
  barRow->setSpacing(12);
  barRow->addWidget(badge(ShellGlyph::settings, 24, bar));
  auto* heading = new KimoText(pick(vi, "Cài đặt", "Settings"), KimoTextStyle::nonSelectable, bar);
  heading->setObjectName(QStringLiteral("topBarTitle"));
  heading->setTextStyle(TextStyle{20, 600, kNearBlack});
  barRow->addWidget(heading);
  barRow->addStretch();
  column->addWidget(bar);

  // Body.
  auto* scroll = new QScrollArea(content_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  fill(scroll->viewport(), kPageBackground);
  auto* body = new QWidget;
  fill(body, kPageBackground);
  auto* stack = new QVBoxLayout(body);
  stack->setContentsMargins(24, 24, 24, 24);
  stack->setSpacing(24);

  printerCard_ = card(body);
  printerCard_->setObjectName(QStringLiteral("settingsCard"));
  // Both cards share an object name, which the style sheet selects on, so this property tells them
  // apart.
  printerCard_->setProperty("card", QStringLiteral("printer"));
  printerCard_->setCursor(Qt::PointingHandCursor);
  // A plain QWidget has no clicked signal, so eventFilter watches the card for mouse releases.
  printerCard_->installEventFilter(this);
  auto* printerRow = new QHBoxLayout(printerCard_);
  printerRow->setContentsMargins(20, 20, 20, 20);
  printerRow->setSpacing(12);
  printerRow->addWidget(badge(ShellGlyph::print, 32, printerCard_));
  printerRow->addWidget(cardTitle(pick(vi, "Cài đặt máy in", "Printer settings"), printerCard_), 1);
  printerRow->addWidget(
      new ShellIconView(ShellGlyph::chevronRight, 24, KimoColors::textSecondary, printerCard_));
  stack->addWidget(printerCard_);

  QWidget* sound = card(body);
  sound->setProperty("card", QStringLiteral("sound"));
  auto* soundColumn = new QVBoxLayout(sound);
  soundColumn->setContentsMargins(20, 20, 20, 20);
  soundColumn->setSpacing(12);
  auto* soundRow = new QHBoxLayout;
  soundRow->setSpacing(12);
  soundRow->addWidget(badge(ShellGlyph::notificationsActive, 32, sound));
  soundRow->addWidget(cardTitle(pick(vi, "Âm thanh thông báo", "Notification sound"), sound), 1);
  switch_ = new ToggleSwitch(sound);
  switch_->setObjectName(QStringLiteral("soundSwitch"));
  // Taken from the cubit, so a rebuild after a language change keeps the position, even one set by
  // a toggle whose save is still under way.
  switch_->setValue(cubit_->state().soundEnabled);
  connect(switch_, &ToggleSwitch::toggled, this, [this](bool value) {
    startDetached(cubit_->toggleNotificationSound(value), QStringLiteral("sound switch"));
  });
  soundRow->addWidget(switch_);
  soundColumn->addLayout(soundRow);
  auto* hint = new KimoText(
      pick(vi, "Phát âm thanh khi có thông báo mới", "Play a sound when a new notification arrives"),
      KimoTextStyle::nonSelectable, sound);
  hint->setTextStyle(AppTheme::light().text.bodyMedium.withColor(KimoColors::textSecondary));
  soundColumn->addWidget(hint);
  testSound_ = new QPushButton(ShellIcons::icon(ShellGlyph::playArrow, KimoColors::primary, 20),
                               pick(vi, "Phát thử", "Test sound"), sound);
  testSound_->setObjectName(QStringLiteral("testSoundButton"));
  testSound_->setCursor(Qt::PointingHandCursor);
  testSound_->setIconSize(QSize(20, 20));
  testSound_->setStyleSheet(QStringLiteral(
      "QPushButton#testSoundButton { color: #F9660C; background: transparent; border: 1px solid #F9660C;"
      " border-radius: 8px; padding: 8px 16px; font-size: 14px; font-weight: 600; }"
      "QPushButton#testSoundButton:hover { background: rgba(249, 102, 12, 18); }"
      "QPushButton#testSoundButton:pressed { background: rgba(249, 102, 12, 40); }"));
  connect(testSound_, &QPushButton::clicked, this,
          [this] { startDetached(cubit_->playTestSound(), QStringLiteral("test sound")); });
  soundColumn->addWidget(testSound_, 0, Qt::AlignLeft);
  stack->addWidget(sound);
  stack->addStretch();

  scroll->setWidget(body);
  column->addWidget(scroll, 1);
  // layout() is the column set in the constructor, which must exist before build runs.
  layout()->addWidget(content_);
  content_->show();
}

void SettingsPage::onState() {
  const SettingsState& state = cubit_->state();
  // After a user's toggle the switch already has this value and nothing happens. After a failed
  // save it slides back, and since setValue blocks signals, that doesn't start another save.
  if (switch_) switch_->setValue(state.soundEnabled);
  if (state.isFailure()) ToastHelper::showError(this, state.message);
}

bool SettingsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == printerCard_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Letting go outside the card cancels the click: on a card 600 px wide, a release at x 650 is
    // not in the rect and goes on to the base class. router_ is a QPointer and turns null once the
    // router is gone.
    if (mouse->button() == Qt::LeftButton && printerCard_->rect().contains(mouse->position().toPoint()) &&
        router_) {
      router_->push(QStringLiteral("/printer-settings"));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
