/*
 * Sends report loads and exports through the repository, data source and API client to a fake back
 * office and checks both directions. One group of tests records the requests and compares path and
 * query. Another answers with replies of many shapes and checks which give rows, which give
 * nothing and which fail. The rest cover the export body, its log lines and the messages of server
 * and connection errors. Tests set the reply with answerAll() before they load, and a later call
 * replaces the earlier reply.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <functional>

#include "core/errors/exceptions.h"
#include "core/network/api_client.h"
#include "features/report/data/datasources/report_remote_data_source_impl.h"
#include "features/report/data/models/export_file_reply.h"
#include "features/report/data/repositories/report_repository_impl.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/log_scope.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

using Query = QList<QPair<QString, QString>>;

// The case tables list paths relative to this prefix, and answerAll() puts a wildcard behind it.
const QString kBase = QStringLiteral("/report/v1/admin/");

// The real report REST layer against a fake back office.
class ReportRestTest : public ::testing::Test {
 protected:
  // The client takes its address from server_, so server_ and network_ must be declared first; the
  // data source and the repository then each hold a pointer to the one before.
  ReportRestTest()
      : client_(&network_, server_.baseUrl().toString()), remote_(&client_), repository_(&remote_) {}

  // Answers every report path with the same reply.
  void answerAll(const FakeReply& reply) { server_.on("GET", kBase + "*", reply); }

  // Expects one request since the last clearRequests(). With none recorded, value(0) gives a
  // default request, so the test fails on its comparisons and doesn't read past the list.
  RecordedRequest onlyRequest() {
    const QList<RecordedRequest> requests = server_.requests();
    EXPECT_EQ(requests.size(), 1);
    return requests.value(0);
  }

  // The counterpart of valueOf() for loads that must fail: it returns the message and also checks
  // that the failure is of the server kind. A load that succeeds is recorded as a test failure and
  // gives an empty text, so callers that only want some message check that it isn't empty.
  template <typename T>
  QString failureOf(QCoro::Task<Result<T>> call) {
    const Result<T> result = runTask(std::move(call));
    if (!result.isFailure()) {
      ADD_FAILURE() << "the call succeeded";
      return {};
    }
    EXPECT_TRUE(result.failure().isServer());
    return result.failure().message();
  }

  // On an unexpected failure the message is recorded and a default T is returned, so the test goes
  // on with an empty value.
  template <typename T>
  T valueOf(QCoro::Task<Result<T>> call) {
    Result<T> result = runTask(std::move(call));
    if (result.isFailure()) {
      ADD_FAILURE() << "failed: " << result.failure().message().toStdString();
      return T{};
    }
    return result.takeValue();
  }

  // Destroyed in reverse order, so the repository and the client are gone before the network
  // manager and the server they use.
  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  ReportRemoteDataSourceImpl remote_;
  ReportRepositoryImpl repository_;
};

// Builds the expected pairs in the order they must be sent. Values are plain text, so the cases
// can also use "a" and "b" as dates.
Query period(const QString& start, const QString& end, const QString& restaurant) {
  return {{"start_date", start}, {"end_date", end}, {"restaurant_id", restaurant}};
}

}  // namespace

// Each case pairs a repository call with the path and query it must send. The rows that come back
// are of no interest here.
TEST_F(ReportRestTest, EveryLoadSendsItsPathAndQueryInOrder) {
  struct Case {
    const char* name;
    std::function<void(ReportRepository&)> load;
    QString path;
    Query query;
  };
  // Contains the characters that have a meaning in a query string, so it arrives intact only if &,
  // +, = and % are encoded on the way out.
  const QString keyword = QStringLiteral("Phở bò & trà+đá =50%");
  // The keyword goes last. The cases with an empty keyword expect no keyword pair at all, not an
  // empty one.
  Query withKeyword = period("2026-03-01", "2026-03-31", "12");
  withKeyword.append({"keyword", keyword});
  // Three cases ask for a kind the call doesn't serve, and each falls back to one path: sales to
  // the receipt list, marketing to campaigns, returns to the returns while billing. Empty dates
  // and restaurant 0 are still sent as they are.
  const QList<Case> cases{
      {"sale by date",
       [](auto& r) { runTask(r.getSaleReports("2026-03-01", "2026-03-31", 12, "", ReportType::saleDate)); },
       "receipt/getReportReceiptList", period("2026-03-01", "2026-03-31", "12")},
      {"sale by product with a keyword",
       [&](auto& r) {
         runTask(r.getSaleReports("2026-03-01", "2026-03-31", 12, keyword, ReportType::saleProduct));
       },
       "product/getReportProductRevenueList", withKeyword},
      {"sale by product set",
       [](auto& r) {
         runTask(r.getSaleReports("2026-03-01", "2026-03-31", 12, "", ReportType::saleProductSet));
       },
       "product-set/getReportProductSetRevenueList", period("2026-03-01", "2026-03-31", "12")},
      {"order deposits",
       [](auto& r) {
         runTask(r.getSaleReports("2026-03-05", "2026-03-05", 27, "", ReportType::saleOrderDeposit));
       },
       "order-deposit/getReportOrderDepositList", period("2026-03-05", "2026-03-05", "27")},
      {"a sale load of another kind",
       [](auto& r) { runTask(r.getSaleReports("", "", 0, "", ReportType::shipping)); },
       "receipt/getReportReceiptList", period("", "", "0")},
      {"debts", [](auto& r) { runTask(r.getDebtReports("2026-03-01", "2026-03-31", 12)); },
       "debt/getReportDebtList", period("2026-03-01", "2026-03-31", "12")},
      {"campaigns",
       [](auto& r) { runTask(r.getMarketingReports("2026-03-01", "2026-03-31", 12, ReportType::campaign)); },
       "campaign/getReportCampaign", period("2026-03-01", "2026-03-31", "12")},
      {"flash sales",
       [](auto& r) { runTask(r.getMarketingReports("2026-03-01", "2026-03-31", 12, ReportType::flashSale)); },
       "flash-sale/getReportFlashSale", period("2026-03-01", "2026-03-31", "12")},
      {"a marketing load of another kind",
       [](auto& r) { runTask(r.getMarketingReports("a", "b", 1, ReportType::saleDate)); },
       "campaign/getReportCampaign", period("a", "b", "1")},
      {"returns while billing",
       [](auto& r) { runTask(r.getReturnProductReports("2026-03-01", "2026-03-31", 12, ReportType::ptt)); },
       "return-product/getReportReturnProductWhileBilling", period("2026-03-01", "2026-03-31", "12")},
      {"returns after payment",
       [](auto& r) {
         runTask(r.getReturnProductReports("2026-03-01", "2026-03-31", 12, ReportType::returnProduct));
       },
       "return-product/getReportReturnProductList", period("2026-03-01", "2026-03-31", "12")},
      {"cancelled dishes",
       [](auto& r) {
         runTask(r.getReturnProductReports("2026-03-01", "2026-03-31", 12, ReportType::cancelProduct));
       },
       "cancel-product/getReportCancelProductList", period("2026-03-01", "2026-03-31", "12")},
      {"a return load of another kind",
       [](auto& r) { runTask(r.getReturnProductReports("a", "b", 1, ReportType::sePay)); },
       "return-product/getReportReturnProductWhileBilling", period("a", "b", "1")},
      {"SePay", [](auto& r) { runTask(r.getSePayReports("2026-03-01", "2026-03-31", 12)); },
       "sepay/getReportSePayTransaction", period("2026-03-01", "2026-03-31", "12")},
      {"shipping", [](auto& r) { runTask(r.getShippingReports("2026-03-01", "2026-03-31", 12)); },
       "shipping/getReportShippingPartnerTransaction", period("2026-03-01", "2026-03-31", "12")},
  };
  // Null data makes some of these loads fail, the product list for one, but the request has been
  // recorded by then and the results are dropped.
  answerAll(FakeReply::ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, onlyRequest() would also count the requests of the cases before.
    server_.clearRequests();
    c.load(repository_);
    const RecordedRequest request = onlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, kBase + c.path);
    // Compares lists of pairs, so the order of the parameters counts as well as their values.
    EXPECT_EQ(request.query, c.query);
    EXPECT_TRUE(request.body.isEmpty());
  }
}

TEST_F(ReportRestTest, ExportsGoToTheirPathWithThePostfixFirst) {
  // Several kinds share a path: billing returns, SePay and shipping use the receipt export, and
  // cancelled dishes use the one for returned products. The load of cancelled dishes has a path of
  // its own.
  const QList<QPair<ReportType, QString>> cases{
      {ReportType::saleDate, "receipt/exportReportReceipt"},
      {ReportType::saleProduct, "product/exportReportProductRevenueList"},
      {ReportType::saleProductSet, "product-set/exportReportProductSetRevenue"},
      {ReportType::saleOrderDeposit, "order-deposit/exportReportOrderDeposit"},
      {ReportType::customer, "debt/exportReportDebtList"},
      {ReportType::campaign, "campaign/exportReportCampaign"},
      {ReportType::flashSale, "flash-sale/exportReportFlashSale"},
      {ReportType::ptt, "receipt/exportReportReceipt"},
      {ReportType::returnProduct, "return-product/exportReportReturnProductList"},
      {ReportType::cancelProduct, "return-product/exportReportReturnProductList"},
      {ReportType::sePay, "receipt/exportReportReceipt"},
      {ReportType::shipping, "receipt/exportReportReceipt"},
  };
  // An export reply is the bare text without a JSON envelope, and it must come back from the
  // repository unchanged.
  answerAll(FakeReply::withRaw(200, "bmfgeSx0aGFuaA=="));
  const ReportQuery query{{"start_date", "2026-03-01"},
                          {"end_date", "2026-03-31"},
                          {"restaurant_id", "12"},
                          {"keyword", "Cà phê sữa"}};
  for (const auto& [type, path] : cases) {
    SCOPED_TRACE(reportTypeValue(type).toStdString());
    // With 12 kinds and 2 formats this makes 24 exports, each checked by itself.
    for (const ExportFormat format : {ExportFormat::excel, ExportFormat::csv}) {
      server_.clearRequests();
      EXPECT_EQ(valueOf(repository_.exportReport(format, query, type)), "bmfgeSx0aGFuaA==");
      const RecordedRequest request = onlyRequest();
      EXPECT_EQ(request.path, kBase + path);
      // The format travels as a number, 1 for Excel and 2 for CSV, and goes ahead of the caller's
      // pairs, which follow in their own order.
      Query expected{{"postfix", format == ExportFormat::excel ? "1" : "2"}};
      expected.append(query);
      EXPECT_EQ(request.query, expected);
    }
  }
}

// How strict the reading is depends on the sale kind, so the same fault can give an empty list for
// one kind and a failure for another.
TEST_F(ReportRestTest, SaleRepliesByShape) {
  const QJsonObject row{{"date", "2026-03-02"}, {"total_revenue", 4350000}};
  struct Case {
    const char* name;
    ReportType type;
    FakeReply reply;
    int rows;  // -1: the load fails
  };
  // By date, anything that isn't a list gives no rows and odd entries are skipped, so row, 7, row
  // gives 2; only a body that is itself a list fails. Product kinds need an object as data and
  // refuse a number among the rows. Deposits also need an object but skip odd entries, so row,
  // "x", row gives 2, while an order with badly shaped tables fails the whole load.
  const QList<Case> cases{
      {"by date: a list skips what is not an object", ReportType::saleDate,
       FakeReply::ok(QJsonArray{row, 7, row}), 2},
      {"by date: no data", ReportType::saleDate, FakeReply::withJson(200, QJsonObject{}), 0},
      {"by date: null data", ReportType::saleDate, FakeReply::ok(), 0},
      {"by date: an object", ReportType::saleDate, FakeReply::ok(QJsonObject{{"list", QJsonArray{row}}}), 0},
      {"by date: a number", ReportType::saleDate, FakeReply::ok(5), 0},
      {"by date: a body that is a list", ReportType::saleDate, FakeReply::withJson(200, QJsonArray{row}), -1},
      {"by product: rows", ReportType::saleProduct,
       FakeReply::ok(QJsonObject{{"product_revenue_list", QJsonArray{row, row}},
                                 {"product_revenue_statistic", QJsonObject{{"quantity", 12}}}}),
       2},
      {"by product: missing list", ReportType::saleProduct, FakeReply::ok(QJsonObject{}), 0},
      {"by product: null data", ReportType::saleProduct, FakeReply::ok(), -1},
      {"by product: data a list", ReportType::saleProduct, FakeReply::ok(QJsonArray{row}), -1},
      {"by product: a number among the rows", ReportType::saleProduct,
       FakeReply::ok(QJsonObject{{"product_revenue_list", QJsonArray{row, 3}}}), -1},
      {"by product: list not a list", ReportType::saleProduct,
       FakeReply::ok(QJsonObject{{"product_revenue_list", "x"}}), -1},
      {"by product set: statistic a number", ReportType::saleProductSet,
       FakeReply::ok(
           QJsonObject{{"product_revenue_list", QJsonArray{row}}, {"product_revenue_statistic", 4}}),
       -1},
      {"deposits: rows", ReportType::saleOrderDeposit,
       FakeReply::ok(QJsonObject{{"order_deposit_list", QJsonArray{row, "x", row}}}), 2},
      {"deposits: missing list", ReportType::saleOrderDeposit, FakeReply::ok(QJsonObject{}), 0},
      {"deposits: null data", ReportType::saleOrderDeposit, FakeReply::ok(), -1},
      {"deposits: an order whose tables are an object", ReportType::saleOrderDeposit,
       FakeReply::ok(
           QJsonObject{{"order_deposit_list",
                        QJsonArray{QJsonObject{{"order", QJsonObject{{"tables", QJsonObject{}}}}}}}}),
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the reply of the case before; the path stays covered by the same wildcard.
    answerAll(c.reply);
    const auto result = runTask(repository_.getSaleReports("2026-03-01", "2026-03-31", 12, "", c.type));
    if (c.rows < 0) {
      EXPECT_TRUE(result.isFailure());
    } else {
      // The streamed message is evaluated only when the assertion fails, so failure() is not asked
      // of a successful result.
      ASSERT_TRUE(result.isSuccess()) << result.failure().message().toStdString();
      EXPECT_EQ(result.value().size(), c.rows);
    }
  }
}

TEST_F(ReportRestTest, DebtRepliesGiveZeroTotalsWhenTheyHaveNone) {
  const QJsonObject row{
      {"customer_id", "8801"}, {"customer_full_name", "Nguyễn Thị Lan"}, {"debt_end", 450000}};
  // A body without a data key is a success with no rows and totals of zero, not a failure.
  answerAll(FakeReply::withJson(200, QJsonObject{}));
  report::DebtReports none = valueOf(repository_.getDebtReports("2026-03-01", "2026-03-31", 12));
  EXPECT_TRUE(none.rows.isEmpty());
  EXPECT_EQ(none.statistics, report::DebtStatisticsEntity());

  answerAll(FakeReply::ok(QJsonObject{{"report_debt_list", QJsonArray{row, row}}}));
  const report::DebtReports rows = valueOf(repository_.getDebtReports("2026-03-01", "2026-03-31", 12));
  ASSERT_EQ(rows.rows.size(), 2);
  EXPECT_EQ(rows.rows[0].customerFullName, "Nguyễn Thị Lan");
  // The rows carry a closing debt of 450000 each, but the totals aren't summed from them: without
  // a statistic they stay zero.
  EXPECT_EQ(rows.statistics, report::DebtStatisticsEntity());

  answerAll(
      FakeReply::ok(QJsonObject{{"report_debt_list", QJsonArray{row}},
                                {"report_debt_statistic", QJsonObject{{"total_debt_end", "1,250,000"}}}}));
  // The statistic's text amount is read with its commas dropped.
  EXPECT_EQ(valueOf(repository_.getDebtReports("a", "b", 1)).statistics.totalDebtEnd, 1250000);

  // Three shapes that fail the load: a number among the rows, a statistic that is a number, and a
  // bare list where an object is expected.
  for (const QJsonValue& data :
       {QJsonValue(QJsonObject{{"report_debt_list", QJsonArray{row, 5}}}),
        QJsonValue(QJsonObject{{"report_debt_statistic", 1}}), QJsonValue(QJsonArray{row})}) {
    answerAll(FakeReply::ok(data));
    EXPECT_FALSE(failureOf(repository_.getDebtReports("a", "b", 1)).isEmpty());
  }
}

TEST_F(ReportRestTest, MarketingStatisticKeysFollowTheRequestedKind) {
  // Carries the keys of both kinds with different numbers, so a value taken from the wrong set
  // shows up below.
  const QJsonObject statistic{{"applied_order_count", 14},
                              {"applied_order_amount", 5200000},
                              {"flash_sale_order_count", 9},
                              {"flash_sale_discount_order_amount", 3100000},
                              {"discount_amount", 620000}};
  const QJsonArray rows{QJsonObject{{"campaign_id", "C12"}, {"campaign_name", "Giảm 10% khung giờ trưa"}},
                        QJsonObject{{"flash_sale_id", "F3"}, {"flash_sale_name", "Flash sale cuối tuần"}}};
  answerAll(FakeReply::ok(QJsonObject{{"list", rows}, {"statistic", statistic}}));

  const report::MarketingReports campaign =
      valueOf(repository_.getMarketingReports("a", "b", 12, ReportType::campaign));
  // Order count, discount and order amount from the applied_order keys. The discount has a single
  // key for both kinds.
  EXPECT_EQ(campaign.statistics, (report::MarketingStatisticsEntity{14, 620000, 5200000}));
  ASSERT_EQ(campaign.rows.size(), 2);
  // Each row picks its own shape whatever the kind asked for.
  EXPECT_EQ(campaign.rows[0].flashSaleId, std::nullopt);
  EXPECT_EQ(campaign.rows[1].flashSaleId, "F3");

  const report::MarketingReports flash =
      valueOf(repository_.getMarketingReports("a", "b", 12, ReportType::flashSale));
  // The same reply asked for as flash sales: 9 and 3100000 now come from the flash_sale keys, and
  // the discount stays 620000.
  EXPECT_EQ(flash.statistics, (report::MarketingStatisticsEntity{9, 620000, 3100000}));

  answerAll(FakeReply::ok(QJsonObject{{"list", rows}}));
  const report::MarketingReports bare =
      valueOf(repository_.getMarketingReports("a", "b", 12, ReportType::campaign));
  EXPECT_EQ(bare.rows.size(), 2);
  // Missing statistics are none here, while the debt report gives totals of zero.
  EXPECT_EQ(bare.statistics, std::nullopt);

  // Null data is an empty report and not an error, unlike the product list of the sale reports.
  answerAll(FakeReply::ok());
  EXPECT_TRUE(valueOf(repository_.getMarketingReports("a", "b", 12, ReportType::campaign)).rows.isEmpty());

  // Any of these fails the whole load: a row that is a number, a statistic that is a text, and
  // data that is a number.
  for (const QJsonValue& data : {QJsonValue(QJsonObject{{"list", QJsonArray{1}}}),
                                 QJsonValue(QJsonObject{{"statistic", "x"}}), QJsonValue(7)}) {
    answerAll(FakeReply::ok(data));
    EXPECT_FALSE(failureOf(repository_.getMarketingReports("a", "b", 12, ReportType::flashSale)).isEmpty());
  }
}

// No shape in this table makes the load fail: what can't be used is left out, and the rest is
// still returned.
TEST_F(ReportRestTest, ReturnedProductRepliesAreReadTolerantly) {
  const QJsonObject row{{"product_name", "Phở bò tái"}, {"quantity", 1}, {"reason", "Khách đổi món"}};
  struct Case {
    const char* name;
    QJsonValue data;
    int rows;
    std::optional<report::ReturnProductStatisticsEntity> statistic;
  };
  // Data may be an object with a product_list or the list itself. In the bare list the 4 is
  // skipped, so four entries give 3 rows. A statistic without content or of the wrong type counts
  // as none, while one with only a count keeps that count and leaves its other totals at none.
  const QList<Case> cases{
      {"an object",
       QJsonObject{{"product_list", QJsonArray{row, row}},
                   {"product_statistic", QJsonObject{{"count", "3"}}}},
       2, report::ReturnProductStatisticsEntity{std::nullopt, std::nullopt, std::nullopt, 3}},
      {"a bare list", QJsonArray{row, 4, row, row}, 3, std::nullopt},
      {"null", QJsonValue(), 0, std::nullopt},
      {"a text", "x", 0, std::nullopt},
      {"an empty statistic",
       QJsonObject{{"product_list", QJsonArray{row}}, {"product_statistic", QJsonObject{}}}, 1, std::nullopt},
      {"a statistic that is no object", QJsonObject{{"product_statistic", 9}}, 0, std::nullopt},
      {"rows that are no list", QJsonObject{{"product_list", "x"}}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answerAll(FakeReply::ok(c.data));
    const report::ReturnProductReports reports =
        valueOf(repository_.getReturnProductReports("a", "b", 12, ReportType::returnProduct));
    EXPECT_EQ(reports.rows.size(), c.rows);
    EXPECT_EQ(reports.statistics, c.statistic);
  }
}

// The rows can stand under several names, and the first one that isn't null decides.
TEST_F(ReportRestTest, SePayRowsComeFromTheFirstListPresent) {
  const QJsonObject row{{"transaction_id", "FT2606"}, {"amount", 185000}};
  struct Case {
    const char* name;
    QJsonValue data;
    int rows;
    bool statistic;
  };
  // A null under "list" counts as missing, so transaction_list is used. The number 3 under "list"
  // counts as present, so the later list is not looked at and there are no rows.
  const QList<Case> cases{
      {"list", QJsonObject{{"list", QJsonArray{row}}, {"statistic", QJsonObject{{"total_count", 1}}}}, 1,
       true},
      {"sepay_list without list", QJsonObject{{"sepay_list", QJsonArray{row, row}}}, 2, false},
      {"null list falls through", QJsonObject{{"list", QJsonValue()}, {"transaction_list", QJsonArray{row}}},
       1, false},
      {"a list that is a number hides the later ones",
       QJsonObject{{"list", 3}, {"transaction_list", QJsonArray{row}}}, 0, false},
      {"a bare list", QJsonArray{row, row, row}, 3, false},
      {"null", QJsonValue(), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answerAll(FakeReply::ok(c.data));
    const report::SePayReports reports = valueOf(repository_.getSePayReports("a", "b", 12));
    EXPECT_EQ(reports.rows.size(), c.rows);
    // Only the presence of the statistic is compared; its numbers are read in the model tests.
    EXPECT_EQ(reports.statistics.has_value(), c.statistic);
  }
}

// Null data still gives an empty result, but otherwise the shape is strict.
TEST_F(ReportRestTest, ShippingRowsMustBeAListOfObjects) {
  const QJsonObject row{{"shipping_partner", "Ahamove"}, {"tracking_number", "AHM-26030411"}};
  answerAll(FakeReply::ok(QJsonArray{row, row}));
  EXPECT_EQ(valueOf(repository_.getShippingReports("a", "b", 12)).size(), 2);
  answerAll(FakeReply::ok());
  EXPECT_TRUE(valueOf(repository_.getShippingReports("a", "b", 12)).isEmpty());
  // Unlike the returned products, a text among the rows fails the load and isn't skipped, and an
  // object fails even when it holds a list.
  for (const QJsonValue& data :
       {QJsonValue(QJsonArray{row, "x"}), QJsonValue(QJsonObject{{"list", QJsonArray{}}})}) {
    answerAll(FakeReply::ok(data));
    EXPECT_FALSE(failureOf(repository_.getShippingReports("a", "b", 12)).isEmpty());
  }
}

TEST_F(ReportRestTest, AnExportIsTheWholeBodyAndMustBeBase64OfAFile) {
  struct Case {
    const char* name;
    FakeReply reply;
    QString failure;  // empty: the body comes back
  };
  // Line breaks within or after the Base64 text are allowed. An empty body and one of blanks alone
  // share a message, while a JSON reply, object or list, is refused as not being text.
  const QList<Case> cases{
      {"text", FakeReply::withRaw(200, "U1RULE5nw6B5DQo="), {}},
      {"text in lines", FakeReply::withRaw(200, "U1RULE5n\r\nw6B5DQo=\n"), {}},
      {"an empty body", FakeReply::empty(200), ExportFileReply::emptyMessage},
      {"blank text", FakeReply::withRaw(200, "  \n"), ExportFileReply::emptyMessage},
      {"not Base64", FakeReply::withRaw(200, "<html>502 Bad Gateway</html>"),
       ExportFileReply::notBase64Message},
      {"a JSON object", FakeReply::ok("U1RU"), ExportFileReply::notTextMessage},
      {"a JSON list", FakeReply::withJson(200, QJsonArray{"U1RU"}), ExportFileReply::notTextMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answerAll(c.reply);
    // The export is asked for with no query pairs, so only the reply decides the outcome.
    const Result<QString> result =
        runTask(repository_.exportReport(ExportFormat::csv, {}, ReportType::saleDate));
    if (c.failure.isEmpty()) {
      ASSERT_TRUE(result.isSuccess()) << result.failure().message().toStdString();
      // Compared with the raw body itself, so the line breaks of the second case must still be
      // there. Both successful cases are built with withRaw, so raw is set when it is
      // dereferenced.
      EXPECT_EQ(result.value(), QString::fromLatin1(*c.reply.raw));
    } else {
      ASSERT_TRUE(result.isFailure());
      EXPECT_EQ(result.failure().message(), c.failure);
    }
  }
}

TEST_F(ReportRestTest, AnExportLogsWhatCameBack) {
  // Must exist before the export, so that the lines written during the call are caught.
  LogScope log;
  // Four characters repeated 60 times make 240, more than the 200 the log shows, so the full
  // length and the shortened text can be told apart.
  const QByteArray body = QByteArray("QUJD").repeated(60);  // 240 characters
  answerAll(FakeReply::withRaw(200, body));
  EXPECT_TRUE(runTask(repository_.exportReport(ExportFormat::excel, {}, ReportType::customer)).isSuccess());
  EXPECT_TRUE(log.has("ReportDataSource: Response type: text"));
  EXPECT_TRUE(log.has("ReportDataSource: Response data length: 240"));
  EXPECT_TRUE(
      log.has("ReportDataSource: Response data (first 200 chars): " + QString::fromLatin1(body.left(200))));
}

// The server's own message reaches the user unchanged, for loads and for exports alike.
TEST_F(ReportRestTest, ServerAndTransportErrorsKeepTheirMessage) {
  answerAll(FakeReply::error(422, QStringLiteral("Khoảng thời gian không hợp lệ")));
  EXPECT_EQ(failureOf(repository_.getSaleReports("b", "a", 12, "", ReportType::saleDate)),
            "Khoảng thời gian không hợp lệ");
  EXPECT_EQ(failureOf(repository_.exportReport(ExportFormat::excel, {}, ReportType::sePay)),
            "Khoảng thời gian không hợp lệ");
  // A message of blanks alone counts as no message, so the client's fallback text takes its place.
  answerAll(FakeReply::error(500, QStringLiteral("   ")));
  EXPECT_EQ(failureOf(repository_.getShippingReports("a", "b", 12)), ApiClient::fallbackMessage());

  // The data source lets only ServerExceptions out, a reading error among them.
  answerAll(FakeReply::ok(QJsonObject{{"report_debt_list", "x"}}));
  // Calls the data source directly, because the repository would turn the exception into a failed
  // Result. An exception of another type isn't caught here and fails the test.
  try {
    runTask(remote_.getDebtReports("a", "b", 12));
    // Reached only when nothing was thrown; without it a load that succeeds would pass unnoticed.
    ADD_FAILURE() << "the load succeeded";
  } catch (const ServerException& e) {
    // The message names the key that couldn't be read, so a badly shaped reply can be traced.
    EXPECT_TRUE(e.message().contains("report_debt_list")) << e.message().toStdString();
  }
}

// Builds its own chain instead of using the fixture, since no server may be listening. The locals
// follow the fixture's order, each object after the one it points to.
TEST(ReportRestOfflineTest, ARefusedConnectionGivesTheFallbackMessage) {
  TestPrefs prefs;
  RecordingCrashReporter reports;
  QNetworkAccessManager network;
  // A local port that nothing listens on, so the connection is refused at once and the test needs
  // no timeout.
  ApiClient client(&network, QStringLiteral("http://127.0.0.1:%1").arg(FakeBackOffice::unusedPort()));
  ReportRemoteDataSourceImpl remote(&client);
  ReportRepositoryImpl repository(&remote);
  const Result<report::SePayReports> result = runTask(repository.getSePayReports("a", "b", 12));
  ASSERT_TRUE(result.isFailure());
  // With no reply there is no server message to show, so the user gets the same text as for a
  // blank one.
  EXPECT_EQ(result.failure().message(), ApiClient::fallbackMessage());
}
