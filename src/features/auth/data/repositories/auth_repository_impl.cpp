/*
 * Sends the sign-in and profile requests and turns each reply into a Result. Both methods take the
 * same path: await the client, unwrap the body's "data" map through dataMap, and build the domain
 * type from it by way of a model. A std::exception thrown on that path, dataMap's own included,
 * comes back as a ServerFailure.
 */
#include "features/auth/data/repositories/auth_repository_impl.h"

#include <QJsonObject>
#include <stdexcept>

#include "core/errors/error_message.h"
#include "core/network/api_client.h"
#include "features/auth/data/models/auth_response_model.h"
#include "features/auth/data/models/profile_model.h"

namespace {
QJsonObject dataMap(const ApiResponse& reply) {
  const QJsonValue data = reply.data.toObject().value(QStringLiteral("data"));
  // A body that is not an object becomes an empty map in toObject(), so it fails here just like a
  // missing, null or list-valued "data".
  if (!data.isObject()) throw std::runtime_error("The reply holds no \"data\" map");
  return data.toObject();
}
}  // namespace

QCoro::Task<Result<AuthResponse>> AuthRepositoryImpl::login(QString phone, QString password, int remember) {
  try {
    const QJsonObject body{{QStringLiteral("phone"), phone},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("remember"), remember}};
    // A refused sign-in is a wrong password, not an expired session: the
    // server's message is shown instead of the session dialog.
    const ApiResponse reply = co_await api_->post(signInPath, body, ApiClient::probeOptions());
    co_return AuthResponse(AuthResponseModel::fromJson(dataMap(reply)));
  } catch (const std::exception& error) {
    co_return ServerFailure(errorMessage(error));
  }
}

QCoro::Task<Result<Profile>> AuthRepositoryImpl::getProfile() {
  try {
    const ApiResponse reply = co_await api_->get(profilePath);
    co_return Profile(ProfileModel::fromJson(dataMap(reply)));
  } catch (const std::exception& error) {
    co_return ServerFailure(errorMessage(error));
  }
}
