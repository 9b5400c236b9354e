/*
 * Turns JSON values of whatever type arrived into C++ numbers, texts, flags, dates and lists,
 * giving a default, an empty value or none where a value cannot be read. The readers look at the
 * held type first; number and date readers pass texts on to parseWholeInteger, parseReal or
 * parseIsoDateTime. Those parsers must use up the whole text, so trailing characters make it
 * unreadable rather than cut short. realToString goes the other way and supplies the form of
 * fractional numbers inside toStrings. No state is shared, so calls may come in any order.
 */
#include "core/utils/json_readers.h"

#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Parses a whole integer (optional sign, digits) with surrounding white space.
std::optional<qint64> parseWholeInteger(QStringView text) {
  // The limit of 32 characters after trimming keeps the copy below inside the 40-byte buffer.
  text = text.trimmed();
  if (text.isEmpty() || text.size() > 32) return std::nullopt;
  char buffer[40] = {};
  qsizetype n = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u > 0x7f) return std::nullopt;
    buffer[n++] = static_cast<char>(u);
  }
  const char* begin = buffer;
  const char* end = buffer + n;
  // from_chars takes a leading "-" but no "+", so the plus is skipped by hand; without the inner
  // check "+-5" would read as -5.
  if (*begin == '+') {
    ++begin;
    if (begin != end && *begin == '-') return std::nullopt;  // "+-5"
  }
  qint64 result = 0;
  auto [ptr, ec] = std::from_chars(begin, end, result);
  // Overflow shows in ec and leftover text in ptr, so "9223372036854775808" and "12a" both give
  // none.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return result;
}

// Parses a real number after removing every ","; "inf", "nan" and values that
// overflow are not numbers.
std::optional<double> parseReal(QStringView text) {
  // The common form, an optional "-", digits and "," and at most one "." with
  // digits after it, is read in place; anything else by the general way below.
  char buffer[64];
  qsizetype n = 0;
  // Each character adds at most one byte, so this length test is what keeps the buffer from
  // overflowing.
  bool plain = !text.isEmpty() && text.size() < qsizetype(sizeof buffer);
  bool point = false;
  for (qsizetype i = 0; plain && i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == u',') continue;
    if (c >= u'0' && c <= u'9') {
      buffer[n++] = static_cast<char>(c);
    } else if (c == u'-' && n == 0) {
      buffer[n++] = '-';
    } else if (c == u'.' && !point && n > 0 && buffer[n - 1] != '-') {
      point = true;
      buffer[n++] = '.';
    } else {
      plain = false;
    }
  }
  // The last kept character must be a digit, so "1,234.5" is read here as 1234.5 while "12." goes
  // on to the general way.
  if (plain && n > 0 && buffer[n - 1] >= '0' && buffer[n - 1] <= '9' && !(n == 1 && buffer[0] == '-')) {
    double value = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + n, value);
    if (ec == std::errc() && end == buffer + n && std::isfinite(value)) return value;
  }
  QString cleaned = text.toString();
  cleaned.remove(QLatin1Char(','));
  cleaned = cleaned.trimmed();
  if (cleaned.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = cleaned.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Reads exactly count ASCII digits from pos. On failure it clears ok and never sets it back, so
// one flag can collect the outcome of several calls.
int digits(QStringView s, qsizetype pos, qsizetype count, bool& ok) {
  if (pos + count > s.size()) {
    ok = false;
    return 0;
  }
  int value = 0;
  for (qsizetype i = pos; i < pos + count; ++i) {
    const char16_t c = s[i].unicode();
    if (c < u'0' || c > u'9') {
      ok = false;
      return 0;
    }
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace

// QJsonValue reports whole and fractional numbers alike as Double; only the variant's type shows a
// held 64-bit integer. Callers can then use toInteger and avoid a double, which loses exactness
// above 2^53.
bool isJsonInteger(const QJsonValue& value) {
  return value.isDouble() && value.toVariant().typeId() == QMetaType::LongLong;
}

qint64 toInt(const QJsonValue& value, qint64 defaultValue) {
  switch (value.type()) {
    case QJsonValue::Double: {
      if (isJsonInteger(value)) return value.toInteger();
      return wholePartIn<qint64>(value.toDouble()).value_or(defaultValue);
    }
    case QJsonValue::String: return parseWholeInteger(value.toString()).value_or(defaultValue);
    default: return defaultValue;
  }
}

double toDouble(const QJsonValue& value) { return toDoubleOrNull(value).value_or(0.0); }

std::optional<double> toDoubleOrNull(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Double: {
      const double d = value.toDouble();
      if (!std::isfinite(d)) return std::nullopt;
      return d;
    }
    case QJsonValue::String: return parseReal(value.toString());
    default: return std::nullopt;
  }
}

// to_chars gives the shortest text that reads back as the same double. A result with neither point
// nor exponent gains ".0", so 3 becomes "3.0" and 0.5 stays "0.5".
QString realToString(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  char buffer[64];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return QString::number(value);
  QString text = QString::fromLatin1(buffer, ptr - buffer);
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
    text += QStringLiteral(".0");
  }
  return text;
}

QString toStrings(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double:
      if (isJsonInteger(value)) return QString::number(value.toInteger());
      return realToString(value.toDouble());
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
    case QJsonValue::Object: {
      // Lists and maps in the "[a, b]" / "{k: v}" text form.
      QString out;
      if (value.isArray()) {
        out += QLatin1Char('[');
        bool first = true;
        for (const QJsonValue& item : value.toArray()) {
          if (!first) out += QStringLiteral(", ");
          first = false;
          // A null on its own gives an empty text, so nulls inside a list are spelled out here.
          // Texts get no quotes: [1, null, "a"] becomes "[1, null, a]".
          out += item.isNull() ? QStringLiteral("null") : toStrings(item);
        }
        out += QLatin1Char(']');
      } else {
        out += QLatin1Char('{');
        const QJsonObject object = value.toObject();
        bool first = true;
        for (auto it = object.begin(); it != object.end(); ++it) {
          if (!first) out += QStringLiteral(", ");
          first = false;
          out += it.key() + QStringLiteral(": ") +
                 (it.value().isNull() ? QStringLiteral("null") : toStrings(it.value()));
        }
        out += QLatin1Char('}');
      }
      return out;
    }
    default: return {};
  }
}

