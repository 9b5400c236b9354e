#pragma once

#include <QString>

// What a repository returns instead of a value. Failures have no equality.
class Failure {
 public:
  enum class Kind { server, cache };

  Kind kind() const { return kind_; }
  const QString& message() const { return message_; }
  bool isServer() const { return kind_ == Kind::server; }
  bool isCache() const { return kind_ == Kind::cache; }

 protected:
  Failure(Kind kind, QString message) : kind_(kind), message_(std::move(message)) {}

 private:
  Kind kind_;
  QString message_;
};

// A remote call failed.
class ServerFailure : public Failure {
 public:
  explicit ServerFailure(QString message) : Failure(Kind::server, std::move(message)) {}
};

// The local key-value store failed.
class CacheFailure : public Failure {
 public:
  explicit CacheFailure(QString message) : Failure(Kind::cache, std::move(message)) {}
};
