/*
 * Takes the place of SentryService's current reporter while it lives and puts that one back when
 * destroyed, so nested recorders must go in the reverse order of their creation.
 */
#pragma once

#include <QList>

#include "core/platform/crash_reporter.h"
#include "core/services/sentry_service.h"

// Records every crash-report event; installs itself for its lifetime.
class RecordingCrashReporter : public CrashReporter {
 public:
  RecordingCrashReporter() : previous_(SentryService::reporter()) { SentryService::setReporter(this); }
  ~RecordingCrashReporter() override { SentryService::setReporter(previous_); }

  void capture(CrashEvent event) override { events.append(std::move(event)); }

  QList<CrashEvent> events;

 private:
  CrashReporter* previous_;
};
