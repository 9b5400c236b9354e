/*
 * Keeps a process-wide in-memory log behind static functions. Entries pass an active() check and
 * then go to record(), which stamps, optionally prints and stores them. Nothing is kept until
 * initialize() has run with enabled set.
 */
#include "core/logs/talker_service.h"

#include <QTextStream>
#include <stdexcept>

#include "core/errors/error_message.h"
#include "core/services/sentry_service.h"

namespace {

struct Logger {
  bool initialized = false;
  TalkerSettings settings;
  QList<LogEntry> history;
};

Logger& logger() {
  static Logger instance;
  return instance;
}

bool active() { return logger().initialized && logger().settings.enabled; }

// Callers leave the time empty because it is filled in here.
void record(LogEntry entry) {
  Logger& l = logger();
  entry.time = QDateTime::currentDateTime();
  if (l.settings.useConsole) {
    QTextStream err(stderr);
    err << entry.time.toString(QStringLiteral("HH:mm:ss")) << ' ' << entry.message << '\n';
    if (!entry.stackTrace.isEmpty()) err << entry.stackTrace << '\n';
  }
  // Appending first and then dropping from the front keeps the newest entries: with a limit of 2,
  // a, b, c leaves b, c.
  l.history.append(std::move(entry));
  while (l.history.size() > l.settings.maxHistoryItems) l.history.removeFirst();
}

}  // namespace

void TalkerService::initialize(const TalkerSettings& settings) {
  Logger& l = logger();
  // Thrown before anything is assigned, so a failed second call leaves the first settings in
  // force.
  if (l.initialized) throw std::logic_error("TalkerService is already initialized");
  l.initialized = true;
  l.settings = settings;
}

void TalkerService::info(const QString& message) {
  if (!active()) return;
  record({LogEntry::Kind::info, message, {}, {}});
}

void TalkerService::log(const QString& message, const QString& name) {
  info(name + QStringLiteral(": ") + message);
}

void TalkerService::error(const QString& message, std::exception_ptr error, const QString& stackTrace) {
  if (!active()) return;
  QString text = message;
  if (error) text += QStringLiteral(" | ") + errorMessage(error);
  record({LogEntry::Kind::error, text, stackTrace, {}});
}

void TalkerService::handle(std::exception_ptr error, const QString& stackTrace) {
  // An inactive log also stops the forwarding below, not just the recording.
  if (!active()) return;
  record({LogEntry::Kind::exception, errorMessage(error), stackTrace, {}});
  if (error) SentryService::captureException(error, std::nullopt, stackTrace);
}

bool TalkerService::isInitialized() { return logger().initialized; }

const TalkerSettings& TalkerService::settings() { return logger().settings; }

QList<LogEntry> TalkerService::history() { return logger().history; }

void TalkerService::resetForTesting() { logger() = Logger{}; }
