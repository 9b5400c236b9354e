/*
 * Runs report, report detail, customer debt and order repositories against a local demo server and
 * checks that their answers agree with each other. A call goes from a repository through its data
 * source and the shared API client to the server, and valueOf unwraps the result. The tests follow
 * figures across layers: a day's row against its receipts, a debt against its ledger, a document
 * code against the order it opens. Export tests decode the returned files and look at their bytes.
 * Debts collected during a test are shared state, so the fixture resets them on both sides of each
 * test.
 */
#include "support/demo_reports.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <cmath>

#include "core/network/api_client.h"
#include "features/customer_debt/data/datasources/customer_debt_remote_data_source.h"
#include "features/customer_debt/data/repositories/customer_debt_repository_impl.h"
#include "features/order/data/datasources/order_remote_data_source_impl.h"
#include "features/order/data/repositories/order_repository_impl.h"
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "features/report/data/datasources/report_remote_data_source_impl.h"
#include "features/report/data/repositories/report_repository_impl.h"
#include "features/report_detail/data/datasources/report_detail_remote_data_source_impl.h"
#include "features/report_detail/data/repositories/report_detail_repository_impl.h"
#include "support/async_test.h"
#include "support/demo_order_actions.h"
#include "support/demo_orders.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

// The station's report, drill-down and debt layers against the demo back office.
class DemoReportsTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, not in the order of this list. server_
  // therefore has to stay above client_, which needs its address, and each source above the
  // repository that points to it.
  DemoReportsTest()
      : client_(&network_, server_.baseUrl().toString()),
        reportSource_(&client_),
        reports_(&reportSource_),
        detailSource_(&client_),
        details_(&detailSource_),
        debtSource_(&client_),
        debts_(&debtSource_),
        orderSource_(&client_),
        orders_(&orderSource_) {
    DemoOrders::serve(server_);
    DemoOrderActions::serve(server_);
    DemoReports::serve(server_);
    // Collected debts outlive a single fixture, so they are cleared here as well as in the
    // destructor. A test then starts with the full list whatever ran before it.
    DemoReports::resetCollectedDebts();
  }
  ~DemoReportsTest() override { DemoReports::resetCollectedDebts(); }

  template <typename T>
  T valueOf(QCoro::Task<Result<T>> call) {
    // Runs the call to its end. A failure is recorded and an empty T returned, so a test that
    // expects an empty list still fails when the call itself failed.
    Result<T> result = runTask(std::move(call));
    if (result.isFailure()) {
      ADD_FAILURE() << "failed: " << result.failure().message().toStdString();
      return T{};
    }
    return result.takeValue();
  }

  QByteArray exported(ExportFormat format, ReportType type) {
    const QString base64 = valueOf(reports_.exportReport(format, period(), type));
    // Text that cannot be decoded becomes an empty array, which then fails the checks on the first
    // bytes of the file.
    return decodeExportFile(base64).value_or(QByteArray());
  }

  ReportQuery period() const { return {{"start_date", from_}, {"end_date", to_}, {"restaurant_id", "12"}}; }

  // Thirty days back up to and including today makes 31 dates. The range moves with the current
  // date, so the demo data has to move with it.
  const QString from_ = QDate::currentDate().addDays(-30).toString(Qt::ISODate);
  const QString to_ = QDate::currentDate().toString(Qt::ISODate);
  const QString yesterday_ = QDate::currentDate().addDays(-1).toString(Qt::ISODate);

  TestPrefs prefs_;
  RecordingCrashReporter crashes_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  ReportRemoteDataSourceImpl reportSource_;
  ReportRepositoryImpl reports_;
  ReportDetailRemoteDataSourceImpl detailSource_;
  ReportDetailRepositoryImpl details_;
  CustomerDebtRemoteDataSourceImpl debtSource_;
  CustomerDebtRepositoryImpl debts_;
  OrderRemoteDataSourceImpl orderSource_;
  OrderRepositoryImpl orders_;
};

}  // namespace

TEST_F(DemoReportsTest, EveryReportOfAMonthHasRows) {
  // These loops ask for rows and not for amounts; the tests that follow compare the figures.
  for (ReportType type : {ReportType::saleDate, ReportType::saleProduct, ReportType::saleProductSet,
                          ReportType::saleOrderDeposit}) {
    SCOPED_TRACE(reportTypeValue(type).toStdString());
    EXPECT_FALSE(valueOf(reports_.getSaleReports(from_, to_, 12, "", type)).isEmpty());
  }
  EXPECT_FALSE(valueOf(reports_.getDebtReports(from_, to_, 12)).rows.isEmpty());
  for (ReportType type : {ReportType::campaign, ReportType::flashSale}) {
    const report::MarketingReports marketing = valueOf(reports_.getMarketingReports(from_, to_, 12, type));
    EXPECT_FALSE(marketing.rows.isEmpty());
    ASSERT_TRUE(marketing.statistics.has_value());
    EXPECT_GT(marketing.statistics->appliedOrderCount, 0);
  }
  for (ReportType type : {ReportType::ptt, ReportType::returnProduct, ReportType::cancelProduct}) {
    SCOPED_TRACE(reportTypeValue(type).toStdString());
    EXPECT_FALSE(valueOf(reports_.getReturnProductReports(from_, to_, 12, type)).rows.isEmpty());
  }
  EXPECT_FALSE(valueOf(reports_.getSePayReports(from_, to_, 27)).rows.isEmpty());
  EXPECT_FALSE(valueOf(reports_.getShippingReports(from_, to_, 12)).isEmpty());
  // The same call with another restaurant has to come back empty, which shows that the rows above
  // were chosen by restaurant.
  EXPECT_TRUE(valueOf(reports_.getSaleReports(from_, to_, 99, "", ReportType::saleDate)).isEmpty());
}

