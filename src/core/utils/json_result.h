#pragma once

#include <QString>
#include <utility>
#include <variant>

#include "core/errors/exceptions.h"

// Why a record could not be read: which reader, which key, what was wrong.
// Never holds the offending value itself, so secrets never reach a log.
struct JsonReadError {
  QString record;  // the reading class whose field failed, e.g. "BaseProductModel"
  QString key;     // that field's key, e.g. "avatar"
  QString reason;  // e.g. "must be an object or null"
  QString path;    // where that record sits in the outer one, e.g. "order_details[2].product"

  // "BaseProductModel: "avatar" must be an object or null (in order_details[2].product)"
  QString text() const {
    QString out = record + QStringLiteral(": \"") + key + QStringLiteral("\" ") + reason;
    if (!path.isEmpty()) out += QStringLiteral(" (in ") + path + QLatin1Char(')');
    return out;
  }
  // The chain of keys from the outer record down to the failing one.
  QString trace() const { return path.isEmpty() ? key : path + QLatin1Char('.') + key; }
};

// Thrown only where a read failure must travel as an exception (a data source
// turning it into a ServerException); readers themselves never throw.
class JsonReadException : public MessageException {
 public:
  explicit JsonReadException(const JsonReadError& error) : MessageException(error.text()) {}
};

// Either the record read or why reading failed.
template <typename T>
class JsonResult {
 public:
  JsonResult(T value) : data_(std::in_place_index<0>, std::move(value)) {}              // NOLINT
  JsonResult(JsonReadError error) : data_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(data_); }
  T& value() & { return std::get<0>(data_); }
  T&& value() && { return std::get<0>(std::move(data_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }

  const JsonReadError& error() const { return std::get<1>(data_); }

  // The value, or a JsonReadException carrying the error's text.
  T valueOrThrow() && {
    if (!ok()) throw JsonReadException(error());
    return std::get<0>(std::move(data_));
  }

 private:
  std::variant<T, JsonReadError> data_;
};
