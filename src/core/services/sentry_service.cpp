/*
 * Builds crash events from exceptions and messages and passes them to one process-wide reporter.
 * While none is set, the capture calls do nothing. init installs the Sentry client and a terminate
 * handler, so an uncaught exception is sent before the process aborts. beforeSend is the hook
 * given to that client and masks credentials in request headers.
 */
#include "core/services/sentry_service.h"

#include <QCoreApplication>
#include <cstdlib>
#include <typeinfo>

#include "core/errors/error_message.h"
#include "core/errors/exceptions.h"
#include "core/services/sentry_client.h"

namespace {

CrashReporter* g_reporter = nullptr;
// The handler that was active before ours; it still runs after the report.
std::terminate_handler g_previousTerminate = nullptr;

// Finds the type by rethrowing, so the error must not be null. The specific types come first
// because the std::exception handler would also take any type derived from it. The name from
// typeid depends on the compiler.
QString typeNameOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ServerException&) {
    return QStringLiteral("ServerException");
  } catch (const TimeoutException&) {
    return QStringLiteral("TimeoutException");
  } catch (const std::exception& e) {
    return QString::fromLatin1(typeid(e).name());
  } catch (...) {
    return QStringLiteral("UnknownError");
  }
}

[[noreturn]] void reportAndTerminate() {
  if (g_reporter) {
    CrashEvent event = SentryService::eventFor(std::current_exception(), {});
    // terminate can also be called with no exception active, for example when a joinable
    // std::thread is destroyed. The event then gets a fixed type and text.
    if (!std::current_exception()) {
      event.exceptionType = QStringLiteral("Terminate");
      event.exceptionValue = QStringLiteral("std::terminate called");
    }
    event.level = CrashEvent::Level::fatal;
    g_reporter->capture(std::move(event));
    // The client's capture only starts the upload. Without this wait of up to two seconds the
    // process would end before it left.
    g_reporter->flush(2000);
  }
  if (g_previousTerminate) g_previousTerminate();
  // Covers both a missing earlier handler and one that returns.
  std::abort();
}

}  // namespace

void SentryService::init(const SentryOptions& options, const std::function<void()>& appRunner) {
  // A reporter installed before init is kept, so a test recorder is not replaced.
  if (!g_reporter) {
    auto* client = new SentryClient(options, &SentryService::beforeSend, qApp);
    g_reporter = client;
  }
  g_previousTerminate = std::set_terminate(&reportAndTerminate);
  if (appRunner) appRunner();
}

void SentryService::setReporter(CrashReporter* reporter) { g_reporter = reporter; }

CrashReporter* SentryService::reporter() { return g_reporter; }

CrashEvent SentryService::eventFor(std::exception_ptr error, const QString& stackTrace) {
  CrashEvent event;
  event.level = CrashEvent::Level::error;
  // A null error cannot be rethrown, so its event carries no exception type or value.
  if (error) {
    event.exceptionType = typeNameOf(error);
    event.exceptionValue = errorMessage(error);
  }
  event.stackTrace = stackTrace;
  return event;
}

void SentryService::captureException(std::exception_ptr error, const std::optional<QString>& hint,
                                     const QString& stackTrace) {
  if (!g_reporter) return;
  CrashEvent event = eventFor(error, stackTrace);
  if (hint) event.hint.insert(QStringLiteral("hint"), *hint);
  g_reporter->capture(std::move(event));
}

void SentryService::captureExceptionWithHint(std::exception_ptr error, const QJsonObject& hintData,
                                             const QString& stackTrace) {
  if (!g_reporter) return;
  CrashEvent event = eventFor(error, stackTrace);
  // The data becomes the whole hint object, whereas captureException stores its text under the
  // single key "hint".
  event.hint = hintData;
  g_reporter->capture(std::move(event));
}

void SentryService::captureMessage(const QString& text) {
  if (!g_reporter) return;
  CrashEvent event;
  event.level = CrashEvent::Level::info;
  event.message = text;
  g_reporter->capture(std::move(event));
}

// Masks every matching header, repeated ones included, and then makes sure the two usual spellings
// exist. A lone "cookie" header is masked, and since it is not spelled "Cookie", a filtered
// "Cookie" is appended next to it. Events without a request pass through unchanged.
CrashEvent SentryService::beforeSend(CrashEvent event) {
  if (!event.request) return event;
  const QString filtered = QStringLiteral("[Filtered]");
  CrashRequest request = *event.request;
  bool hasAuthorization = false;
  bool hasCookie = false;
  for (auto& [name, value] : request.headers) {
    if (name.compare(QLatin1String("authorization"), Qt::CaseInsensitive) == 0) {
      value = filtered;
      hasAuthorization = hasAuthorization || name == QLatin1String("Authorization");
    } else if (name.compare(QLatin1String("cookie"), Qt::CaseInsensitive) == 0) {
      value = filtered;
      hasCookie = hasCookie || name == QLatin1String("Cookie");
    }
  }
  if (!hasAuthorization) request.headers.append({QStringLiteral("Authorization"), filtered});
  if (!hasCookie) request.headers.append({QStringLiteral("Cookie"), filtered});
  event.request = std::move(request);
  return event;
}
