#pragma once

#include <QNetworkAccessManager>

#include "core/network/api_client.h"
#include "features/order/data/datasources/order_remote_data_source_impl.h"
#include "features/order/data/repositories/order_repository_impl.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

// The real order REST layer (REST client, data source, repository) talking to
// a fake back office, with a fresh key-value store and recorded crash reports.
struct OrderRestStack {
  OrderRestStack() : client(&network, server.baseUrl().toString()), remote(&client), repository(&remote) {}

  TestPrefs prefs;
  RecordingCrashReporter reports;
  FakeBackOffice server;
  QNetworkAccessManager network;
  ApiClient client;
  OrderRemoteDataSourceImpl remote;
  OrderRepositoryImpl repository;
};
