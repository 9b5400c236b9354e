#pragma once

#include <QCoroTask>
#include <QString>

#include "core/errors/result.h"
#include "features/auth/domain/entities/auth_response.h"
#include "features/auth/domain/entities/profile.h"

// Sign-in and the staff profile. Never throws: failures come back as ServerFailure.
class AuthRepository {
 public:
  virtual ~AuthRepository() = default;

  // remember: 1 when "Remember me" is ticked, else 0.
  virtual QCoro::Task<Result<AuthResponse>> login(QString phone, QString password, int remember) = 0;
  virtual QCoro::Task<Result<Profile>> getProfile() = 0;
};
