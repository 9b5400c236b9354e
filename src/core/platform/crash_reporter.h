#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Request data carried by a crash-report event.
struct CrashRequest {
  QString url;
  QString method;
  // Header names keep their letter case; order is kept.
  QList<QPair<QString, QString>> headers;
};

// One crash-report event: a message or an exception, with hint data.
struct CrashEvent {
  enum class Level { info, warning, error, fatal };

  QString eventId;
  Level level = Level::error;
  QString message;         // message events
  QString exceptionType;   // exception events
  QString exceptionValue;  // exception events
  QString stackTrace;
  QJsonObject hint;
  std::optional<CrashRequest> request;

  bool isException() const { return !exceptionType.isEmpty() || !exceptionValue.isEmpty(); }
};

// Where crash reports go. The real one speaks to a Sentry service; tests record.
class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  virtual void capture(CrashEvent event) = 0;
  // Sends what is queued, waiting at most timeoutMs (used before the process ends).
  virtual void flush(int timeoutMs) { (void)timeoutMs; }
};
