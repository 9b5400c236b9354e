/*
 * Turns amounts, money-field edits, dates and search text into strings. The money functions share
 * groupDigitText(), which sees bare digits only, so each caller takes the sign off first and puts
 * it back afterwards. CurrencyTextInputFormatter also remembers the result of its last edit, while
 * the other functions keep no state between calls beyond a fixed letter table.
 */
#include "core/utils/formatters.h"

#include <QLocale>
#include <array>
#include <cmath>

#include "core/utils/whole_numbers.h"

namespace {

// A separator goes in wherever the digits left are a multiple of three: "1234" has three left at
// index 1 and gives "1,234". A sign would be counted as a digit, turning "-123" into "-,123".
QString groupDigitText(const QString& digitsIn, QChar separator) {
  QString out;
  out.reserve(digitsIn.size() + digitsIn.size() / 3);
  const qsizetype n = digitsIn.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digitsIn[i];
  }
  return out;
}

}  // namespace

QString groupDigits(qint64 value, QChar separator) {
  const bool negative = value < 0;
  // Unsigned magnitude so that the smallest value does not overflow.
  const quint64 magnitude = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
  const QString grouped = groupDigitText(QString::number(magnitude), separator);
  return negative ? QStringLiteral("-") + grouped : grouped;
}

QString CurrencyFormatter::format(double amount) {
  const std::optional<qint64> whole = wholePartIn<qint64>(std::round(amount));
  return whole ? groupDigits(*whole) : QStringLiteral("0");
}

double wholeDong(double amount) { return std::isfinite(amount) ? std::round(amount) : 0; }

// Working on text avoids the qint64 range: 1e20 still comes out fully grouped.
QString formatCurrency(double amount) {
  if (!std::isfinite(amount)) return QStringLiteral("0");
  const double rounded = std::round(amount);
  QString text = QString::number(rounded, 'f', 0);
  text = text.section(QLatin1Char('.'), 0, 0);
  bool negative = false;
  if (text.startsWith(QLatin1Char('-'))) {
    negative = true;
    text.remove(0, 1);
  }
  for (QChar c : text) {
    if (!c.isDigit()) return QStringLiteral("0");
  }
  if (text == QLatin1String("0")) negative = false;  // -0.4 rounds to -0, shown as 0
  const QString grouped = groupDigitText(text, QLatin1Char(','));
  return negative ? QStringLiteral("-") + grouped : grouped;
}

CurrencyTextInputFormatter::Value CurrencyTextInputFormatter::formatEditUpdate(const Value& oldValue,
                                                                               const Value& newValue) {
  const bool deletion = oldValue.text.size() == newValue.text.size() + 1 &&
                        oldValue.text.startsWith(newValue.text);
  negative_ = newValue.text.startsWith(QLatin1Char('-'));

  QString digitText;
  digitText.reserve(newValue.text.size());
  for (QChar c : newValue.text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitText += c;
  }
  // Only removal of the last character counts as a deletion. If that was a separator, a digit goes
  // too, or regrouping could undo the keystroke: "123," cut to "123" becomes "12".
  if (deletion) {
    const QChar removed = oldValue.text.back();
    if (!(removed >= QLatin1Char('0') && removed <= QLatin1Char('9')) && !digitText.isEmpty()) {
      digitText.chop(1);
    }
  }

  // Empty text and values beyond qint64 fail to parse and give 0.
  bool ok = false;
  const qint64 number = digitText.toLongLong(&ok);
  number_ = ok ? number : 0;
  formatted_ = groupDigits(number_).trimmed();
  if (negative_) formatted_.prepend(QLatin1Char('-'));

  const QString sign = negative_ ? QStringLiteral("-") : QString();
  // A single "0" stays, but a second or third zero clears the field down to its sign.
  if (digitText.trimmed().isEmpty() || digitText == QLatin1String("00") ||
      digitText == QLatin1String("000")) {
    return {sign, static_cast<int>(sign.size())};
  }
  return {formatted_, static_cast<int>(formatted_.size())};
}

QString DateFormatter::format(const std::optional<QDateTime>& date, const QString& pattern) {
  if (!date || !date->isValid()) return {};
  return QLocale(QLocale::Vietnamese, QLocale::Vietnam).toString(*date, pattern);
}

namespace {

// Indexed by code unit minus first, so "à" (U+00E0) sits at 32; 0 means no folding. Letters added
// below must lie within first..last, or the constructor writes outside the array.
struct FoldTable {
  static constexpr char16_t first = 0x00C0;
  static constexpr char16_t last = 0x1EF9;
  std::array<char16_t, last - first + 1> map{};

  FoldTable() {
    const struct {
      char16_t base;
      const char16_t* letters;
    } groups[] = {
        {u'a', u"àáảãạăằắẳẵặâầấẩẫậ"}, {u'd', u"đ"},
        {u'e', u"èéẻẽẹêềếểễệ"},       {u'i', u"ìíỉĩị"},
        {u'o', u"òóỏõọôồốổỗộơờớởỡợ"}, {u'u', u"ùúủũụưừứửữự"},
        {u'y', u"ỳýỷỹỵ"},
    };
    for (const auto& group : groups) {
      for (const char16_t* p = group.letters; *p; ++p) map[*p - first] = group.base;
    }
  }
};

}  // namespace

// Lower-casing comes first because the table lists small letters only: "Đà Nẵng" gives "da nang".
// Separate combining marks are left in place.
QString normalizeString(const QString& text) {
  static const FoldTable table;
  QString out = text.toLower();
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= FoldTable::first && u <= FoldTable::last) {
      const char16_t base = table.map[u - FoldTable::first];
      if (base) c = QChar(base);
    }
  }
  return out;
}