bool toBool(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Bool: return value.toBool();
    case QJsonValue::Double: return value.toDouble() != 0.0;
    case QJsonValue::String: {
      const QString lower = value.toString().toLower();
      // Texts are not trimmed, and others such as "yes" or "2" are false, although the number 2 is
      // true.
      return lower == QLatin1String("true") || lower == QLatin1String("1");
    }
    default: return false;
  }
}

std::optional<QDateTime> parseIsoDateTime(QStringView s) {
  bool ok = true;
  // The size test must come first, as it makes the fixed positions 4 and 7 readable.
  if (s.size() < 10 || s[4] != u'-' || s[7] != u'-') return std::nullopt;
  const int year = digits(s, 0, 4, ok);
  const int month = digits(s, 5, 2, ok);
  const int day = digits(s, 8, 2, ok);
  if (!ok) return std::nullopt;
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  // A date alone means midnight in local time.
  if (s.size() == 10) return QDateTime(date, QTime(0, 0));

  if (s[10] != u'T' && s[10] != u't' && s[10] != u' ') return std::nullopt;
  qsizetype pos = 11;
  const int hour = digits(s, pos, 2, ok);
  pos += 2;
  int minute = 0;
  int second = 0;
  int msec = 0;
  if (pos < s.size() && s[pos] == u':') {
    minute = digits(s, pos + 1, 2, ok);
    pos += 3;
    if (pos < s.size() && s[pos] == u':') {
      second = digits(s, pos + 1, 2, ok);
      pos += 3;
      if (pos < s.size() && (s[pos] == u'.' || s[pos] == u',')) {
        ++pos;
        int scale = 100;
        const qsizetype start = pos;
        while (pos < s.size() && s[pos].isDigit()) {
          // The scale runs 100, 10, 1, 0, so ".5" gives 500 and ".1239" gives 123: further digits
          // are consumed but dropped without rounding.
          if (scale > 0) msec += (s[pos].unicode() - u'0') * scale;
          scale /= 10;
          ++pos;
        }
        if (pos == start) return std::nullopt;
      }
    }
  } else {
    return std::nullopt;
  }
  // A short field can leave pos beyond the end with ok cleared, so this test must stay ahead of
  // the s[pos] reads below.
  if (!ok) return std::nullopt;
  const QTime time(hour, minute, second, msec);
  if (!time.isValid()) return std::nullopt;

  if (pos == s.size()) return QDateTime(date, time);  // local time
  int offsetSeconds = 0;
  if (s[pos] == u'Z' || s[pos] == u'z') {
    ++pos;
  } else if (s[pos] == u'+' || s[pos] == u'-') {
    const int sign = s[pos] == u'-' ? -1 : 1;
    ++pos;
    const int oh = digits(s, pos, 2, ok);
    pos += 2;
    int om = 0;
    // The colon and the minutes are optional: "+02:00", "+0200" and "+02" give the same offset.
    if (pos < s.size() && s[pos] == u':') ++pos;
    if (pos < s.size()) {
      om = digits(s, pos, 2, ok);
      pos += 2;
    }
    if (!ok) return std::nullopt;
    offsetSeconds = sign * (oh * 3600 + om * 60);
  } else {
    return std::nullopt;
  }
  if (pos != s.size()) return std::nullopt;
  QDateTime utc(date, time, Qt::UTC);
  // The offset is how far the written clock runs ahead of UTC, so it is subtracted: 10:00+02:00
  // becomes 08:00 UTC. The result does not keep the original offset.
  return utc.addSecs(-offsetSeconds);
}

std::optional<QDateTime> toDateTime(const QJsonValue& value) {
  if (value.isString()) return parseIsoDateTime(value.toString());
  // An integer counts milliseconds since the epoch; a number held as a fraction gives none.
  if (isJsonInteger(value)) return QDateTime::fromMSecsSinceEpoch(value.toInteger());
  return std::nullopt;
}

QJsonArray toList(const QJsonValue& value) { return value.isArray() ? value.toArray() : QJsonArray(); }

QJsonObject toMap(const QJsonValue& value) { return value.isObject() ? value.toObject() : QJsonObject(); }
