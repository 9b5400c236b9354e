#include "core/services/realtime_connector.h"

#include "features/auth/domain/entities/profile.h"

QCoro::Task<void> NoopRealtimeConnector::connectProfile(Profile profile) {
  (void)profile;
  co_return;
}

QCoro::Task<void> NoopRealtimeConnector::disconnectAll() { co_return; }
