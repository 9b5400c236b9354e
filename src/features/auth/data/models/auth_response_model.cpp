/*
 * Turns the sign-in answer from JSON into a model and back; both fields are checked before a model
 * is built, so a caller gets a complete one or an exception.
 */
#include "features/auth/data/models/auth_response_model.h"

#include <QJsonValue>
#include <stdexcept>

#include "core/utils/json_readers.h"
#include "core/utils/whole_numbers.h"

namespace {
[[noreturn]] void fail(const char* key, const char* reason) {
  throw std::runtime_error(std::string("AuthResponseModel: \"") + key + "\" " + reason);
}
}  // namespace

AuthResponseModel AuthResponseModel::fromJson(const QJsonObject& json) {
  const QJsonValue token = json.value(QStringLiteral("accessToken"));
  if (!token.isString()) fail("accessToken", "must be a text");
  const QJsonValue expiry = json.value(QStringLiteral("expiresAt"));
  // A missing key reads as undefined and fails here too, as does a number sent as text.
  if (!expiry.isDouble()) fail("expiresAt", "must be a number");
  // Whole numbers are exact through toInteger() (a double loses digits past 2^53).
  const std::optional<qint64> seconds = isJsonInteger(expiry) ? std::optional<qint64>(expiry.toInteger())
                                                              : wholePartIn<qint64>(expiry.toDouble());
  // Empty only when wholePartIn refuses the real number: 12.7 gives 12, but 1e19 is past 2^63 and
  // fails.
  if (!seconds) fail("expiresAt", "must be a number within the 64-bit integer range");

  AuthResponseModel model;
  model.accessToken = token.toString();
  model.expiresAt = *seconds;
  return model;
}

// Writes the same two keys that fromJson requires.
QJsonObject AuthResponseModel::toJson() const {
  return {{QStringLiteral("accessToken"), accessToken}, {QStringLiteral("expiresAt"), expiresAt}};
}
