#pragma once

// Declaring a record's JSON fields once, as a table in key order; reading and
// writing both walk that table.
//
//   // membership_model.cpp
//   namespace {
//   const auto& fields() {
//     static const auto table = json::fields(
//         json::field("id", &MembershipEntity::id, json::integer),
//         json::field("name", &MembershipEntity::name, json::text),
//         json::field("discount_value", &MembershipEntity::discountValue, json::decimal));
//     return table;
//   }
//   }  // namespace
//
//   JsonResult<MembershipModel> MembershipModel::fromJson(const QJsonObject& json) {
//     return json::read<MembershipModel>("MembershipModel", json, fields());
//   }
//   QJsonObject toJson(const MembershipEntity& record) { return json::write(record, fields()); }
//
// The …Model extends its record and marks itself (core/entities/made_by.h):
//   struct MembershipModel : MembershipEntity {
//     MembershipModel() { madeBy = MadeBy::model; }
//     static JsonResult<MembershipModel> fromJson(const QJsonObject& json);
//   };
// Steps a table cannot say (one key read twice, a field taken from a nested
// object) are written by hand after json::readFields in the model's fromJson.
//
// Read rules (third argument). "Absent" means the key is missing or null.
//   integer            toInt; 0 when absent or unreadable (also fills an optional member)
//   integerOr(n)       n when absent, otherwise toInt
//   integerOrNull      none when absent, otherwise toInt
//   integerOnly        kept only when the value is a JSON integer, otherwise none
//   decimal            toDouble; 0 when absent or unreadable (also fills an optional member)
//   decimalOrNull      none when absent, otherwise toDouble
//   readableDecimal    toDoubleOrNull: none when absent or unreadable
//   text               toStrings; "" when absent
//   textOrNull         none when absent, otherwise the value's text form
//   strictTextOrNull   none when absent; a text is kept; anything else fails
//   flag               toBool
//   oneOrTrue          true only for the integer 1 or the literal true
//   trueOnly           true only for the literal true
//   dateText           none when absent or not an ISO-8601 date-time text
//   time               toDateTime
//   integers           the JSON integers of a list; an empty list otherwise
//   anyList            toList: the list as decoded, empty otherwise
//   strictList         the list as decoded; empty (or none) when absent; a non-list fails
//   strictMap          the object as decoded; empty (or none) when absent; a non-object fails
//   strictTexts        none when absent; otherwise a list whose every element must be text
//   object(reader)     none when absent; an object is read by reader; anything else fails
//   requiredObject(reader)  an object read by reader; absent or anything else fails
//   objects(reader)    the objects of a list, each read by reader (non-objects skipped;
//                      a failing element fails the whole); empty when not a list
//   custom(f)          f(const QJsonValue&, Member&, JsonReadError&) -> bool
//   wholeObject(f)     f(const QJsonObject& record, Member&, JsonReadError&) -> bool
// A reader given to object/objects may return the record, std::optional of it or a
// JsonResult of it (a …Model converts to its record).
//
// Write forms (optional fourth argument). By default a value is written as held:
// integers and decimals as JSON numbers, flags as true/false, texts, dates as
// ISO-8601 text with milliseconds ("Z" for UTC), none as null, nested records
// through their writer (a member toJson() or a free toJson(record)), lists
// element by element, decoded JSON unchanged. Overrides:
//   asDecimalText      155000 -> "155000.0", 12500.5 -> "12500.5"
//   asOneZero          a flag as the integer 1 or 0
//   writeWith(f)       f(const Member&) -> QJsonValue
//   notWritten         read only
//
// A failing rule makes the whole record fail: json::read gives a JsonReadError
// naming the record, the key and (for nested records) where it sat.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/utils/json_readers.h"
#include "core/utils/json_result.h"

