/*
 * Moves the session through its states: sign-in, profile load, start-up check and logout each
 * await a call and then emit a new AuthState. The token lives both in SharedPrefs and in the
 * state, and login writes storage before it emits. The real-time connection is started only after
 * a profile has loaded. Code that emits after an await first checks a QPointer, since the cubit
 * may have been destroyed meanwhile.
 */
#include "features/auth/presentation/cubit/auth_cubit.h"

#include <QPointer>

#include "core/errors/error_message.h"
#include "core/logs/talker_service.h"
#include "core/services/realtime_connector.h"
#include "core/storage/shared_prefs.h"
#include "di/service_locator.h"
#include "features/auth/domain/repositories/auth_repository.h"

namespace {
const QString kName = QStringLiteral("AuthCubit");

// Errors of the real-time service are logged and never reach the user.
QCoro::Task<void> connectRealtime(Profile profile) {
  // Catching here keeps a failed connection from reaching the catch in onCheckAuth, which would
  // turn a loaded session into a failure state.
  try {
    co_await sl.get<RealtimeConnector>()->connectProfile(std::move(profile));
  } catch (...) {
    TalkerService::error(QStringLiteral("AuthCubit: Failed to initialize Pusher"), std::current_exception());
  }
}
}  // namespace

AuthState AuthState::copyWith(BaseStatus newStatus, std::optional<QString> newMessage,
                              std::optional<QString> newToken, std::optional<Profile> newProfile) const {
  AuthState next = *this;
  next.status = newStatus;
  // nullopt means "keep", so an old failure message survives a later success and must be read
  // together with the status. A profile cannot be removed this way either; the paths that end a
  // session emit a fresh AuthState{} instead.
  if (newMessage) next.message = std::move(*newMessage);
  if (newToken) next.token = std::move(*newToken);
  if (newProfile) next.profile = std::move(*newProfile);
  next.extra.clear();
  return next;
}

AuthCubit::AuthCubit(AuthRepository* repository, QObject* parent)
    : Cubit<AuthState>(AuthState{}, parent), repository_(repository) {}

QCoro::Task<void> AuthCubit::login(QString phone, QString password, int remember) {
  QPointer<AuthCubit> self(this);
  emit(state().copyWith(BaseStatus::loading));
  const Result<AuthResponse> result = co_await repository_->login(phone, password, remember);
  if (!self) co_return;
  if (result.isFailure()) {
    emit(state().copyWith(BaseStatus::failure, result.failure().message()));
    co_return;
  }
  const AuthResponse& session = result.value();
  SharedPrefs::setAccessToken(session.accessToken);
  SharedPrefs::setTokenExpiresAt(session.expiresAt);
  // On a first sign-in this success carries a token but no profile, so isSessionReady() stays
  // false until onGetProfile emits.
  emit(state().copyWith(BaseStatus::success, std::nullopt, session.accessToken));
  co_await onGetProfile();
}

QCoro::Task<void> AuthCubit::onGetProfile() {
  QPointer<AuthCubit> self(this);
  // login has put the token in the state by now, so its call passes. Without a token this ends
  // with no request and no emission.
  if (state().token.isEmpty()) co_return;
  const Result<Profile> result = co_await repository_->getProfile();
  if (!self) co_return;
  // The token stays in the state and in storage after this failure, unlike in onCheckAuth, which
  // clears both.
  if (result.isFailure()) {
    emit(state().copyWith(BaseStatus::failure, result.failure().message()));
    co_return;
  }
  emit(state().copyWith(BaseStatus::success, std::nullopt, std::nullopt, result.value()));
  co_await connectRealtime(result.value());
}

QCoro::Task<void> AuthCubit::onCheckAuth() {
  QPointer<AuthCubit> self(this);
  try {
    if (!state().isAuthenticated()) emit(state().copyWith(BaseStatus::loading));
    const QString token = SharedPrefs::getAccessToken().value_or(QString());
    TalkerService::log(QStringLiteral("Checking the stored token"), kName);
    if (token.isEmpty()) {
      TalkerService::log(QStringLiteral("No token found in storage"), kName);
      emit(AuthState{});
      co_return;
    }
    // Expiry is tested before the request, so an expired token costs no network call. Clearing
    // storage makes the next check end at the empty-token branch above.
    if (!SharedPrefs::isTokenValid()) {
      TalkerService::log(QStringLiteral("Token has expired, clearing storage"), kName);
      SharedPrefs::clearAuthData();
      emit(AuthState{});
      co_return;
    }
    const Result<Profile> result = co_await repository_->getProfile();
    if (!self) co_return;
    // A failure of whatever cause, a network error too, ends the stored session and leads back to
    // sign-in.
    if (result.isFailure()) {
      TalkerService::log(QStringLiteral("Token validation failed: ") + result.failure().message(), kName);
      SharedPrefs::clearAuthData();
      emit(AuthState{});
      co_return;
    }
    TalkerService::log(QStringLiteral("Token valid, profile loaded successfully"), kName);
    // Token and profile enter the state in one emission, so a restored session goes straight to
    // ready.
    emit(state().copyWith(BaseStatus::success, std::nullopt, token, result.value()));
    co_await connectRealtime(result.value());
  } catch (const std::exception& error) {
    TalkerService::error(QStringLiteral("AuthCubit: Check auth error"), std::current_exception());
    if (self) emit(state().copyWith(BaseStatus::failure, errorMessage(error)));
  }
}

QCoro::Task<void> AuthCubit::onLogout() {
  QPointer<AuthCubit> self(this);
  try {
    // A failed disconnect is only logged, so the local session is still cleared below.
    co_await sl.get<RealtimeConnector>()->disconnectAll();
  } catch (...) {
    TalkerService::error(QStringLiteral("AuthCubit: Failed to disconnect Pusher"), std::current_exception());
  }
  if (!self) co_return;
  SharedPrefs::clearAuthData();
  emit(AuthState{});
}
