#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <exception>

// One recorded log entry.
struct LogEntry {
  enum class Kind { info, error, exception };
  Kind kind = Kind::info;
  QString message;
  QString stackTrace;
  QDateTime time;
};

struct TalkerSettings {
  bool enabled = false;     // master switch
  bool useConsole = false;  // console printing
  int maxHistoryItems = 1000;
};

// The station's log. Built switched off: nothing is recorded, printed or
// forwarded unless the switches are turned on.
class TalkerService {
 public:
  // Builds the logger; a second call fails.
  static void initialize(const TalkerSettings& settings = {});

  static void info(const QString& message);
  static void log(const QString& message, const QString& name = {});
  static void error(const QString& message, std::exception_ptr error, const QString& stackTrace = {});
  // Records a handled error and forwards it to the crash-report service.
  static void handle(std::exception_ptr error, const QString& stackTrace = {});

  static bool isInitialized();
  static const TalkerSettings& settings();
  static QList<LogEntry> history();

  // Tests only: forget the logger so that initialize() can run again.
  static void resetForTesting();
};
