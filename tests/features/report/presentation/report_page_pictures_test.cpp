/*
 * Drives real report pages against a fake server and grabs each one into a PNG file. One station
 * serves all the pages in turn, so they share its report state. For each page the test shows it,
 * waits for its first load, picks another time range through the combo box, waits again and then
 * saves the picture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <functional>
#include <memory>

#include "core/theme/app_theme.h"
#include "features/report/presentation/pages/debt_report_page.h"
#include "features/report/presentation/pages/marketing_report_page.h"
#include "features/report/presentation/pages/return_product_report_page.h"
#include "features/report/presentation/pages/sale_report_page.h"
#include "features/report/presentation/pages/sepay_report_page.h"
#include "features/report/presentation/pages/shipping_report_page.h"
#include "features/report/presentation/report_test_station.h"
#include "support/demo_reports.h"

// Writes pictures of the six report pages with this month's demo reports in
// docs/screenshots/. Run it by hand under an X server:
//   QT_QPA_PLATFORM=xcb station_tests --gtest_also_run_disabled_tests --gtest_filter='ReportPagePictures.*'

TEST(ReportPagePictures, DISABLED_WritesTheSixReportPages) {
  AppTheme::apply(*qApp);
  ReportTestStation rig;
  DemoReports::serve(rig.station.server);
  ASSERT_TRUE(rig.start());
  rig.station.window->hide();
  // The path is built from the test's source directory, so the working directory doesn't matter.
  // The folder has to exist already, because saving a picture doesn't create it.
  const QDir docs(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/screenshots"));
  ASSERT_TRUE(docs.exists());

  using Make = std::function<ReportPage*(const AppScope&)>;
  const struct {
    const char* file;
    Make make;
  } pages[] = {
      {"report-sale.png", [](const AppScope& s) { return new SaleReportPage(s, nullptr); }},
      {"report-debt.png", [](const AppScope& s) { return new DebtReportPage(s, nullptr); }},
      {"report-marketing.png", [](const AppScope& s) { return new MarketingReportPage(s, nullptr); }},
      {"report-return-products.png",
       [](const AppScope& s) { return new ReturnProductReportPage(s, nullptr); }},
      {"report-sepay.png", [](const AppScope& s) { return new SePayReportPage(s, nullptr); }},
      {"report-shipping.png", [](const AppScope& s) { return new ShippingReportPage(s, nullptr); }},
  };
  for (const auto& entry : pages) {
    SCOPED_TRACE(entry.file);
    // The page has no parent, so this pointer owns it and destroys it at the end of the round,
    // before the station goes.
    std::unique_ptr<ReportPage> page(entry.make(rig.scope()));
    page->setWindowTitle(QStringLiteral("KIMO VURER"));
    page->resize(1400, 900);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    const auto settled = [&] { return rig.report->state().status != BaseStatus::loading; };
    // A state that isn't loading may also mean that no load has begun, so the view is checked too.
    ASSERT_TRUE(waitUntil([&] { return page->view() != ReportPage::View::nothing && settled(); }));
    // This month, for a fuller grid.
    QComboBox* range = page->filter()->timeRangeBox();
    range->setCurrentIndex(2);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand.
    Q_EMIT range->activated(2);
    ASSERT_TRUE(waitUntil(settled));
    ASSERT_EQ(page->view(), ReportPage::View::grid);
    QCoreApplication::processEvents();  // layouts settle before the picture
    EXPECT_TRUE(page->grab().save(docs.filePath(QString::fromLatin1(entry.file)), "PNG"));
  }
}
