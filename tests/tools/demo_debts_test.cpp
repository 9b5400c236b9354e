// Debts recorded in the station against the demo back office: the customer-debt
// pages and the debt report follow them, and collections lower and clear them.
#include "support/demo_debts.h"

#include <gtest/gtest.h>

#include "features/order/presentation/cubit/collect_money_model.h"
#include "features/order/presentation/pages/order_detail_page.h"
#include "features/report/data/datasources/report_remote_data_source_impl.h"
#include "features/report/data/repositories/report_repository_impl.h"
#include "features/report_detail/data/datasources/report_detail_remote_data_source_impl.h"
#include "features/report_detail/data/repositories/report_detail_repository_impl.h"
#include "support/async_test.h"
#include "support/customer_debt_stack.h"
#include "support/demo_clock.h"
#include "support/demo_collect_money.h"
#include "support/demo_order_actions.h"
#include "support/demo_orders.h"
#include "support/demo_reports.h"

namespace {

// What the station shows of a customer's debt.
struct Owed {
  double listed = 0;     // the customer-debt list's sum
  qint64 receipts = 0;   // and count of receipts
  double reported = 0;   // owed at the end of today in the debt report, first restaurant
  double ledgerEnd = 0;  // and in the customer's ledger
  std::optional<customer_debt::DebtReceiptEntity> receipt;  // the order's debt receipt
};

class DemoDebtsTest : public ::testing::Test {
 protected:
  DemoDebtsTest() {
    DemoOrders::serve(s_.server());
    DemoOrderActions::serve(s_.server());
    DemoReports::serve(s_.server());
  }
  // Collections and live order changes are kept outside the fixture, so they are cleared here or
  // the next test would start with this one's debts.
  ~DemoDebtsTest() override {
    DemoCollectMoney::reset();
    DemoOrders::resetLiveChanges();
  }

  // Reads one customer's debt by four routes: the list, the detail page, the report and the
  // ledger. A customer missing from the list or the report leaves zeros, which is how someone
  // without debts shows up. The receipt stays empty when none of the customer's open receipts
  // belongs to the order.
  Owed owed(qint64 customerId, qint64 orderId) {
    Owed o;
    EXPECT_TRUE(runTask(s_.list.fetchCustomerDebts()));
    for (const customer_debt::CustomerDebtEntity& debt : s_.list.state().debts) {
      if (debt.id != customerId) continue;
      o.listed = debt.totalAmountSum;
      o.receipts = debt.totalReceipts;
    }
    EXPECT_TRUE(runTask(s_.detail.fetchDebtDetail(customerId)));
    for (const customer_debt::DebtReceiptEntity& receipt : s_.detail.state().receipts) {
      if (receipt.orderId == orderId) o.receipt = receipt;
    }
    // The list's count and the detail page's receipts come from separate requests and have to
    // agree.
    EXPECT_EQ(s_.detail.state().receipts.size(), o.receipts);
    // Today comes from the demo clock, and the range is that single day, so the closing balances
    // include what the test has just recorded.
    const QString today = DemoClock::now().date().toString(Qt::ISODate);
    const report::DebtReports report = runTask(reports_.getDebtReports(today, today, 12)).value();
    for (const report::DebtReportEntity& row : report.rows) {
      if (row.customerId == QString::number(customerId)) o.reported = row.debtEnd;
    }
    o.ledgerEnd = runTask(details_.getDebtReportDetails(QString::number(customerId), today, today, 12))
                      .value()
                      .reportDebtStatistic.totalDebtEnd;
    return o;
  }

  QList<PaymentMethodEntity> methods() { return runTask(s_.rest.repository.getPaymentMethods()).value(); }

  // Declared first because both data sources keep a pointer to its REST client; each source
  // likewise precedes the repository built on it.
  CustomerDebtStack s_;
  ReportRemoteDataSourceImpl reportSource_{&s_.rest.client};
  ReportRepositoryImpl reports_{&reportSource_};
  ReportDetailRemoteDataSourceImpl detailSource_{&s_.rest.client};
  ReportDetailRepositoryImpl details_{&detailSource_};
};

}  // namespace

