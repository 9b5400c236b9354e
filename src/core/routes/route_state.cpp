/*
 * Turns a matched location back into text and reads typed values from its query; queryInt goes
 * through queryValue and parseWholeNumber, so an absent key and a malformed number both end as
 * none.
 */
#include "core/routes/route_state.h"

QString RouteState::location() const {
  const QString q = query.toString(QUrl::FullyEncoded);
  return q.isEmpty() ? path : path + QLatin1Char('?') + q;
}

std::optional<QString> RouteState::queryValue(const QString& key) const {
  if (!query.hasQueryItem(key)) return std::nullopt;
  return query.queryItemValue(key, QUrl::FullyDecoded);
}

std::optional<qint64> RouteState::queryInt(const QString& key) const {
  const std::optional<QString> text = queryValue(key);
  if (!text) return std::nullopt;
  return parseWholeNumber(*text);
}

std::optional<qint64> parseWholeNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  int start = (trimmed.front() == QLatin1Char('+') || trimmed.front() == QLatin1Char('-')) ? 1 : 0;
  if (start == trimmed.size()) return std::nullopt;
  for (int i = start; i < trimmed.size(); ++i) {
    // isDigit accepts digits of other scripts too; the second test keeps to ASCII.
    if (!trimmed.at(i).isDigit() || trimmed.at(i).unicode() > 0x7F) return std::nullopt;
  }
  bool ok = false;
  // Only the range can still fail: 9223372036854775808 is one too large and gives none.
  const qint64 value = trimmed.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}