namespace json {

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Inner = T;
};
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Inner = std::remove_const_t<T>;
};
template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<QList<T>> : std::true_type {
  using Inner = T;
};
template <typename T>
struct IsJsonResult : std::false_type {};
template <typename T>
struct IsJsonResult<JsonResult<T>> : std::true_type {};

inline bool absent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

inline bool fail(JsonReadError& error, const char* reason) {
  error.reason = QLatin1String(reason);
  return false;
}

// Assigns into a plain member or an optional one.
template <typename M, typename V>
void assign(M& out, V&& value) {
  if constexpr (IsOptional<M>::value) {
    out = typename IsOptional<M>::Inner(std::forward<V>(value));
  } else {
    out = M(std::forward<V>(value));
  }
}

// The record held by a member: T, std::optional<T>, std::shared_ptr<const T> or QList<T>.
template <typename M>
struct Held {
  using Type = M;
};
template <typename T>
struct Held<std::optional<T>> {
  using Type = T;
};
template <typename T>
struct Held<std::shared_ptr<T>> {
  using Type = std::remove_const_t<T>;
};
template <typename T>
struct Held<QList<T>> {
  using Type = T;
};

// Runs a nested reader and converts its result (a model) into the record held.
template <typename Record, typename Reader>
std::optional<Record> readNested(const Reader& reader, const QJsonObject& object, JsonReadError& error) {
  auto result = reader(object);
  using R = decltype(result);
  if constexpr (IsJsonResult<R>::value) {
    if (!result.ok()) {
      error = result.error();
      return std::nullopt;
    }
    return Record(std::move(result).value());
  } else if constexpr (IsOptional<R>::value) {
    if (!result) {
      error.reason = QStringLiteral("could not be read");
      return std::nullopt;
    }
    return Record(std::move(*result));
  } else {
    return Record(std::move(result));
  }
}

template <typename M, typename Record>
void store(M& out, Record&& record) {
  if constexpr (IsSharedPtr<M>::value) {
    out = std::make_shared<const Record>(std::forward<Record>(record));
  } else {
    out = std::forward<Record>(record);
  }
}

// A nested failure: point the error at the element inside the list.
inline void nestIndex(JsonReadError& error, qsizetype index) {
  const QString at = QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
  error.path = error.path.isEmpty() ? at : at + QLatin1Char('.') + error.path;
}

// ISO-8601 with milliseconds; a UTC value ends in "Z", a local one has no zone.
inline QString isoDateText(const QDateTime& value) { return value.toString(Qt::ISODateWithMs); }

template <typename M>
QJsonValue writeValue(const M& value) {
  if constexpr (std::is_same_v<M, bool>) {
    return QJsonValue(value);
  } else if constexpr (std::is_enum_v<M>) {
    static_assert(!std::is_enum_v<M>, "write an enum with json::writeWith");
    return {};
  } else if constexpr (std::is_integral_v<M>) {
    return QJsonValue(static_cast<qint64>(value));
  } else if constexpr (std::is_floating_point_v<M>) {
    return QJsonValue(static_cast<double>(value));
  } else if constexpr (std::is_same_v<M, QString>) {
    return QJsonValue(value);
  } else if constexpr (std::is_same_v<M, QDateTime>) {
    return QJsonValue(isoDateText(value));
  } else if constexpr (std::is_same_v<M, QJsonValue>) {
    return value;
  } else if constexpr (std::is_same_v<M, QJsonArray> || std::is_same_v<M, QJsonObject>) {
    return QJsonValue(value);
  } else if constexpr (IsOptional<M>::value || IsSharedPtr<M>::value) {
    return value ? writeValue(*value) : QJsonValue(QJsonValue::Null);
  } else if constexpr (IsList<M>::value) {
    QJsonArray array;
    for (const auto& element : value) array.append(writeValue(element));
    return array;
  } else if constexpr (requires { value.toJson(); }) {
    return QJsonValue(value.toJson());
  } else {
    return QJsonValue(toJson(value));  // the record's free writer, found by argument lookup
  }
}

}  // namespace detail

