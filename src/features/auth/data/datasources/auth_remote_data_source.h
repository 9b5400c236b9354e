#pragma once

// Registered for completeness; sign-in goes through AuthRepositoryImpl, which
// calls the REST client itself, so this source has no operations.
class AuthRemoteDataSource {
 public:
  virtual ~AuthRemoteDataSource() = default;
};

class AuthRemoteDataSourceImpl : public AuthRemoteDataSource {};