TEST_F(DemoDebtsTest, ARecordedDebtIsOwedUntilItsCollectionsClearIt) {
  const struct {
    const char* what;
    qint64 order;
    qint64 customer;
  } cases[] = {
      {"a customer who owed nothing", 52818, 8818},
      {"a customer with debts of the history", 52801, 8801},
  };
  // Both cases run against the same server without a reset in between, so they use different
  // customers and orders.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OrderDetailEntity order = runTask(s_.rest.repository.getOrderDetail(c.order)).value();
    ASSERT_EQ(order.customerId.value_or(0), c.customer);
    // Taken while the order is still unpaid, as the amount the new debt must have.
    const double due = remainingAmountOf(order);
    // Later checks are relative to this snapshot, so a customer with older debts and one with none
    // go through the same expectations.
    const Owed before = owed(c.customer, c.order);
    ASSERT_FALSE(before.receipt);

    const QDateTime recorded = DemoClock::now();
    ASSERT_TRUE(runTask(s_.rest.repository.createDebt(c.order)).isSuccess());
    Owed now = owed(c.customer, c.order);
    ASSERT_TRUE(now.receipt);
    EXPECT_EQ(now.receipt->totalAmount, due);
    EXPECT_EQ(now.receipt->restaurant.id, 12);
    ASSERT_TRUE(now.receipt->createdAt);
    // The second of slack lets a time cut to whole seconds pass: recorded at 10:00:05.700 and
    // stored as 10:00:05, it still lies after 10:00:04.700.
    EXPECT_GE(*now.receipt->createdAt, recorded.addSecs(-1));
    EXPECT_EQ(now.receipts, before.receipts + 1);
    EXPECT_EQ(now.listed, before.listed + due);
    EXPECT_EQ(now.reported, before.reported + due);
    EXPECT_EQ(now.ledgerEnd, before.ledgerEnd + due);
    // Kept apart because owed() replaces now, and after full collection there is no open receipt
    // to take the id from.
    const qint64 receiptId = now.receipt->id;

    // Part by transfer, then the rest in cash as the collect-money dialog sends it, with change.
    const double part = 50000;
    ASSERT_TRUE(runTask(s_.rest.repository.collectMoneyForDebtNew(
                            {{.paymentMethodId = 2, .receivedAmount = part, .totalAmount = part}}, receiptId))
                    .isSuccess());
    now = owed(c.customer, c.order);
    ASSERT_TRUE(now.receipt);
    // A part payment lowers the same receipt and leaves it open: a debt of 200000 would now stand
    // at 150000.
    EXPECT_EQ(now.receipt->totalAmount, due - part);
    EXPECT_EQ(now.listed, before.listed + due - part);
    EXPECT_EQ(now.reported, before.reported + due - part);
    EXPECT_EQ(now.ledgerEnd, before.ledgerEnd + due - part);

    CollectMoneyModel dialog(now.receipt->totalAmount, std::nullopt, true);
    dialog.setPaymentMethods(methods());
    // Enters 10000 more than is owed. With 150000 left, the customer hands over 160000.
    dialog.onAmountChanged(QString::number(now.receipt->totalAmount + 10000, 'f', 0));
    // An empty result means the dialog accepts the input, here an amount above the debt.
    ASSERT_FALSE(dialog.validate());
    ASSERT_TRUE(
        runTask(s_.rest.repository.collectMoneyForDebtNew(dialog.paymentInputs(), receiptId)).isSuccess());
    now = owed(c.customer, c.order);
    // Once paid in full, the receipt leaves the open list, and all four figures return to the
    // snapshot, with the change not counted as a negative debt.
    EXPECT_FALSE(now.receipt);
    EXPECT_EQ(now.receipts, before.receipts);
    EXPECT_EQ(now.listed, before.listed);
    EXPECT_EQ(now.reported, before.reported);
    EXPECT_EQ(now.ledgerEnd, before.ledgerEnd);
    // The order keeps both payments, the change handed back on the last, and its receipt is paid.
    const OrderDetailEntity paid = runTask(s_.rest.repository.getOrderDetail(c.order)).value();
    // Received amounts count in full, so the change shows as a negative remainder: 200000 - 50000
    // - 160000 = -10000.
    EXPECT_EQ(remainingAmountOf(paid), -10000);
    ASSERT_TRUE(paid.receipt);
    EXPECT_EQ(paid.receipt->status, 1);

    // Sends the same payment for the same receipt once more; the back office has to refuse it with
    // its own message and not collect twice.
    const Result<QJsonValue> again =
        runTask(s_.rest.repository.collectMoneyForDebtNew(dialog.paymentInputs(), receiptId));
    ASSERT_TRUE(again.isFailure());
    EXPECT_EQ(again.failure().message(), "Phiếu công nợ đã được thu đủ");
  }
}
