#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Amounts in dong: rounded to a whole number (halves away from zero) and
// grouped by three with ",". No currency sign.
class CurrencyFormatter {
 public:
  static QString format(double amount);
};

// The amount in whole dong as CurrencyFormatter shows it (halves away from
// zero); 0 for NaN and infinities.
double wholeDong(double amount);

// Same digits and grouping, built from the amount's text; "0" on failure.
QString formatCurrency(double amount);

// Groups the digits of a whole number by three with the given separator.
QString groupDigits(qint64 value, QChar separator = QLatin1Char(','));

// Rebuilds a money field's text on every edit: digits only, grouped by three.
class CurrencyTextInputFormatter {
 public:
  struct Value {
    QString text;
    int caret = 0;
    bool operator==(const Value&) const = default;
  };

  Value formatEditUpdate(const Value& oldValue, const Value& newValue);

  // The number shown, and its text, after the last edit.
  qint64 number() const { return number_; }
  const QString& formattedText() const { return formatted_; }

 private:
  bool negative_ = false;
  qint64 number_ = 0;
  QString formatted_;
};

class DateFormatter {
 public:
  // "" for an absent date; otherwise the date with a pattern of dd, MM, yyyy,
  // HH, mm, ss.
  static QString format(const std::optional<QDateTime>& date, const QString& pattern);
};

// Lower-cases and folds Vietnamese letters to their base letters, for search keys.
QString normalizeString(const QString& text);
