#pragma once

// Read rules of the report and drill-down records that the shared field table
// lacks. "Absent" means the key is missing or null.
//   report_json::strictObjects(reader)  empty (or none) when absent; otherwise a list
//                                       whose every element must be an object
//   report_json::looseObject(reader)    none when absent; a value that is not an
//                                       object is read as an empty object
//   report_json::strictText             "" when absent; a text is kept; anything else fails
//   report_json::presentDecimal         none when the key is missing; otherwise toDouble
//   report_json::presentInteger         none when the key is missing; otherwise toInt

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <optional>

#include "core/utils/json_fields.h"

namespace report_json {

namespace rule {

// The list type a member holds: QList<T> or std::optional<QList<T>>.
template <typename M>
struct ListOf {
  using Type = M;
};
template <typename T>
struct ListOf<std::optional<T>> {
  using Type = T;
};

template <typename Reader>
struct StrictObjects {
  Reader reader;
  template <typename M>
  bool read(const QJsonValue& v, M& out, JsonReadError& error) const {
    if (json::detail::absent(v)) {
      out = M{};
      return true;
    }
    if (!v.isArray()) return json::detail::fail(error, "must be a list of objects or null");
    using Record = typename json::detail::Held<typename ListOf<M>::Type>::Type;
    const QJsonArray array = v.toArray();
    QList<Record> records;
    records.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
      if (!array.at(i).isObject()) {
        json::detail::fail(error, "must hold objects only");
        return false;
      }
      auto record = json::detail::readNested<Record>(reader, array.at(i).toObject(), error);
      if (!record) {
        json::detail::nestIndex(error, i);
        return false;
      }
      records.append(std::move(*record));
    }
    out = std::move(records);
    return true;
  }
};

template <typename Reader>
struct LooseObject {
  Reader reader;
  template <typename M>
  bool read(const QJsonValue& v, M& out, JsonReadError& error) const {
    if (json::detail::absent(v)) {
      out = M{};
      return true;
    }
    using Record = typename json::detail::Held<M>::Type;
    auto record = json::detail::readNested<Record>(reader, v.toObject(), error);
    if (!record) return false;
    out = std::move(*record);
    return true;
  }
};

struct StrictText {
  bool read(const QJsonValue& v, QString& out, JsonReadError& error) const {
    if (json::detail::absent(v)) {
      out.clear();
      return true;
    }
    if (!v.isString()) return json::detail::fail(error, "must be a text or null");
    out = v.toString();
    return true;
  }
};

struct PresentDecimal {
  bool read(const QJsonValue& v, std::optional<double>& out, JsonReadError&) const {
    out = v.isUndefined() ? std::nullopt : std::optional<double>(toDouble(v));
    return true;
  }
};

struct PresentInteger {
  bool read(const QJsonValue& v, std::optional<qint64>& out, JsonReadError&) const {
    out = v.isUndefined() ? std::nullopt : std::optional<qint64>(toInt(v));
    return true;
  }
};

}  // namespace rule

template <typename Reader>
constexpr rule::StrictObjects<Reader> strictObjects(Reader reader) {
  return {reader};
}
template <typename Reader>
constexpr rule::LooseObject<Reader> looseObject(Reader reader) {
  return {reader};
}
inline constexpr rule::StrictText strictText{};
inline constexpr rule::PresentDecimal presentDecimal{};
inline constexpr rule::PresentInteger presentInteger{};

// Reads one member of `json` with a rule, outside a field table; on failure the
// error names `recordName` and `key`.
template <typename M, typename Rule>
bool readMember(const QJsonObject& json, const char* key, const Rule& rule, M& out, JsonReadError& error,
                const char* recordName) {
  if (rule.read(json.value(QLatin1String(key)), out, error)) return true;
  if (error.record.isEmpty()) {
    error.record = QLatin1String(recordName);
    error.key = QLatin1String(key);
  } else {
    error.path = error.path.isEmpty() || error.path.startsWith(QLatin1Char('['))
                     ? QLatin1String(key) + error.path
                     : QLatin1String(key) + QLatin1Char('.') + error.path;
  }
  return false;
}

}  // namespace report_json
