#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>

#include "core/utils/whole_numbers.h"

// Lenient readers over JSON values: they never throw and always give a usable
// value. Numbers may arrive as texts ("1,234.5"), flags as 0/1 or "true".
// No reader gives NaN or an infinity: those read as not a number.

// Whether a JSON number holds a whole value. Qt's decoder keeps whole reals
// (12.0) as integers, so those count as integers too.
bool isJsonInteger(const QJsonValue& value);

qint64 toInt(const QJsonValue& value, qint64 defaultValue = 0);
double toDouble(const QJsonValue& value);
std::optional<double> toDoubleOrNull(const QJsonValue& value);
QString toStrings(const QJsonValue& value);
bool toBool(const QJsonValue& value);
std::optional<QDateTime> toDateTime(const QJsonValue& value);
// Parses an ISO 8601 date or date-time text (space or "T" between the parts).
std::optional<QDateTime> parseIsoDateTime(QStringView text);
QJsonArray toList(const QJsonValue& value);
QJsonObject toMap(const QJsonValue& value);

// Text form of a real number as the back office writes it: always with a
// decimal point (12.0, 12.5).
QString realToString(double value);

namespace json_detail {
template <typename T>
bool elementAs(const QJsonValue& item, T& out);

template <>
inline bool elementAs<QJsonObject>(const QJsonValue& item, QJsonObject& out) {
  if (!item.isObject()) return false;
  out = item.toObject();
  return true;
}
template <>
inline bool elementAs<QJsonArray>(const QJsonValue& item, QJsonArray& out) {
  if (!item.isArray()) return false;
  out = item.toArray();
  return true;
}
template <>
inline bool elementAs<QString>(const QJsonValue& item, QString& out) {
  if (!item.isString()) return false;
  out = item.toString();
  return true;
}
template <>
inline bool elementAs<qint64>(const QJsonValue& item, qint64& out) {
  if (!isJsonInteger(item)) return false;
  out = item.toInteger();
  return true;
}
template <>
inline bool elementAs<int>(const QJsonValue& item, int& out) {
  if (!isJsonInteger(item)) return false;
  const qint64 value = item.toInteger();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}
template <>
inline bool elementAs<double>(const QJsonValue& item, double& out) {
  if (!item.isDouble() || isJsonInteger(item) || !std::isfinite(item.toDouble())) return false;
  out = item.toDouble();
  return true;
}
template <>
inline bool elementAs<bool>(const QJsonValue& item, bool& out) {
  if (!item.isBool()) return false;
  out = item.toBool();
  return true;
}
}  // namespace json_detail

// The elements of a list that are of type T, in order; anything else is dropped.
template <typename T>
QList<T> toListOf(const QJsonValue& value) {
  QList<T> result;
  if (!value.isArray()) return result;
  const QJsonArray array = value.toArray();
  result.reserve(array.size());
  for (const QJsonValue& item : array) {
    T element;
    if (json_detail::elementAs<T>(item, element)) result.append(std::move(element));
  }
  return result;
}

// A map whose every value is of type V; if any value is not, the empty map.
template <typename V>
QMap<QString, V> toMapOf(const QJsonValue& value) {
  QMap<QString, V> result;
  if (!value.isObject()) return result;
  const QJsonObject object = value.toObject();
  for (auto it = object.begin(); it != object.end(); ++it) {
    V element;
    if (!json_detail::elementAs<V>(it.value(), element)) return {};
    result.insert(it.key(), std::move(element));
  }
  return result;
}
