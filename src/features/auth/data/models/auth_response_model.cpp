#include "features/auth/data/models/auth_response_model.h"

#include <QJsonValue>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {
[[noreturn]] void fail(const char* key, const char* reason) {
  throw std::runtime_error(std::string("AuthResponseModel: \"") + key + "\" " + reason);
}
}  // namespace

AuthResponseModel AuthResponseModel::fromJson(const QJsonObject& json) {
  const QJsonValue token = json.value(QStringLiteral("accessToken"));
  if (!token.isString()) fail("accessToken", "must be a text");
  const QJsonValue expiry = json.value(QStringLiteral("expiresAt"));
  if (!expiry.isDouble() || !std::isfinite(expiry.toDouble())) fail("expiresAt", "must be a number");

  AuthResponseModel model;
  model.accessToken = token.toString();
  // Whole numbers come back exactly from toInteger(); others are truncated.
  const qint64 whole = expiry.toInteger(std::numeric_limits<qint64>::min());
  model.expiresAt = whole != std::numeric_limits<qint64>::min()
                        ? whole
                        : static_cast<qint64>(std::trunc(expiry.toDouble()));
  return model;
}

QJsonObject AuthResponseModel::toJson() const {
  return {{QStringLiteral("accessToken"), accessToken}, {QStringLiteral("expiresAt"), expiresAt}};
}
