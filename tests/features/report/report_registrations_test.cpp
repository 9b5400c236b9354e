/*
 * Runs the app's real dependency setup and checks that the report, report detail and customer debt
 * services are registered as shared instances backed by their Impl classes. The locator is global,
 * so a guard object empties it before and after the test.
 */
#include <gtest/gtest.h>

#include "di/injection.h"
#include "di/service_locator.h"
#include "features/customer_debt/data/datasources/customer_debt_remote_data_source.h"
#include "features/customer_debt/data/repositories/customer_debt_repository_impl.h"
#include "features/report/data/datasources/report_remote_data_source_impl.h"
#include "features/report/data/repositories/report_repository_impl.h"
#include "features/report_detail/data/datasources/report_detail_remote_data_source_impl.h"
#include "features/report_detail/data/repositories/report_detail_repository_impl.h"

namespace {
// Must be a named local: its destructor resets the locator at the end of the scope, also when an
// assertion returns early.
struct InjectedLocator {
  InjectedLocator() {
    sl.reset();
    init();
  }
  ~InjectedLocator() { sl.reset(); }
};
}  // namespace

TEST(ReportRegistrationsTest, ReportDrillDownAndDebtServicesAreSingleInstances) {
  InjectedLocator locator;
  EXPECT_FALSE(sl.isFactory<ReportRemoteDataSource>());
  EXPECT_FALSE(sl.isFactory<ReportRepository>());
  EXPECT_FALSE(sl.isFactory<ReportDetailRemoteDataSource>());
  EXPECT_FALSE(sl.isFactory<ReportDetailRepository>());
  EXPECT_FALSE(sl.isFactory<CustomerDebtRemoteDataSource>());
  EXPECT_FALSE(sl.isFactory<CustomerDebtRepository>());
  // Two lookups must give the same pointer, which a factory registration would not.
  EXPECT_EQ(sl.get<ReportRepository>(), sl.get<ReportRepository>());
  // The cast yields null for any other implementation, so this checks the concrete class behind
  // the interface.
  EXPECT_NE(dynamic_cast<ReportRemoteDataSourceImpl*>(sl.get<ReportRemoteDataSource>()), nullptr);
  EXPECT_NE(dynamic_cast<ReportRepositoryImpl*>(sl.get<ReportRepository>()), nullptr);
  EXPECT_NE(dynamic_cast<ReportDetailRemoteDataSourceImpl*>(sl.get<ReportDetailRemoteDataSource>()), nullptr);
  EXPECT_NE(dynamic_cast<ReportDetailRepositoryImpl*>(sl.get<ReportDetailRepository>()), nullptr);
  EXPECT_NE(dynamic_cast<CustomerDebtRemoteDataSourceImpl*>(sl.get<CustomerDebtRemoteDataSource>()), nullptr);
  EXPECT_NE(dynamic_cast<CustomerDebtRepositoryImpl*>(sl.get<CustomerDebtRepository>()), nullptr);
}
