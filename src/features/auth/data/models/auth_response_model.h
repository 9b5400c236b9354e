#pragma once

#include <QJsonObject>

#include "features/auth/domain/entities/auth_response.h"

// Reads and writes the sign-in answer. Reading is strict: "accessToken" must be
// a text and "expiresAt" a number (a fraction is cut off) that fits in 64 bits.
struct AuthResponseModel : AuthResponse {
  AuthResponseModel() = default;
  explicit AuthResponseModel(AuthResponse value) : AuthResponse(std::move(value)) {}

  // Throws std::runtime_error naming the field that is wrong.
  static AuthResponseModel fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
};
