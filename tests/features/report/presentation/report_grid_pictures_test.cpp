/*
 * Loads a month of sales and debts through the real REST layer from a local fake server and
 * renders each result in a report table. The test fetches and unpacks the rows, then passes them
 * to save, which builds a window around the table and stores its image as a PNG.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QNetworkAccessManager>
#include <QTest>
#include <QVBoxLayout>

#include "core/network/api_client.h"
#include "core/theme/app_theme.h"
#include "features/report/data/datasources/report_remote_data_source_impl.h"
#include "features/report/data/repositories/report_repository_impl.h"
#include "features/report/presentation/widgets/report_grid_table.h"
#include "support/async_test.h"
#include "support/demo_reports.h"
#include "support/fake_back_office.h"
#include "support/test_prefs.h"

// Writes pictures of the sales-by-date and debt grids with the demo back
// office's rows in docs/screenshots/. Run it by hand under an X server:
//   QT_QPA_PLATFORM=xcb station_tests --gtest_also_run_disabled_tests --gtest_filter='ReportGridPictures.*'

namespace {

// The inputs are taken by value and moved into the table, so the caller's rows are not copied
// again. A failed ASSERT leaves this function alone, and the test still goes on to the next
// picture.
void save(report::ReportGridInputs inputs, const QString& name) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("KIMO VURER"));
  window.setAutoFillBackground(true);
  QPalette colours = window.palette();
  colours.setColor(QPalette::Window, Qt::white);
  window.setPalette(colours);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 16, 0, 0);
  // The window becomes the table's parent and deletes it together with the layout when it goes out
  // of scope.
  layout->addWidget(new report::ReportTable(std::move(inputs), {}, &window));
  window.resize(1360, 760);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The source folder is fixed at compile time, so the pictures land in the same place from any
  // working directory. The folder must already exist, because saving an image does not create it.
  const QDir docs(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/screenshots"));
  ASSERT_TRUE(docs.exists());
  EXPECT_TRUE(window.grab().save(docs.filePath(name), "PNG")) << name.toStdString();
}

}  // namespace

// The DISABLED_ prefix keeps GoogleTest from running this with the normal suite, where it would
// overwrite the pictures.
TEST(ReportGridPictures, DISABLED_WritesTheSaleByDateAndDebtGrids) {
  AppTheme::apply(*qApp);
  TestPrefs prefs;
  FakeBackOffice server;
  DemoReports::serve(server);
  QNetworkAccessManager network;
  ApiClient client(&network, server.baseUrl().toString());
  ReportRemoteDataSourceImpl source(&client);
  ReportRepositoryImpl reports(&source);
  // Both dates follow the machine's clock, so pictures taken on different days show different
  // dates.
  const QString from = QDate::currentDate().addDays(-30).toString(Qt::ISODate);
  const QString to = QDate::currentDate().toString(Qt::ISODate);

  auto days = runTask(reports.getSaleReports(from, to, 12, QString(), ReportType::saleDate));
  ASSERT_FALSE(days.isFailure());
  save({.reportType = ReportType::saleDate,
        .data = days.takeValue(),
        .restaurantId = 12,
        .startDate = from,
        .endDate = to},
       QStringLiteral("report-grid-sale-date.png"));

  auto debts = runTask(reports.getDebtReports(from, to, 12));
  ASSERT_FALSE(debts.isFailure());
  // Kept in a variable because the grid needs two parts of the one result, the rows and the
  // statistics.
  report::DebtReports debt = debts.takeValue();
  save({.reportType = ReportType::customer,
        .data = debt.rows,
        .statistics = debt.statistics,
        .restaurantId = 12,
        .startDate = from,
        .endDate = to},
       QStringLiteral("report-grid-debt.png"));
}
