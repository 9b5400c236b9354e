/*
 * Runs the report cubit on the real data source, repository and API client against a fake back
 * office, so a load is checked from filter through request to parsed state. The period, the
 * restaurant and, for sale and marketing loads, the endpoint come from the filters held in the
 * state, which is why updateFilters precedes a load. The later tests cover what one load leaves of
 * another's results: rows, statistics, and replies that arrive too late.
 */
#include "features/report/presentation/cubit/report_cubit.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <functional>

#include "core/network/api_client.h"
#include "core/services/export_file_saver.h"
#include "features/report/data/datasources/report_remote_data_source_impl.h"
#include "features/report/data/repositories/report_repository_impl.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/fake_file_save_dialog.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

using Query = QList<QPair<QString, QString>>;

const QString kBase = QStringLiteral("/report/v1/admin/");

const QJsonObject kSaleRow{{"date", "2026-03-02"}, {"total_revenue", 4350000}};
const QJsonObject kDebtRow{
    {"customer_id", "8801"}, {"customer_full_name", "Nguyễn Thị Lan"}, {"debt_end", 450000}};
const QJsonObject kCampaignRow{{"campaign_id", "C12"}, {"campaign_name", "Giảm 10% khung giờ trưa"}};
const QJsonObject kReturnRow{{"product_name", "Phở bò tái"}, {"quantity", 1}, {"reason", "Khách đổi món"}};
const QJsonObject kSePayRow{{"transaction_id", "FT2606"}, {"amount", 185000}};
const QJsonObject kShippingRow{{"shipping_partner", "Ahamove"}, {"tracking_number", "AHM-26030411"}};

// The total is passed as text and need not match the rows: three rows of 450000 add up to 1350000,
// while the table below sends "1,250,000". A check on the total therefore shows that it was read
// from the reply, not summed.
FakeReply debtReply(int rows, const QString& totalDebtEnd) {
  QJsonArray list;
  for (int i = 0; i < rows; ++i) list.append(kDebtRow);
  return FakeReply::ok(QJsonObject{{"report_debt_list", list},
                                   {"report_debt_statistic", QJsonObject{{"total_debt_end", totalDebtEnd}}}});
}

// The app-wide report holder on the real report REST layer and a fake back office.
class ReportCubitTest : public ::testing::Test {
 protected:
  ReportCubitTest()
      : client_(&network_, server_.baseUrl().toString()),
        remote_(&client_),
        repository_(&remote_),
        saver_(&dialog_),
        cubit_(&repository_, &saver_) {}

  // Sets all five filters, with an empty keyword, so nothing is left over from an earlier case.
  // The dates and restaurant 12 match what period() expects in the query.
  void filter(ReportType type) {
    cubit_.updateFilters(type, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 12, QString());
  }

  // Members are built in this order and destroyed in reverse. The client needs the server's URL,
  // and each layer after it takes the address of one built before, so moving a member up can hand
  // out an object that does not exist yet. The cubit comes last and so goes first, while all it
  // points to is still alive.
  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  ReportRemoteDataSourceImpl remote_;
  ReportRepositoryImpl repository_;
  FakeFileSaveDialog dialog_;
  ExportFileSaver saver_;
  ReportCubit cubit_;
};

// The query is a list of pairs, so comparing it checks the order of the parameters as well as
// their values.
Query period(const QString& restaurant = QStringLiteral("12")) {
  return {{"start_date", "2026-03-01"}, {"end_date", "2026-03-31"}, {"restaurant_id", restaurant}};
}

}  // namespace

