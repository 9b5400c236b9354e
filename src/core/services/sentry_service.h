#pragma once

#include <QJsonObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "core/platform/crash_reporter.h"

struct SentryOptions {
  QString dsn;
  QString environment = QStringLiteral("prod");
  QString release;
  double tracesSampleRate = 0.2;  // performance traces only; errors are never sampled
  bool debug = false;
  bool autoSessionTracking = false;
};

// Facade over the crash-report client used by every part of the station.
class SentryService {
 public:
  // Starts the client with the options and then calls appRunner. From here on
  // uncaught exceptions are reported before the process ends.
  static void init(const SentryOptions& options, const std::function<void()>& appRunner);

  // Replaces the client (tests install a recorder). Does not take ownership.
  static void setReporter(CrashReporter* reporter);
  static CrashReporter* reporter();

  static void captureException(std::exception_ptr error, const std::optional<QString>& hint = {},
                               const QString& stackTrace = {});
  static void captureExceptionWithHint(std::exception_ptr error, const QJsonObject& hintData,
                                       const QString& stackTrace = {});
  static void captureMessage(const QString& text);

  // Edits each event before it leaves the process: the "Authorization" and
  // "Cookie" request headers, in any letter case, read "[Filtered]".
  static CrashEvent beforeSend(CrashEvent event);

  // Builds an exception event from a caught error.
  static CrashEvent eventFor(std::exception_ptr error, const QString& stackTrace);
};