// ---- read rules -------------------------------------------------------------

namespace rule {

struct Integer {
  template <typename M>
  bool read(const QJsonValue& v, M& out, JsonReadError&) const {
    detail::assign(out, toInt(v));
    return true;
  }
  // What read gives for a key the object lacks, without reading a value.
  template <typename M>
  bool missing(M& out, JsonReadError&) const {
    detail::assign(out, qint64(0));
    return true;
  }
};
struct IntegerOr {
  qint64 fallback;
  template <typename M>
  bool read(const QJsonValue& v, M& out, JsonReadError&) const {
    detail::assign(out, detail::absent(v) ? fallback : toInt(v));
    return true;
  }
  template <typename M>
  bool missing(M& out, JsonReadError&) const {
    detail::assign(out, fallback);
    return true;
  }
};
struct IntegerOrNull {
  bool read(const QJsonValue& v, std::optional<qint64>& out, JsonReadError&) const {
    out = detail::absent(v) ? std::nullopt : std::optional<qint64>(toInt(v));
    return true;
  }
  bool missing(std::optional<qint64>& out, JsonReadError&) const {
    out.reset();
    return true;
  }
};
struct IntegerOnly {
  bool read(const QJsonValue& v, std::optional<qint64>& out, JsonReadError&) const {
    out = isJsonInteger(v) ? std::optional<qint64>(v.toInteger()) : std::nullopt;
    return true;
  }
};
struct Decimal {
  template <typename M>
  bool read(const QJsonValue& v, M& out, JsonReadError&) const {
    detail::assign(out, toDouble(v));
    return true;
  }
  template <typename M>
  bool missing(M& out, JsonReadError&) const {
    detail::assign(out, 0.0);
    return true;
  }
};
struct DecimalOrNull {
  bool read(const QJsonValue& v, std::optional<double>& out, JsonReadError&) const {
    out = detail::absent(v) ? std::nullopt : std::optional<double>(toDouble(v));
    return true;
  }
  bool missing(std::optional<double>& out, JsonReadError&) const {
    out.reset();
    return true;
  }
};
struct ReadableDecimal {
  bool read(const QJsonValue& v, std::optional<double>& out, JsonReadError&) const {
    out = toDoubleOrNull(v);
    return true;
  }
};
struct Text {
  template <typename M>
  bool read(const QJsonValue& v, M& out, JsonReadError&) const {
    detail::assign(out, toStrings(v));
    return true;
  }
  template <typename M>
  bool missing(M& out, JsonReadError&) const {
    detail::assign(out, QString());
    return true;
  }
};
struct TextOrNull {
  bool read(const QJsonValue& v, std::optional<QString>& out, JsonReadError&) const {
    out = detail::absent(v) ? std::nullopt : std::optional<QString>(toStrings(v));
    return true;
  }
  bool missing(std::optional<QString>& out, JsonReadError&) const {
    out.reset();
    return true;
  }
};
struct StrictTextOrNull {
  bool read(const QJsonValue& v, std::optional<QString>& out, JsonReadError& error) const {
    if (detail::absent(v)) {
      out.reset();
      return true;
    }
    if (!v.isString()) return detail::fail(error, "must be a text or null");
    out = v.toString();
    return true;
  }
};
struct Flag {
  bool read(const QJsonValue& v, bool& out, JsonReadError&) const {
    out = toBool(v);
    return true;
  }
};
struct OneOrTrue {
  bool read(const QJsonValue& v, bool& out, JsonReadError&) const {
    out = (v.isBool() && v.toBool()) || (isJsonInteger(v) && v.toInteger() == 1);
    return true;
  }
};
struct TrueOnly {
  bool read(const QJsonValue& v, bool& out, JsonReadError&) const {
    out = v.isBool() && v.toBool();
    return true;
  }
};
struct DateText {
  bool read(const QJsonValue& v, std::optional<QDateTime>& out, JsonReadError&) const {
    out = detail::absent(v) ? std::nullopt : parseIsoDateTime(toStrings(v));
    return true;
  }
};
struct Time {
  bool read(const QJsonValue& v, std::optional<QDateTime>& out, JsonReadError&) const {
    out = toDateTime(v);
    return true;
  }
};
struct Integers {
  bool read(const QJsonValue& v, QList<qint64>& out, JsonReadError&) const {
    out = toListOf<qint64>(v);
    return true;
  }
};
struct AnyList {
  bool read(const QJsonValue& v, QJsonArray& out, JsonReadError&) const {
    out = toList(v);
    return true;
  }
};
struct StrictList {
  template <typename M>
  bool read(const QJsonValue& v, M& out, JsonReadError& error) const {
    if (detail::absent(v)) {
      out = M{};
      return true;
    }
    if (!v.isArray()) return detail::fail(error, "must be a list or null");
    out = v.toArray();
    return true;
  }
};
struct StrictMap {
  template <typename M>
  bool read(const QJsonValue& v, M& out, JsonReadError& error) const {
    if (detail::absent(v)) {
      out = M{};
      return true;
    }
    if (!v.isObject()) return detail::fail(error, "must be an object or null");
    out = v.toObject();
    return true;
  }
};
struct StrictTexts {
  bool read(const QJsonValue& v, std::optional<QStringList>& out, JsonReadError& error) const {
    if (detail::absent(v)) {
      out.reset();
      return true;
    }
    if (!v.isArray()) return detail::fail(error, "must be a list of texts or null");
    QStringList texts;
    for (const QJsonValue& element : v.toArray()) {
      if (!element.isString()) return detail::fail(error, "must hold texts only");
      texts.append(element.toString());
    }
    out = std::move(texts);
    return true;
  }
};

template <typename Reader>
struct Object {
  Reader reader;
  bool required = false;
  template <typename M>
  bool read(const QJsonValue& v, M& out, JsonReadError& error) const {
    if (!required && detail::absent(v)) {
      out = M{};
      return true;
    }
    if (!v.isObject()) {
      return detail::fail(error, required ? "is missing or not an object" : "must be an object or null");
    }
    using Record = typename detail::Held<M>::Type;
    auto record = detail::readNested<Record>(reader, v.toObject(), error);
    if (!record) return false;
    detail::store(out, std::move(*record));
    return true;
  }
};

template <typename Reader>
struct Objects {
  Reader reader;
  template <typename Record>
  bool read(const QJsonValue& v, QList<Record>& out, JsonReadError& error) const {
    out.clear();
    if (!v.isArray()) return true;
    const QJsonArray array = v.toArray();
    out.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
      const QJsonValue element = array.at(i);
      if (!element.isObject()) continue;
      auto record = detail::readNested<Record>(reader, element.toObject(), error);
      if (!record) {
        detail::nestIndex(error, i);
        return false;
      }
      out.append(std::move(*record));
    }
    return true;
  }
};

