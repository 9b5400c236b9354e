#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include "core/utils/json_fields.h"
#include "core/utils/json_result.h"

// Reading helpers shared by the event payload records.
namespace pusher_json {

// What an unwrapping record reads: the payload's "data" member when it is
// present and not null, otherwise the payload itself. A "data" member of any
// other kind than an object fails. With `objectsOnly`, a "data" member that is
// not an object is ignored instead.
inline JsonResult<QJsonObject> unwrap(const char* record, const QJsonObject& payload,
                                      bool objectsOnly = false) {
  const QJsonValue data = payload.value(QLatin1String("data"));
  if (data.isObject()) return data.toObject();
  if (objectsOnly || data.isUndefined() || data.isNull()) return payload;
  return JsonReadError{
      QLatin1String(record), QStringLiteral("data"), QStringLiteral("must be an object or null"), {}};
}

// {"data": body}, the envelope the records write.
inline QJsonObject envelope(QJsonObject body) { return {{QStringLiteral("data"), std::move(body)}}; }

namespace rule {

// A nested record read from its object, or from an empty object when the key is
// absent or null (so its own defaults apply); any other value fails.
template <typename Reader>
struct ObjectOrEmpty {
  Reader reader;
  template <typename M>
  bool read(const QJsonValue& v, M& out, JsonReadError& error) const {
    if (!json::detail::absent(v) && !v.isObject()) {
      error.reason = QStringLiteral("must be an object or null");
      return false;
    }
    auto record = json::detail::readNested<M>(reader, v.toObject(), error);
    if (!record) return false;
    out = std::move(*record);
    return true;
  }
};

// A list of nested records, every element an object; empty when absent or null.
// A value that is not a list, or an element that is not an object, fails.
template <typename Reader>
struct StrictObjects {
  Reader reader;
  template <typename Record>
  bool read(const QJsonValue& v, QList<Record>& out, JsonReadError& error) const {
    out.clear();
    if (json::detail::absent(v)) return true;
    if (!v.isArray()) {
      error.reason = QStringLiteral("must be a list or null");
      return false;
    }
    const QJsonArray array = v.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
      if (!array.at(i).isObject()) {
        error.reason = QStringLiteral("must hold objects only");
        return false;
      }
      auto record = json::detail::readNested<Record>(reader, array.at(i).toObject(), error);
      if (!record) {
        json::detail::nestIndex(error, i);
        return false;
      }
      out.append(std::move(*record));
    }
    return true;
  }
};

// A list of maps: the objects among a list's elements; empty for anything else.
struct Maps {
  bool read(const QJsonValue& v, QList<QJsonObject>& out, JsonReadError&) const {
    out = toListOf<QJsonObject>(v);
    return true;
  }
};

}  // namespace rule

template <typename Reader>
constexpr rule::ObjectOrEmpty<Reader> objectOrEmpty(Reader reader) {
  return {reader};
}
template <typename Reader>
constexpr rule::StrictObjects<Reader> strictObjects(Reader reader) {
  return {reader};
}
inline constexpr rule::Maps maps{};

}  // namespace pusher_json