TEST_F(DemoReportsTest, ADaysReceiptsAddUpToItsRow) {
  const QList<report::SaleReportEntity> days =
      valueOf(reports_.getSaleReports(yesterday_, yesterday_, 12, "", ReportType::saleDate));
  // Start and end are the same date, so the report must have one row, and days[0] below relies on
  // it.
  ASSERT_EQ(days.size(), 1);
  const QList<report_detail::SaleReportDetailEntity> receipts =
      valueOf(details_.getSaleReportDetails(yesterday_, yesterday_, 12, 0));
  ASSERT_EQ(receipts.size(), days[0].totalReceiptCount);
  double total = 0;
  for (const auto& receipt : receipts) total += receipt.totalRevenue;
  // Rounded to whole units, because adding many fractional amounts can leave tiny differences from
  // the stored total.
  EXPECT_EQ(std::round(total), std::round(days[0].totalRevenue));

  // Typed in capitals and without accents, the search has to find names that start with "Phở bò".
  const QList<report::SaleReportEntity> products =
      valueOf(reports_.getSaleReports(from_, to_, 12, QStringLiteral("PHO BO"), ReportType::saleProduct));
  ASSERT_FALSE(products.isEmpty());
  for (const auto& product : products) EXPECT_TRUE(product.productName.startsWith("Phở bò"));
  // The sales report gives the product id as text and the detail call takes a number. Both use the
  // same dates, so the quantities must be equal.
  const report_detail::ProductRevenueDetails lines =
      valueOf(details_.getProductRevenueDetails(from_, to_, 12, products[0].productId.toLongLong()));
  ASSERT_TRUE(lines.statistic.has_value());
  EXPECT_EQ(lines.statistic->quantity, qint64(products[0].quantity));
}

TEST_F(DemoReportsTest, OwedDebtsCanBeListedCollectedAndFollowedInTheLedger) {
  // nullopt asks for the list without a search text; the call with the first six letters of a name
  // further down uses the search.
  const QList<customer_debt::CustomerDebtEntity> owing = valueOf(debts_.getCustomerDebtList(std::nullopt));
  ASSERT_FALSE(owing.isEmpty());
  const customer_debt::CustomerDebtEntity first = owing.first();
  EXPECT_GT(first.totalAmountSum, 0);
  const QList<customer_debt::DebtReceiptEntity> receipts = valueOf(debts_.getCustomerDebtDetail(first.id));
  // The summary's receipt count has to match the list it opens, and the collection below counts
  // down from that list.
  ASSERT_EQ(receipts.size(), first.totalReceipts);
  EXPECT_FALSE(receipts.first().restaurant.name.isEmpty());
  EXPECT_FALSE(valueOf(debts_.getCustomerDebtList(first.fullName.left(6))).isEmpty());

  const report_detail::DebtReportDetailResponseEntity ledger =
      valueOf(details_.getDebtReportDetails(QString::number(first.id), from_, to_, 12));
  EXPECT_EQ(ledger.additionalData.customerName, first.fullName);

  // Collecting one receipt in the station takes it off the list.
  const double owed = receipts.first().totalAmount;
  const QJsonObject cash{{"payment_method_id", 1}, {"received_amount", owed}, {"total_amount", owed}};
  runTask(client_.post("/fnb/v1/admin/order/collectMoneyForDebt",
                       QJsonObject{{"receipt_id", receipts.first().id}, {"payments", QJsonArray{cash}}}));
  // Asks the server again instead of looking at the list read earlier; one receipt fewer shows
  // that the payment was kept.
  EXPECT_EQ(valueOf(debts_.getCustomerDebtDetail(first.id)).size(), receipts.size() - 1);
}