template <typename F>
struct Custom {
  F f;
  template <typename M>
  bool read(const QJsonValue& v, M& out, JsonReadError& error) const {
    return f(v, out, error);
  }
};

template <typename F>
struct WholeObject {
  F f;
};
template <typename T>
struct IsWholeObject : std::false_type {};
template <typename F>
struct IsWholeObject<WholeObject<F>> : std::true_type {};

}  // namespace rule

inline constexpr rule::Integer integer{};
inline constexpr rule::IntegerOrNull integerOrNull{};
inline constexpr rule::IntegerOnly integerOnly{};
inline constexpr rule::Decimal decimal{};
inline constexpr rule::DecimalOrNull decimalOrNull{};
inline constexpr rule::ReadableDecimal readableDecimal{};
inline constexpr rule::Text text{};
inline constexpr rule::TextOrNull textOrNull{};
inline constexpr rule::StrictTextOrNull strictTextOrNull{};
inline constexpr rule::Flag flag{};
inline constexpr rule::OneOrTrue oneOrTrue{};
inline constexpr rule::TrueOnly trueOnly{};
inline constexpr rule::DateText dateText{};
inline constexpr rule::Time time{};
inline constexpr rule::Integers integers{};
inline constexpr rule::AnyList anyList{};
inline constexpr rule::StrictList strictList{};
inline constexpr rule::StrictMap strictMap{};
inline constexpr rule::StrictTexts strictTexts{};

