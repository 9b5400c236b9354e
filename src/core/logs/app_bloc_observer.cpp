/*
 * Passes state-holder events on to the log and the crash reports; the flag governs only the
 * logging half.
 */
#include "core/logs/app_bloc_observer.h"

#include <QJsonObject>

#include "core/logs/talker_service.h"
#include "core/services/sentry_service.h"

void AppBlocObserver::onChange(CubitBase& cubit) {
  if (logStateChanges_) TalkerService::log(QStringLiteral("state changed"), cubit.typeName());
}

void AppBlocObserver::onError(CubitBase& cubit, std::exception_ptr error, const QString& stackTrace) {
  if (logStateChanges_) TalkerService::error(cubit.typeName(), error, stackTrace);
  // Outside the flag check, so errors are reported even with logging off.
  SentryService::captureExceptionWithHint(
      error, QJsonObject{{QStringLiteral("bloc"), cubit.typeName()}}, stackTrace);
}