TEST_F(ReportCubitTest, FiltersReplaceOnlyWhatIsGiven) {
  const ReportState fresh = cubit_.state();
  EXPECT_EQ(fresh.status, BaseStatus::initial);
  EXPECT_EQ(fresh.selectedReportType, ReportType::saleDate);
  EXPECT_EQ(fresh.restaurantId, 0);
  EXPECT_TRUE(fresh.startDate.isEmpty() && fresh.endDate.isEmpty() && fresh.keyword.isEmpty());
  EXPECT_FALSE(fresh.isExporting || fresh.exportSuccess);
  EXPECT_FALSE(fresh.debtStatistics || fresh.marketingStatistics || fresh.returnProductStatistics ||
               fresh.sepayStatistics);

  cubit_.updateFilters(ReportType::flashSale, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-07"), 27,
                       QStringLiteral("trà đá"));
  // A call without arguments must change nothing, and the next one, which passes nullopt for the
  // type and start date, must move only the end date from 2026-03-07 to 2026-03-08.
  cubit_.updateFilters();
  cubit_.updateFilters(std::nullopt, std::nullopt, QStringLiteral("2026-03-08"));
  ReportState expected = fresh;
  expected.selectedReportType = ReportType::flashSale;
  expected.startDate = QStringLiteral("2026-03-01");
  expected.endDate = QStringLiteral("2026-03-08");
  expected.restaurantId = 27;
  expected.keyword = QStringLiteral("trà đá");
  // Comparing whole states also catches a change to a field that no filter should touch, such as
  // the status or the rows.
  EXPECT_EQ(cubit_.state(), expected);

  // An empty string is a given value, unlike nullopt, so this clears the keyword while the other
  // four filters stay.
  cubit_.updateFilters(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QString());
  EXPECT_TRUE(cubit_.state().keyword.isEmpty());
  EXPECT_EQ(cubit_.state().status, BaseStatus::initial);
  EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(ReportCubitTest, CopyWithKeepsWhatIsOmitted) {
  ReportState state;
  state.message = QStringLiteral("cũ");
  state.debtStatistics = report::DebtStatisticsEntity{};
  state.debtStatistics->totalDebtEnd = 900;
  state.exportFilePath = QStringLiteral("/tmp/a.csv");
  // Only the named fields are replaced. The message, the statistic and the export path are left
  // out of the patch and must come through unchanged.
  const ReportState next = state.copyWith({.status = BaseStatus::success, .isExporting = true});
  EXPECT_EQ(next.status, BaseStatus::success);
  EXPECT_TRUE(next.isExporting);
  EXPECT_EQ(next.message, state.message);
  EXPECT_EQ(next.debtStatistics, state.debtStatistics);
  EXPECT_EQ(next.exportFilePath, state.exportFilePath);
  EXPECT_EQ(state.copyWith({}), state);
}

TEST_F(ReportCubitTest, EachLoadAsksForItsFamilyAndFillsIt) {
  // filterType is what the filter holds before the load and typeAfter what the state holds after
  // it. Sale and marketing loads keep the type and choose their endpoint by it, while the debt,
  // SePay and shipping cases start from a foreign type and end on their own.
  struct Case {
    const char* name;
    ReportType filterType;
    std::function<QCoro::Task<bool>(ReportCubit&)> load;
    QString path;
    FakeReply reply;
    std::function<void(const ReportState&)> check;
    ReportType typeAfter;
  };
  const QList<Case> cases{
      {"sale by date", ReportType::saleDate, [](ReportCubit& c) { return c.getSaleReports(); },
       "receipt/getReportReceiptList", FakeReply::ok(QJsonArray{kSaleRow, kSaleRow}),
       [](const ReportState& s) {
         // ASSERT leaves only this lambda when it fails, which protects the index below; the loop
         // over the cases goes on.
         ASSERT_EQ(s.saleReports.size(), 2);
         EXPECT_EQ(s.saleReports[0].totalRevenue, 4350000);
       },
       ReportType::saleDate},
      {"sale by product", ReportType::saleProduct, [](ReportCubit& c) { return c.getSaleReports(); },
       "product/getReportProductRevenueList",
       FakeReply::ok(QJsonObject{{"product_revenue_list", QJsonArray{kSaleRow}}}),
       [](const ReportState& s) { EXPECT_EQ(s.saleReports.size(), 1); }, ReportType::saleProduct},
      {"debts", ReportType::saleDate, [](ReportCubit& c) { return c.getDebtReports(); },
       "debt/getReportDebtList", debtReply(3, "1,250,000"),
       [](const ReportState& s) {
         EXPECT_EQ(s.debtReports.size(), 3);
         ASSERT_TRUE(s.debtStatistics);
         // The reply holds the text "1,250,000", so the grouping commas must be removed before the
         // number is read.
         EXPECT_EQ(s.debtStatistics->totalDebtEnd, 1250000);
       },
       ReportType::customer},
      {"flash sales", ReportType::flashSale, [](ReportCubit& c) { return c.getMarketingReports(); },
       "flash-sale/getReportFlashSale",
       FakeReply::ok(QJsonObject{{"list", QJsonArray{kCampaignRow}},
                                 {"statistic", QJsonObject{{"flash_sale_order_count", 9}}}}),
       [](const ReportState& s) {
         EXPECT_EQ(s.marketingReports.size(), 1);
         ASSERT_TRUE(s.marketingStatistics);
         // Flash sales send this number as flash_sale_order_count and campaigns as
         // applied_order_count; both end up in appliedOrderCount.
         EXPECT_EQ(s.marketingStatistics->appliedOrderCount, 9);
       },
       ReportType::flashSale},
      {"returned products", ReportType::returnProduct,
       [](ReportCubit& c) { return c.getReturnProductReports(); },
       "return-product/getReportReturnProductList",
       FakeReply::ok(QJsonObject{{"product_list", QJsonArray{kReturnRow, kReturnRow}},
                                 {"product_statistic", QJsonObject{{"count", "3"}}}}),
       [](const ReportState& s) {
         EXPECT_EQ(s.returnProductReports.size(), 2);
         ASSERT_TRUE(s.returnProductStatistics);
         // The count arrives as the text "3" here, whereas other statistics send plain numbers.
         EXPECT_EQ(s.returnProductStatistics->count, 3);
       },
       ReportType::returnProduct},
      {"SePay, whatever kind the filter held", ReportType::saleProduct,
       [](ReportCubit& c) { return c.getSePayReports(); }, "sepay/getReportSePayTransaction",
       FakeReply::ok(
           QJsonObject{{"list", QJsonArray{kSePayRow}}, {"statistic", QJsonObject{{"total_count", 1}}}}),
       [](const ReportState& s) {
         EXPECT_EQ(s.sepayReports.size(), 1);
         ASSERT_TRUE(s.sepayStatistics);
         EXPECT_EQ(s.sepayStatistics->totalCount, 1);
       },
       ReportType::sePay},
      {"shipping", ReportType::campaign, [](ReportCubit& c) { return c.getShippingReports(); },
       "shipping/getReportShippingPartnerTransaction", FakeReply::ok(QJsonArray{kShippingRow, kShippingRow}),
       [](const ReportState& s) { EXPECT_EQ(s.shippingReports.size(), 2); }, ReportType::shipping},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server and the cubit are shared by all cases, so old requests must go before this case
    // can expect exactly one.
    server_.clearRequests();
    server_.on("GET", kBase + c.path, c.reply);
    filter(c.filterType);
    QList<BaseStatus> seen;
    // Connected after filter(), so that only changes made by the load are recorded. Exactly two
    // are expected, loading and success, which means that a load switching the report type does so
    // without a state change of its own.
    const auto connection =
        QObject::connect(&cubit_, &CubitBase::stateChanged, [&] { seen.append(cubit_.state().status); });
    EXPECT_TRUE(runTask(c.load(cubit_)));
    // The lambda refers to this iteration's list, which dies at the end of the loop body. If it
    // stayed connected, the next case's state changes would write to a destroyed list.
    QObject::disconnect(connection);
    EXPECT_EQ(seen, (QList<BaseStatus>{BaseStatus::loading, BaseStatus::success}));
    const QList<RecordedRequest> requests = server_.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].path, kBase + c.path);
    // period() has no keyword entry, so an empty keyword must be left out of the query and not
    // sent as an empty parameter.
    EXPECT_EQ(requests[0].query, period());
    c.check(cubit_.state());
    EXPECT_EQ(cubit_.state().selectedReportType, c.typeAfter);
  }
}

