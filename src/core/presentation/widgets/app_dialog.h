#pragma once

#include <QCoroTask>
#include <QMetaObject>
#include <functional>

#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"

class ApiClient;
class KimoButton;
class KimoText;

// The session-expired dialog: a warning, "Logout" and "Back", in the current
// language. A press outside does not close it.
class SessionExpiredDialog : public KimoOverlayDialog {
  Q_OBJECT

 public:
  explicit SessionExpiredDialog(QWidget* parent = nullptr);

  KimoText* titleView() const { return title_; }
  KimoText* messageView() const { return message_; }
  KimoButton* logoutButton() const { return logout_; }
  KimoButton* backButton() const { return back_; }

 private:
  KimoText* title_;
  KimoText* message_;
  KimoButton* logout_;
  KimoButton* back_;
};

// Ready-made dialogs.
class AppDialog {
 public:
  // Ends the session (the app-wide AuthCubit's logout).
  using LogoutAction = std::function<QCoro::Task<void>()>;

  // Opens the session-expired dialog over the context's window unless one is
  // showing; returns when it has closed, or at once when one is showing.
  // "Logout" closes it and then runs onLogout; "Back" only closes it.
  static QCoro::Task<void> showSessionExpiredDialog(QWidget* context, LogoutAction onLogout);
  // Opens the dialog over the context's window whenever the client reports an
  // expired session. The connection ends with the context.
  static QMetaObject::Connection openOnSessionExpiry(ApiClient* client, QWidget* context,
                                                     LogoutAction onLogout);
  static bool isSessionDialogShowing();
  // The dialog on screen, if any (tests).
  static SessionExpiredDialog* sessionDialog();
};
