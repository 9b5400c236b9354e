/*
 * Declares the repository that fetches the sign-in answer and the profile over one shared client.
 */
#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

class ApiClient;

// Talks to the REST client itself.
class AuthRepositoryImpl : public AuthRepository {
 public:
  static inline const QString signInPath = QStringLiteral("/core/v1/auth/signIn");
  static inline const QString profilePath = QStringLiteral("/core/v1/staff/getUserProfile");

  explicit AuthRepositoryImpl(ApiClient* api) : api_(api) {}

  QCoro::Task<Result<AuthResponse>> login(QString phone, QString password, int remember) override;
  QCoro::Task<Result<Profile>> getProfile() override;

 private:
  // Held without ownership, so the client must outlive this object and any request still awaited.
  ApiClient* api_;
};