TEST_F(ReportCubitTest, TheSaleLoadSendsTheKeyword) {
  server_.on("GET", kBase + "receipt/getReportReceiptList", FakeReply::ok(QJsonArray{}));
  cubit_.updateFilters(ReportType::saleDate, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 12,
                       QStringLiteral("Cà phê & sữa"));
  runTask(cubit_.getSaleReports());
  Query expected = period();
  // The space and the ampersand must be encoded on the way out. A bare & would end the value early
  // and the server would record a different query. The keyword follows the period parameters.
  expected.append({QStringLiteral("keyword"), QStringLiteral("Cà phê & sữa")});
  EXPECT_EQ(server_.lastRequest("GET", kBase + "receipt/getReportReceiptList")->query, expected);
}

TEST_F(ReportCubitTest, DebtAndMarketingLoadsEmptyTheOtherFamilies) {
  server_.on("GET", kBase + "receipt/getReportReceiptList", FakeReply::ok(QJsonArray{kSaleRow}));
  server_.on("GET", kBase + "debt/getReportDebtList", debtReply(2, "700000"));
  server_.on("GET", kBase + "campaign/getReportCampaign",
             FakeReply::ok(QJsonObject{{"list", QJsonArray{kCampaignRow}}}));
  server_.on("GET", kBase + "sepay/getReportSePayTransaction", FakeReply::ok(QJsonArray{kSePayRow}));
  filter(ReportType::saleDate);

  runTask(cubit_.getSePayReports());
  runTask(cubit_.getDebtReports());
  EXPECT_TRUE(cubit_.state().sepayReports.isEmpty());
  // A sale load keeps the debts.
  cubit_.updateFilters(ReportType::saleDate);
  // The debt load left the type at customer, and a sale load picks its endpoint by type, so the
  // filter had to go back to saleDate first.
  runTask(cubit_.getSaleReports());
  EXPECT_EQ(cubit_.state().saleReports.size(), 1);
  EXPECT_EQ(cubit_.state().debtReports.size(), 2);
  ASSERT_TRUE(cubit_.state().debtStatistics);

  // A debt load empties the sales; a marketing load empties the debts.
  runTask(cubit_.getDebtReports());
  EXPECT_TRUE(cubit_.state().saleReports.isEmpty());
  cubit_.updateFilters(ReportType::campaign);
  // This reply carries rows but no statistic, and the type set just above sends the load to the
  // campaign endpoint.
  runTask(cubit_.getMarketingReports());
  EXPECT_TRUE(cubit_.state().debtReports.isEmpty());
  EXPECT_EQ(cubit_.state().marketingReports.size(), 1);
  EXPECT_EQ(cubit_.state().debtStatistics->totalDebtEnd, 700000);  // a statistic stays
}

