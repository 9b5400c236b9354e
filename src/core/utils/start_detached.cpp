#include "core/utils/start_detached.h"

#include "core/logs/talker_service.h"
#include "core/services/sentry_service.h"

void reportDetachedFailure(const QString& what, std::exception_ptr error) {
  const QString name = what.isEmpty() ? QStringLiteral("detached step") : what;
  try {
    TalkerService::error(QStringLiteral("Uncaught error in ") + name, error);
    SentryService::captureException(error, name);
  } catch (...) {
    // Reporting must never throw back into the event loop.
  }
}
