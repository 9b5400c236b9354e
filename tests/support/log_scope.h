#pragma once

#include <QList>
#include <QString>

#include "core/logs/talker_service.h"

// Turns the log on for a test's lifetime and gives its lines.
class LogScope {
 public:
  LogScope() {
    TalkerService::resetForTesting();
    TalkerService::initialize({.enabled = true});
  }
  ~LogScope() { TalkerService::resetForTesting(); }
  LogScope(const LogScope&) = delete;
  LogScope& operator=(const LogScope&) = delete;

  QList<LogEntry> entries() const { return TalkerService::history(); }
  bool has(const QString& line) const {
    for (const LogEntry& entry : TalkerService::history()) {
      if (entry.message == line) return true;
    }
    return false;
  }
};
