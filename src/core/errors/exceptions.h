#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of the station's own exceptions: a message ready to show to the user.
class MessageException : public std::exception {
 public:
  explicit MessageException(QString message)
      : message_(std::move(message)), utf8_(message_.toUtf8()) {}
  const QString& message() const noexcept { return message_; }
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString message_;
  QByteArray utf8_;
};

// Thrown by the REST client and the data sources.
class ServerException : public MessageException {
 public:
  using MessageException::MessageException;
};

// Thrown when the real-time connection does not come up in time.
class TimeoutException : public MessageException {
 public:
  using MessageException::MessageException;
};
