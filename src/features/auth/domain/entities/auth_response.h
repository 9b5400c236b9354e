#pragma once

#include <QString>

// The answer of sign-in: the bearer token and its expiry in seconds since the epoch.
struct AuthResponse {
  QString accessToken;
  qint64 expiresAt = 0;

  bool operator==(const AuthResponse&) const = default;
};
