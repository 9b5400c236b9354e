#pragma once

#include <QPointer>
#include <QWidget>

#include "core/routes/app_router.h"

class KimoButton;
class KimoTextField;
class QCheckBox;

// The sign-in screen at "/login": phone number, password and "Remember me".
// The form's texts are English in both languages.
class LoginPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString phoneRequired = QStringLiteral("Please enter phone number");
  static inline const QString passwordRequired = QStringLiteral("Please enter password");

  explicit LoginPage(const PageContext& context, QWidget* parent = nullptr);

  KimoTextField* phoneField() const { return phone_; }
  KimoTextField* passwordField() const { return password_; }
  QCheckBox* rememberBox() const { return remember_; }
  KimoButton* submitButton() const { return submit_; }

  // Validates the form and, when it passes, signs in.
  void submit();

 private:
  bool validate();
  void onState();
  void refreshButton();
  bool vietnamese() const;

  QPointer<AppRouter> router_;
  AppScope scope_;
  KimoTextField* phone_;
  KimoTextField* password_;
  QCheckBox* remember_;
  KimoButton* submit_;
};