TEST_F(ReportCubitTest, AFailedLoadKeepsTheRowsOfEarlierLoads) {
  // The first call gets the two rows and the second the error, so the failure meets a state that
  // already holds data.
  server_.onSequence("GET", kBase + "debt/getReportDebtList",
                     {debtReply(2, "700000"), FakeReply::error(500, QStringLiteral("Máy chủ đang bảo trì"))});
  filter(ReportType::customer);
  runTask(cubit_.getDebtReports());
  const ReportState loaded = cubit_.state();

  // The result is true although the request failed: it tells that the load's outcome reached the
  // state, not that it was a success. The failure itself shows in the status and the message.
  EXPECT_TRUE(runTask(cubit_.getDebtReports()));
  EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Máy chủ đang bảo trì"));
  EXPECT_EQ(cubit_.state().debtReports, loaded.debtReports);
  EXPECT_EQ(cubit_.state().debtStatistics, loaded.debtStatistics);
}

TEST_F(ReportCubitTest, AMarketingReplyWithoutStatisticKeepsTheLastOne) {
  server_.onSequence("GET", kBase + "campaign/getReportCampaign",
                     {FakeReply::ok(QJsonObject{{"list", QJsonArray{kCampaignRow}},
                                                {"statistic", QJsonObject{{"applied_order_count", 14}}}}),
                      FakeReply::ok(QJsonObject{{"list", QJsonArray{kCampaignRow, kCampaignRow}}})});
  filter(ReportType::campaign);
  runTask(cubit_.getMarketingReports());
  // The second reply replaces the one row with two but brings no statistic, so the 14 of the first
  // reply remains. Rows and statistic in one state can therefore come from different replies.
  runTask(cubit_.getMarketingReports());
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  EXPECT_EQ(cubit_.state().marketingReports.size(), 2);
  ASSERT_TRUE(cubit_.state().marketingStatistics);
  EXPECT_EQ(cubit_.state().marketingStatistics->appliedOrderCount, 14);
}

TEST_F(ReportCubitTest, AReplyOvertakenByANewerLoadIsDropped) {
  // The first load's reply comes late; the second one's at once.
  server_.on("GET", kBase + "product/getReportProductRevenueList",
             FakeReply::ok(QJsonObject{{"product_revenue_list", QJsonArray{kSaleRow, kSaleRow, kSaleRow}}})
                 .after(1500));
  // Made to fail late on purpose: if it were not dropped, it would turn the newer success into a
  // failure with this message.
  server_.on("GET", kBase + "debt/getReportDebtList",
             FakeReply::error(500, QStringLiteral("late failure")).after(1500));
  server_.on("GET", kBase + "receipt/getReportReceiptList", FakeReply::ok(QJsonArray{kSaleRow}));

  filter(ReportType::saleProduct);
  // QCoro tasks start running when they are called, so both loads are under way here without being
  // awaited. They are kept in variables so that their results can be collected after the newer
  // load.
  QCoro::Task<bool> slowSale = cubit_.getSaleReports();
  QCoro::Task<bool> slowDebt = cubit_.getDebtReports();
  // Both slow requests must have reached the server before the filter changes, so that they really
  // are older loads still waiting for their replies.
  ASSERT_TRUE(waitUntil([&] { return server_.requests().size() == 2; }));
  filter(ReportType::saleDate);
  EXPECT_TRUE(runTask(cubit_.getSaleReports()));
  const ReportState newest = cubit_.state();
  EXPECT_EQ(newest.status, BaseStatus::success);
  EXPECT_EQ(newest.saleReports.size(), 1);

  // False marks an overtaken load. The debt load is dropped as well, though the newer one is a
  // sale load, so being newest counts across report families and not within each one.
  EXPECT_FALSE(runTask(std::move(slowSale)));
  EXPECT_FALSE(runTask(std::move(slowDebt)));
  // With both late replies in, the whole state must equal the snapshot: one sale row instead of
  // three, and no trace of the late failure.
  EXPECT_EQ(cubit_.state(), newest);
}
