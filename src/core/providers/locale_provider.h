#pragma once

#include <QObject>
#include <QString>

// The current language ("en" or "vi") and the user's stored choice. Starts in
// Vietnamese, then takes the stored code, if any; creating it stores nothing.
class LocaleProvider : public QObject {
  Q_OBJECT

 public:
  explicit LocaleProvider(QObject* parent = nullptr);

  QString locale() const { return locale_; }

  // Accepts "en" and "vi" only (anything else is ignored): makes it current,
  // stores it, then notifies, also when it was already current.
  void setLocale(const QString& code);
  // Takes the stored code, when there is one, and notifies.
  void loadSavedLocale();

 Q_SIGNALS:
  void changed();

 private:
  QString locale_ = QStringLiteral("vi");
};
