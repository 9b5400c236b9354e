#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"
#include "features/auth/domain/entities/profile.h"

class AuthRepository;

// The session: the bearer token and the staff profile.
struct AuthState : BaseState {
  QString token;
  std::optional<Profile> profile;

  bool isAuthenticated() const { return !token.isEmpty(); }
  // Token and profile both present: the signed-in screens may open.
  bool isSessionReady() const { return !token.isEmpty() && profile.has_value(); }

  // Keeps every field not given; the third text is always emptied.
  AuthState copyWith(BaseStatus newStatus, std::optional<QString> newMessage = std::nullopt,
                     std::optional<QString> newToken = std::nullopt,
                     std::optional<Profile> newProfile = std::nullopt) const;

  bool operator==(const AuthState&) const = default;
};

// Owns the session: sign-in, profile load, the start-up check and logout.
class AuthCubit : public Cubit<AuthState> {
  Q_OBJECT

 public:
  explicit AuthCubit(AuthRepository* repository, QObject* parent = nullptr);

  // Signs in, stores token and expiry, then loads the profile.
  QCoro::Task<void> login(QString phone, QString password, int remember);
  // Loads the profile for the token held in the state.
  QCoro::Task<void> onGetProfile();
  // The start-up check of the stored session.
  QCoro::Task<void> onCheckAuth();
  // Ends the session.
  QCoro::Task<void> onLogout();

 private:
  AuthRepository* repository_;
};
