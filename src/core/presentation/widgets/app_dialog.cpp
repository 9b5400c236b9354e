/*
 * Shows at most one session-expired dialog at a time and turns its buttons into an outcome. A
 * client signal starts a detached task, which raises g_showing, opens the dialog and suspends
 * until it finishes. The buttons lower the flag and close the dialog, and logout then continues as
 * a separate task. The globals are shared by all callers, so the limit holds across windows.
 */
#include "core/presentation/widgets/app_dialog.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/network/api_client.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "l10n/app_localizations.h"

namespace {

// Set while a session dialog is on screen; touched on the UI thread only.
bool g_showing = false;
// Becomes null by itself when the dialog is deleted, so sessionDialog() cannot return a dangling
// pointer.
QPointer<SessionExpiredDialog> g_dialog;

}  // namespace

SessionExpiredDialog::SessionExpiredDialog(QWidget* parent) : KimoOverlayDialog(parent, 12.0) {
  const AppThemeData& theme = AppTheme::light();
  const AppLocalizations& l10n = AppLocalizations::current();
  setDismissOnOutsideTap(false);
  card()->setFixedWidth(460);

  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(24, 24, 24, 0);
  titleRow->setSpacing(8);
  titleRow->addWidget(new KimoIconView(KimoGlyph::warningAmberRounded, 28, theme.colors.error, card()));
  title_ = new KimoText(l10n.sessionExpiredTitle(), KimoTextStyle::bodyMedium, card());
  title_->setTextStyle(theme.text.headlineSmall);
  // The stretch gives the title all the width beside the icon.
  titleRow->addWidget(title_, 1);
  cardLayout()->addLayout(titleRow);

  message_ = new KimoText(l10n.sessionExpiredMessage(), KimoTextStyle::bodyMedium, card());
  message_->setTextStyle(theme.text.bodyMedium.withColor(theme.colors.onSurfaceVariant));
  message_->setContentsMargins(24, 12, 24, 8);
  cardLayout()->addWidget(message_);

  auto* actions = new QHBoxLayout;
  actions->setContentsMargins(12, 8, 12, 12);
  actions->setSpacing(8);
  actions->addStretch(1);
  logout_ = new KimoButton(l10n.logout(), KimoButtonVariant::primary, KimoButtonSize::medium, card());
  back_ = new KimoButton(l10n.back(), KimoButtonVariant::danger, KimoButtonSize::medium, card());
  actions->addWidget(logout_);
  actions->addWidget(back_);
  cardLayout()->addLayout(actions);
}

QCoro::Task<void> AppDialog::showSessionExpiredDialog(QWidget* context, LogoutAction onLogout) {
  // Nothing suspends between this test and setting the flag, so a second expiry arriving on the
  // same thread cannot slip in between.
  if (g_showing) co_return;
  g_showing = true;

  QPointer<SessionExpiredDialog> dialog = new SessionExpiredDialog(context);
  // The dialog deletes itself on closing, which is why the handlers hold a QPointer and test it
  // before use.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  g_dialog = dialog;
  // However it closes, a later expiry may open it again.
  QObject::connect(dialog, &QDialog::finished, [] { g_showing = false; });
  dialog->logoutButton()->setOnPressed([dialog, onLogout] {
    g_showing = false;
    if (dialog) dialog->accept();
    // The action is passed as a parameter because a coroutine copies its parameters into its own
    // frame; a capture would die with the temporary lambda while logout is still running.
    if (onLogout) {
      // Runs on after the dialog has gone.
      startDetached([](LogoutAction logout) -> QCoro::Task<void> { co_await logout(); }(onLogout),
                    QStringLiteral("logout"));
    }
  });
  dialog->backButton()->setOnPressed([dialog] {
    g_showing = false;
    if (dialog) dialog->reject();
  });
  dialog->open();
  // open() does not block, so the wait happens here. The finished handler above was connected
  // earlier, so the flag is already down when the caller resumes.
  co_await qCoro(dialog.data(), &QDialog::finished);
}

QMetaObject::Connection AppDialog::openOnSessionExpiry(ApiClient* client, QWidget* context,
                                                       LogoutAction onLogout) {
  QPointer<QWidget> target = context;
  return QObject::connect(client, &ApiClient::sessionExpired, context, [target, onLogout] {
    // Each report starts a task, but one that arrives while a dialog is showing ends at once.
    if (target) startDetached(showSessionExpiredDialog(target, onLogout), QStringLiteral("session dialog"));
  });
}

bool AppDialog::isSessionDialogShowing() { return g_showing; }

SessionExpiredDialog* AppDialog::sessionDialog() { return g_dialog; }