TEST_F(DemoReportsTest, EveryDocumentCodeOpensTheOrderItNames) {
  // A code and the order the station opens for it: the order carries that receipt and a
  // code of its own with the same number; a debt's amount is its receipt's.
  int opened = 0;
  // The ASSERT macros in here end this lambda, not the test. A code that fails early is also not
  // counted in opened.
  const auto check = [&](const QString& code, qint64 orderId, std::optional<double> amount) {
    SCOPED_TRACE(code.toStdString());
    const Result<OrderDetailEntity> order = runTask(orders_.getOrderDetail(orderId));
    ASSERT_TRUE(order.isSuccess()) << order.failure().message().toStdString();
    // The first two letters are the kind of document and the rest is the shared number. "PT0123"
    // leads to receipt "HD0123" and order "DH0123".
    const QString receiptCode = QStringLiteral("HD") + code.mid(2);  // "PT..." pays the debt of "HD..."
    ASSERT_TRUE(order.value().receipt);
    EXPECT_EQ(order.value().receipt->receiptCode, receiptCode);
    EXPECT_EQ(order.value().code, QStringLiteral("DH") + code.mid(2));
    // Its bill and its receipt agree with it.
    EXPECT_EQ(OrderTemporaryReceiptWidget(order.value(), false, true).subtotal(), order.value().priceOriginal);
    EXPECT_EQ(order.value().receipt->totalAmount, order.value().totalPrice);
    if (amount) {
      EXPECT_EQ(order.value().receipt->totalAmount, *amount);
    }
    ++opened;
  };

  for (const auto& receipt : valueOf(details_.getSaleReportDetails(yesterday_, yesterday_, 12, 0))) {
    ASSERT_TRUE(receipt.receipt);
    check(receipt.receipt->code, receipt.receipt->orderId, std::nullopt);
  }
  const report::DebtReports debtors = valueOf(reports_.getDebtReports(from_, to_, 12));
  ASSERT_FALSE(debtors.rows.isEmpty());
  // The list is a member of the temporary that valueOf returns. Bound directly like this, the
  // whole temporary lives until the loop ends.
  for (const auto& line :
       valueOf(details_.getDebtReportDetails(debtors.rows.first().customerId, from_, to_, 12)).reportDebtList) {
    ASSERT_TRUE(line.code && line.modelId);
    // A ledger line either adds a debt or pays one off, so the amount is taken from the side that
    // is filled: 500 and 0 give 500, and so do 0 and 500.
    check(*line.code, *line.modelId, line.debtIncrease > 0 ? line.debtIncrease : line.debtDecrease);
  }
  const QList<customer_debt::CustomerDebtEntity> owing = valueOf(debts_.getCustomerDebtList(std::nullopt));
  ASSERT_FALSE(owing.isEmpty());
  for (const auto& receipt : valueOf(debts_.getCustomerDebtDetail(owing.first().id))) {
    check(receipt.code, receipt.orderId, receipt.totalAmount);
  }
  // Keeps the test from passing on nearly empty lists, where the loops above would have checked
  // almost nothing.
  EXPECT_GT(opened, 10);
}

TEST_F(DemoReportsTest, ExportsAreFilesASpreadsheetOpens) {
  const QByteArray csv = exported(ExportFormat::csv, ReportType::saleDate);
  // The three bytes in front are the UTF-8 mark, by which a spreadsheet recognises the encoding of
  // the accented headings. A hex escape takes in every hex digit that follows it; the S of STT
  // ends this one.
  ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBFSTT,Ngày,")) << csv.left(40).toStdString();
  EXPECT_GT(csv.count('\n'), 20);

  const QByteArray xlsx = exported(ExportFormat::excel, ReportType::saleProduct);
  // An xlsx file is a zip archive, and these four bytes open its first entry.
  EXPECT_TRUE(xlsx.startsWith("PK\x03\x04"));
  EXPECT_TRUE(xlsx.contains("xl/worksheets/sheet1.xml"));
  // Searching the raw bytes for a product name works while the sheet is stored without
  // compression; a compressed sheet would hide the text.
  EXPECT_TRUE(xlsx.contains(QStringLiteral("Phở bò tái").toUtf8()));
  // The marker of the zip's closing record, without which a reader cannot find the entries. Its
  // length is given explicitly, so all four bytes are compared.
  EXPECT_TRUE(xlsx.contains(QByteArray("PK\x05\x06", 4)));

  const QString detail = valueOf(details_.exportReportDetail(
      ExportFormat::csv, {{"date", yesterday_}, {"restaurant_id", "12"}}, "date"));
  EXPECT_TRUE(decodeExportFile(detail).value_or(QByteArray()).startsWith("\xEF\xBB\xBFSTT,Hóa đơn,"));
}

TEST(DemoReportFilesTest, CsvQuotesWhatNeedsIt) {
  // One value has a comma and the other has quotes, the two cases in which a bare field would be
  // read wrongly.
  const DemoReports::Sheet sheet{{"STT", "Ghi chú"},
                                 {{1, QStringLiteral("Phở, không hành")}, {2, QStringLiteral("\"VIP\"")}}};
  // The comma puts the field in quotes. In the second row each inner quote is doubled and the
  // field is wrapped once more, so "VIP" with its quotes begins and ends with three. Rows end in
  // CR LF, the last one included.
  EXPECT_EQ(DemoReports::csvFile(sheet),
            QByteArray("\xEF\xBB\xBFSTT,Ghi chú\r\n1,\"Phở, không hành\"\r\n2,\"\"\"VIP\"\"\"\r\n"));
}