constexpr rule::IntegerOr integerOr(qint64 fallback) { return {fallback}; }
template <typename Reader>
constexpr rule::Object<Reader> object(Reader reader) {
  return {reader, false};
}
template <typename Reader>
constexpr rule::Object<Reader> requiredObject(Reader reader) {
  return {reader, true};
}
template <typename Reader>
constexpr rule::Objects<Reader> objects(Reader reader) {
  return {reader};
}
template <typename F>
constexpr rule::Custom<F> custom(F f) {
  return {f};
}
template <typename F>
constexpr rule::WholeObject<F> wholeObject(F f) {
  return {f};
}

// ---- write forms ------------------------------------------------------------

namespace form {

struct AsHeld {
  template <typename M>
  std::optional<QJsonValue> write(const M& value) const {
    return detail::writeValue(value);
  }
};
struct AsDecimalText {
  std::optional<QJsonValue> write(double value) const { return QJsonValue(realToString(value)); }
  std::optional<QJsonValue> write(const std::optional<double>& value) const {
    return value ? QJsonValue(realToString(*value)) : QJsonValue(QJsonValue::Null);
  }
};
struct AsOneZero {
  std::optional<QJsonValue> write(bool value) const { return QJsonValue(value ? 1 : 0); }
};
struct NotWritten {
  template <typename M>
  std::optional<QJsonValue> write(const M&) const {
    return std::nullopt;
  }
};
template <typename F>
struct WriteWith {
  F f;
  template <typename M>
  std::optional<QJsonValue> write(const M& value) const {
    return QJsonValue(f(value));
  }
};

}  // namespace form

inline constexpr form::AsHeld asHeld{};
inline constexpr form::AsDecimalText asDecimalText{};
inline constexpr form::AsOneZero asOneZero{};
inline constexpr form::NotWritten notWritten{};
template <typename F>
constexpr form::WriteWith<F> writeWith(F f) {
  return {f};
}

// ---- fields and tables ------------------------------------------------------

template <typename Owner, typename M, typename Read, typename Write>
struct Field {
  QLatin1String key;
  M Owner::*member;
  Read rule;
  Write form;
};

template <typename Owner, typename M, typename Read, typename Write = form::AsHeld>
constexpr Field<Owner, M, Read, Write> field(const char* key, M Owner::*member, Read rule, Write form = {}) {
  return {QLatin1String(key), member, rule, form};
}

