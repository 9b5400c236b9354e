#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <memory>

#include "core/storage/shared_prefs.h"
#include "di/service_locator.h"
#include "features/report/presentation/cubit/report_cubit.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/station_harness.h"

// A signed-in station for the report screens: the demo profile (or the one
// given) from the FakeBackOffice, and the app-wide report holder of the locator.
struct ReportTestStation {
  StationHarness station;
  std::unique_ptr<ReportCubit> report;

  bool start(const QJsonObject& profile = DemoData::staffProfile()) {
    station.server.on("GET", "/core/v1/staff/getUserProfile", FakeReply::ok(profile));
    SharedPrefs::setAccessToken(DemoData::staffToken);
    SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
    station.start();
    report.reset(sl.get<ReportCubit>());
    return waitUntil([this] { return station.auth->state().isSessionReady(); });
  }

  AppScope scope() const {
    AppScope scope{station.auth.get(), station.locale.get()};
    scope.report = report.get();
    return scope;
  }

  ~ReportTestStation() {
    // Pages go before the holder they listen to.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// A fixed local moment for the filter's clock.
inline QDateTime localMoment(int year, int month, int day, int hour = 15, int minute = 30) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}
