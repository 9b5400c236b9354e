/*
 * Runs the report detail repository over its real remote data source and API client against a fake
 * back office. A test sets the server's answer, runs a repository call to its end and then looks
 * at the request the server recorded or at the value or failure message that came back. This
 * covers the path and ordered query of the loads and exports, the reply shapes that count as empty
 * or partial, and those that must fail. The fixture holds the whole chain, so a new one is built
 * for each test.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <functional>

#include "core/network/api_client.h"
#include "features/report/data/models/export_file_reply.h"
#include "features/report_detail/data/datasources/report_detail_remote_data_source_impl.h"
#include "features/report_detail/data/repositories/report_detail_repository_impl.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

using Query = QList<QPair<QString, QString>>;
using namespace report_detail;

// Paths in the cases are written relative to this prefix, and answerAll puts a wildcard behind it.
const QString kBase = QStringLiteral("/report/v1/admin/");

class ReportDetailRestTest : public ::testing::Test {
 protected:
  // The chain is wired by address: the client uses the network manager and the server's URL, the
  // data source uses the client, and the repository uses the data source.
  ReportDetailRestTest()
      : client_(&network_, server_.baseUrl().toString()), remote_(&client_), repository_(&remote_) {}

  // The wildcard makes one reply serve all report paths, so a wrong path still gets an answer and
  // shows up in the comparison of the recorded request instead. Calling it again replaces the
  // reply, which the loops over several replies rely on.
  void answerAll(const FakeReply& reply) { server_.on("GET", kBase + "*", reply); }

  // A wrong count is recorded without ending the test. value(0) then gives a default request when
  // nothing was sent, where indexing an empty list would be invalid.
  RecordedRequest onlyRequest() {
    const QList<RecordedRequest> requests = server_.requests();
    EXPECT_EQ(requests.size(), 1);
    return requests.value(0);
  }

  // Runs the call to its end and unwraps the value. A failure is recorded with its message and a
  // default T is returned, so T must be default constructible and the test carries on with an
  // empty value.
  template <typename T>
  T valueOf(QCoro::Task<Result<T>> call) {
    Result<T> result = runTask(std::move(call));
    if (result.isFailure()) {
      ADD_FAILURE() << "failed: " << result.failure().message().toStdString();
      return T{};
    }
    return result.takeValue();
  }

  // The counterpart of valueOf for calls that must fail: a success is recorded as a test failure,
  // and the empty text returned then also fails comparisons with an expected message.
  template <typename T>
  QString failureOf(QCoro::Task<Result<T>> call) {
    const Result<T> result = runTask(std::move(call));
    if (!result.isFailure()) {
      ADD_FAILURE() << "the call succeeded";
      return {};
    }
    return result.failure().message();
  }

  // The order of these members matters. They are built from top to bottom and destroyed in
  // reverse, so the server and the network manager exist before the client that is given them, and
  // each later layer goes away before the one it points to.
  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  ReportDetailRemoteDataSourceImpl remote_;
  ReportDetailRepositoryImpl repository_;
};

}  // namespace

TEST_F(ReportDetailRestTest, EveryLoadSendsItsPathAndQueryInOrder) {
  struct Case {
    const char* name;
    std::function<void(ReportDetailRepository&)> load;
    QString path;
    Query query;
  };
  // The receipt load folds a period with equal ends into a single "date", while the product load
  // sends both ends even for one day. A product id of 0 is sent as "0" and not left out. The order
  // of the pairs is part of the check, since the queries are compared as lists.
  const QList<Case> cases{
      {"receipts of one day",
       [](auto& r) { runTask(r.getSaleReportDetails("2026-03-04", "2026-03-04", 12, 301)); },
       "receipt/getReportReceiptDetail",
       {{"date", "2026-03-04"}, {"restaurant_id", "12"}, {"product_id", "301"}}},
      {"receipts of a period without a product",
       [](auto& r) { runTask(r.getSaleReportDetails("2026-03-01", "2026-03-31", 12, 0)); },
       "receipt/getReportReceiptDetail",
       {{"start_date", "2026-03-01"},
        {"end_date", "2026-03-31"},
        {"restaurant_id", "12"},
        {"product_id", "0"}}},
      {"a product of one day",
       [](auto& r) { runTask(r.getProductRevenueDetails("2026-03-04", "2026-03-04", 12, 301)); },
       "product/getReportProductRevenueDetail",
       {{"start_date", "2026-03-04"},
        {"end_date", "2026-03-04"},
        {"restaurant_id", "12"},
        {"product_id", "301"}}},
      {"a combo",
       [](auto& r) { runTask(r.getProductSetRevenueDetails("2026-03-01", "2026-03-31", 27, 41)); },
       "product-set/getReportProductSetRevenueDetail",
       {{"start_date", "2026-03-01"},
        {"end_date", "2026-03-31"},
        {"restaurant_id", "27"},
        {"product_id", "41"}}},
      {"a customer's debts",
       [](auto& r) { runTask(r.getDebtReportDetails("8801", "2026-03-01", "2026-03-31", 12)); },
       "debt/getReportDebtDetail",
       {{"start_date", "2026-03-01"},
        {"end_date", "2026-03-31"},
        {"restaurant_id", "12"},
        {"customer_id", "8801"}}},
  };
  answerAll(FakeReply::ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, onlyRequest would count the requests of earlier cases too.
    server_.clearRequests();
    c.load(repository_);
    const RecordedRequest request = onlyRequest();
    EXPECT_EQ(request.path, kBase + c.path);
    EXPECT_EQ(request.query, c.query);
  }
}

TEST_F(ReportDetailRestTest, ExportsByKindWithThePostfixFirst) {
  // Product, combo and debt kinds have export paths of their own. The receipt path serves "date"
  // and is also the fallback, as "sale_date" and the empty kind show.
  const QList<QPair<QString, QString>> cases{
      {"date", "receipt/exportReportReceiptDetail"},
      {"product", "product/exportReportProductRevenueDetail"},
      {"product_set", "product-set/exportReportProductSetRevenueDetail"},
      {"debt", "debt/exportReportDebtDetail"},
      {"sale_date", "receipt/exportReportReceiptDetail"},
      {"", "receipt/exportReportReceiptDetail"},
  };
  answerAll(FakeReply::ok("U1RULE5nw6B5DQo="));
  const ReportQuery query{{"date", "2026-03-04"}, {"restaurant_id", "12"}, {"product_id", "301"}};
  for (const auto& [kind, path] : cases) {
    SCOPED_TRACE(kind.toStdString());
    server_.clearRequests();
    // The repository hands back the Base64 text exactly as the server sent it. Decoding is not its
    // job.
    EXPECT_EQ(valueOf(repository_.exportReportDetail(ExportFormat::csv, query, kind)), "U1RULE5nw6B5DQo=");
    const RecordedRequest request = onlyRequest();
    EXPECT_EQ(request.path, kBase + path);
    // The format travels as "postfix", with 2 for CSV, and must stand before the caller's pairs,
    // which follow in their own order.
    Query expected{{"postfix", "2"}};
    expected.append(query);
    EXPECT_EQ(request.query, expected);
  }
}

TEST_F(ReportDetailRestTest, AnExportWithoutAFileFails) {
  // Three groups of replies share three messages. No data or an empty text is reported as empty,
  // characters outside the Base64 alphabet as not Base64, and an object or a raw body as not text.
  // Each case still has HTTP status 200, so the status alone cannot tell a usable file from a
  // missing one.
  const QList<QPair<FakeReply, QString>> cases{
      {FakeReply::withJson(200, QJsonObject{}), ExportFileReply::emptyMessage},
      {FakeReply::ok(), ExportFileReply::emptyMessage},
      {FakeReply::ok(""), ExportFileReply::emptyMessage},
      {FakeReply::ok("%%%"), ExportFileReply::notBase64Message},
      {FakeReply::ok(QJsonObject{{"file", "U1RU"}}), ExportFileReply::notTextMessage},
      {FakeReply::withRaw(200, "U1RU"), ExportFileReply::notTextMessage},
  };
  for (const auto& [reply, message] : cases) {
    answerAll(reply);
    EXPECT_EQ(failureOf(repository_.exportReportDetail(ExportFormat::excel, {}, "debt")), message);
  }
}

TEST_F(ReportDetailRestTest, RevenueRepliesByShape) {
  // Two copies of this line add up to the totals in the first reply: a quantity of 4 and a price
  // of 260000.
  const QJsonObject line{{"receipt_code", "HD260304-0112"}, {"quantity", 2}, {"total_price", 130000}};
  answerAll(FakeReply::ok(
      QJsonObject{{"product_revenue_list", QJsonArray{line, line}},
                  {"product_revenue_statistic", QJsonObject{{"quantity", 4}, {"total_price", 260000}}}}));
  const ProductRevenueDetails full = valueOf(repository_.getProductRevenueDetails("a", "b", 12, 301));
  EXPECT_EQ(full.rows.size(), 2);
  ASSERT_TRUE(full.statistic.has_value());
  EXPECT_EQ(full.statistic->totalPrice, 260000);

  // Rows without totals are a valid reply. The combo load is used here, so it is shown to read the
  // same reply shape as the product load.
  answerAll(FakeReply::ok(QJsonObject{{"product_revenue_list", QJsonArray{line}}}));
  const ProductRevenueDetails noTotals = valueOf(repository_.getProductSetRevenueDetails("a", "b", 12, 41));
  EXPECT_EQ(noTotals.rows.size(), 1);
  EXPECT_EQ(noTotals.statistic, std::nullopt);

  // A reply without data is no error either and gives the same value as a default-built result.
  answerAll(FakeReply::ok());
  EXPECT_EQ(valueOf(repository_.getProductRevenueDetails("a", "b", 12, 301)), ProductRevenueDetails());

  // Replies that must fail: a bare array in place of the object, a number among the rows, a number
  // as the totals, and a row whose date is a number. In the second one a valid row comes first,
  // and it does not rescue the load.
  for (const QJsonValue& data :
       {QJsonValue(QJsonArray{line}), QJsonValue(QJsonObject{{"product_revenue_list", QJsonArray{line, 1}}}),
        QJsonValue(QJsonObject{{"product_revenue_statistic", 1}}),
        QJsonValue(QJsonObject{{"product_revenue_list", QJsonArray{QJsonObject{{"date", 20260304}}}}})}) {
    answerAll(FakeReply::ok(data));
    EXPECT_FALSE(failureOf(repository_.getProductRevenueDetails("a", "b", 12, 301)).isEmpty());
  }
}

TEST_F(ReportDetailRestTest, DebtRepliesByShape) {
  // An empty data object and a reply with no data at all both lead to an empty ledger.
  answerAll(FakeReply::ok(QJsonObject{}));
  EXPECT_EQ(valueOf(repository_.getDebtReportDetails("8801", "a", "b", 12)),
            DebtReportDetailResponseEntity());
  answerAll(FakeReply::withJson(200, QJsonObject{}));
  EXPECT_EQ(valueOf(repository_.getDebtReportDetails("8801", "a", "b", 12)),
            DebtReportDetailResponseEntity());

  // The second line leaves out most fields and sends its decrease as "200,000", and the customer
  // id comes as text. The balances follow on: 350000 at the start plus 485000 is 835000, and minus
  // 200000 is 635000.
  answerAll(FakeReply::ok(QJsonObject{
      {"report_debt_list",
       QJsonArray{
           QJsonObject{{"date", "2026-03-04"},
                       {"code", "HD260304-0112"},
                       {"model_type", "receipt"},
                       {"model_id", 9120},
                       {"description", "Ghi nợ hóa đơn"},
                       {"debt_increase", 485000},
                       {"debt_end", 835000}},
           QJsonObject{{"description", "Thu nợ"}, {"debt_decrease", "200,000"}, {"debt_end", 635000}}}},
      {"report_debt_statistic", QJsonObject{{"total_debt_start", 350000}, {"total_debt_end", 635000}}},
      {"additional_data", QJsonObject{{"customer_id", "8801"}, {"customer_name", "Nguyễn Thị Lan"}}}}));
  const DebtReportDetailResponseEntity ledger =
      valueOf(repository_.getDebtReportDetails("8801", "a", "b", 12));
  ASSERT_EQ(ledger.reportDebtList.size(), 2);
  EXPECT_EQ(ledger.reportDebtList[0], (DebtReportDetailEntity{"2026-03-04", "HD260304-0112", "receipt", 9120,
                                                              "Ghi nợ hóa đơn", 485000, 0, 835000}));
  // Absent date, code and model type stay unset, whereas an absent model id or amount becomes 0.
  EXPECT_EQ(ledger.reportDebtList[1], (DebtReportDetailEntity{std::nullopt, std::nullopt, std::nullopt, 0,
                                                              "Thu nợ", 0, 200000, 635000}));
  // The two totals missing from the reply, increase and decrease, read as 0. They are not worked
  // out from the lines.
  EXPECT_EQ(ledger.reportDebtStatistic, (DebtReportDetailStatisticEntity{350000, 0, 0, 635000}));
  EXPECT_EQ(ledger.additionalData, (DebtReportDetailAdditionalDataEntity{8801, "Nguyễn Thị Lan"}));

  // An empty array is rejected here although an empty object is accepted above. The other cases
  // put a wrong type in each of the three parts, and in the code of a single line.
  for (const QJsonValue& data :
       {QJsonValue(QJsonArray{}), QJsonValue(QJsonObject{{"report_debt_list", 5}}),
        QJsonValue(QJsonObject{{"report_debt_statistic", "x"}}),
        QJsonValue(QJsonObject{{"additional_data", QJsonArray{}}}),
        QJsonValue(QJsonObject{{"report_debt_list", QJsonArray{QJsonObject{{"code", 12}}}}})}) {
    answerAll(FakeReply::ok(data));
    EXPECT_FALSE(failureOf(repository_.getDebtReportDetails("8801", "a", "b", 12)).isEmpty());
  }
}

TEST_F(ReportDetailRestTest, SaleRowsWithAWrongTextFailTheWholeLoadWithItsText) {
  // The first row is valid and the second has a number as its date, so returning just the good
  // rows would not pass. The message has to name the model and the field, which lets a reader find
  // the bad value.
  answerAll(FakeReply::ok(QJsonArray{QJsonObject{{"date", "2026-03-04"}}, QJsonObject{{"date", 20260304}}}));
  const QString message = failureOf(repository_.getSaleReportDetails("a", "b", 12, 0));
  EXPECT_TRUE(message.contains("SaleReportDetailModel")) << message.toStdString();
  EXPECT_TRUE(message.contains("\"date\"")) << message.toStdString();

  // An explicit null receipt, unlike a wrongly typed one, keeps the row and leaves its receipt
  // unset.
  answerAll(
      FakeReply::ok(QJsonArray{QJsonObject{{"date", "2026-03-04"}}, QJsonObject{{"receipt", QJsonValue()}}}));
  const QList<SaleReportDetailEntity> rows = valueOf(repository_.getSaleReportDetails("a", "b", 12, 0));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].receipt, std::nullopt);

  // The text the server sends with an error reaches the caller unchanged.
  answerAll(FakeReply::error(403, QStringLiteral("Bạn không có quyền xem báo cáo")));
  EXPECT_EQ(failureOf(repository_.getSaleReportDetails("a", "b", 12, 0)), "Bạn không có quyền xem báo cáo");
}