namespace detail {

// Orders a key as the names below are sorted: by UTF-16 code unit, a shorter
// key before a longer one that starts with it.
inline int compareKey(QStringView key, QLatin1String name) {
  const qsizetype n = std::min(key.size(), name.size());
  const char16_t* k = key.utf16();
  const char* c = name.data();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t a = k[i];
    const char16_t b = static_cast<unsigned char>(c[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return key.size() < name.size() ? -1 : (key.size() > name.size() ? 1 : 0);
}

// A table's names in sorted order, each with its field's place in the table,
// so that one pass over an object's own keys finds every field it holds.
class NameIndex {
 public:
  NameIndex() = default;
  // `names` pairs each name with its place among `places` fields; a place
  // without a name reads the whole object.
  NameIndex(std::vector<std::pair<QLatin1String, int>> names, std::size_t places)
      : names_(std::move(names)), keys_(places) {
    for (const auto& [name, place] : names_) keys_[static_cast<std::size_t>(place)] = name;
    // Latin-1 names in byte order, which is their UTF-16 order.
    const auto before = [](QLatin1String a, QLatin1String b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
      });
    };
    std::sort(names_.begin(), names_.end(), [&](const auto& a, const auto& b) {
      return before(a.first, b.first) || (!before(b.first, a.first) && a.second < b.second);
    });
    for (std::size_t i = 1; i < names_.size(); ++i) {
      if (names_[i].first == names_[i - 1].first) usable_ = false;  // one key for two fields
    }
    bool named = true;
    for (const auto& entry : names_) named = named && !entry.first.isEmpty();
    if (!named) return;  // an empty name: the sorted names alone
    std::size_t size = 8;
    while (size < 4 * names_.size()) size *= 2;
    slots_.assign(size, -1);
    for (std::size_t entry = 0; entry < names_.size(); ++entry) {
      std::size_t i = slotOf(names_[entry].first);
      while (slots_[i] >= 0) i = (i + 1) & (size - 1);
      slots_[i] = static_cast<int>(entry);
    }
  }

  // The place of the field named `key`, or -1.
  int find(QStringView key) const {
    if (slots_.empty() || key.isEmpty()) return findSorted(key);
    for (std::size_t i = slotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
      const int entry = slots_[i];
      if (entry < 0) return -1;
      if (compareKey(key, names_[static_cast<std::size_t>(entry)].first) == 0) {
        return names_[static_cast<std::size_t>(entry)].second;
      }
    }
  }
  bool usable() const { return usable_; }
  // The name of the field at a place that find gave.
  QLatin1String keyAt(int place) const { return keys_[static_cast<std::size_t>(place)]; }

 private:
  // A first guess at a key's slot, from its length and three of its letters.
  std::size_t slotOf(QStringView key) const {
    const auto n = static_cast<std::size_t>(key.size());
    const std::size_t h = n * 31u + key[0].unicode() * 7u + key[n - 1].unicode() * 131u +
                          key[key.size() / 2].unicode() * 17u + key[key.size() / 3].unicode() * 263u;
    return (h ^ (h >> 7)) & (slots_.size() - 1);
  }
  std::size_t slotOf(QLatin1String name) const {
    const QString key = QString(name);
    return slotOf(QStringView(key));
  }

  int findSorted(QStringView key) const {
    std::size_t low = 0, high = names_.size();
    while (low < high) {
      const std::size_t mid = (low + high) / 2;
      const int order = compareKey(key, names_[mid].first);
      if (order == 0) return names_[mid].second;
      if (order < 0) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    return -1;
  }

  std::vector<std::pair<QLatin1String, int>> names_;  // sorted
  std::vector<QLatin1String> keys_;
  // Open addressing over names_ (an index into it, or -1), at most a quarter full.
  std::vector<int> slots_;
  bool usable_ = true;
};

template <typename F>
inline constexpr bool readsWholeObject = rule::IsWholeObject<std::remove_cvref_t<decltype(F::rule)>>::value;

}  // namespace detail

// The fields of a record in key order, with the index of their names.
template <typename... Fields>
struct Table {
  std::tuple<Fields...> fields;
  detail::NameIndex names;
};

template <typename... Fields>
Table<Fields...> fields(Fields... fs) {
  std::vector<std::pair<QLatin1String, int>> names;
  int place = 0;
  (
      [&] {
        if constexpr (!detail::readsWholeObject<Fields>) names.emplace_back(fs.key, place);
        ++place;
      }(),
      ...);
  return Table<Fields...>{std::tuple<Fields...>(fs...),
                          detail::NameIndex(std::move(names), sizeof...(Fields))};
}

namespace detail {

// Reads one field from its value (undefined when the object lacks the key).
template <typename Record, typename F>
bool readField(const QJsonObject& json, const QJsonValue& value, Record& record, const F& f,
               JsonReadError& error) {
  auto& member = record.*(f.member);
  bool ok;
  if constexpr (readsWholeObject<F>) {
    ok = f.rule.f(json, member, error);
  } else {
    ok = f.rule.read(value, member, error);
  }
  if (ok) return true;
  if (error.record.isEmpty()) {
    error.key = f.key;  // this record's own field
  } else {
    error.path = error.path.isEmpty() || error.path.startsWith(QLatin1Char('['))
                     ? QString(f.key) + error.path
                     : QString(f.key) + QLatin1Char('.') + error.path;
  }
  return false;
}

// A field whose key the object lacks: rules that know their result for it
// give it at once, the others read the undefined value.
template <typename Record, typename F>
bool readMissingField(const QJsonObject& json, const QJsonValue& undefined, Record& record, const F& f,
                      JsonReadError& error) {
  if constexpr (!readsWholeObject<F> && requires { f.rule.missing(record.*(f.member), error); }) {
    if (f.rule.missing(record.*(f.member), error)) return true;
  }
  return readField(json, undefined, record, f, error);
}

}  // namespace detail

// Reads every field of the table into `record`, in table order; stops at the
// first failing field. `recordName` names the reader in the error. Every field
// the object lacks reads an undefined value.
//
// The object's own keys are walked once and each is found in the table's
// sorted names: taking a key out of an object costs far less than looking a
// present one up. Only an object with many more keys than the table has
// fields has its fields looked up one by one instead.
template <typename Record, typename... Fields>
bool readFields(const QJsonObject& json, Record& record, const Table<Fields...>& table, JsonReadError& error,
                const char* recordName) {
  constexpr std::size_t count = sizeof...(Fields);
  const QJsonValue undefined(QJsonValue::Undefined);
  bool ok;
  if (table.names.usable() && json.size() <= 2 * static_cast<qsizetype>(count)) {
    // Where each field's key sits in the object, or -1.
    std::array<qsizetype, count> at;
    at.fill(-1);
    const auto begin = json.constBegin();
    const qsizetype keys = json.size();
    for (qsizetype i = 0; i < keys; ++i) {
      const int place = table.names.find((begin + i).key());
      if (place >= 0) at[static_cast<std::size_t>(place)] = i;
    }
    const auto readAt = [&](qsizetype i, const auto& f) {
      if (i < 0) return detail::readMissingField(json, undefined, record, f, error);
      const QJsonValue value = (begin + i).value();
      return detail::readField(json, value, record, f, error);
    };
    ok = [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (readAt(at[I], std::get<I>(table.fields)) && ...);
    }
    (std::make_index_sequence<count>{});
  } else {
    ok = std::apply(
        [&](const auto&... f) {
          return (detail::readField(json, json.value(f.key), record, f, error) && ...);
        },
        table.fields);
  }
  if (!ok && error.record.isEmpty()) error.record = QLatin1String(recordName);
  return ok;
}

// Reads a whole record: a default-built Model (which marks itself as read)
// filled from the table.
template <typename Model, typename... Fields>
JsonResult<Model> read(const char* recordName, const QJsonObject& json, const Table<Fields...>& table) {
  Model model;
  JsonReadError error;
  if (!readFields(json, model, table, error, recordName)) return error;
  return model;
}

// Writes every field of the table into `out` (later keys replace earlier ones).
template <typename Record, typename... Fields>
void writeFields(const Record& record, const Table<Fields...>& table, QJsonObject& out) {
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              if (auto value = f.form.write(record.*(f.member))) out.insert(f.key, *value);
            }(),
            ...);
      },
      table.fields);
}

template <typename Record, typename... Fields>
QJsonObject write(const Record& record, const Table<Fields...>& table) {
  QJsonObject out;
  writeFields(record, table, out);
  return out;
}

}  // namespace json
