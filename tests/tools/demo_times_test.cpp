// The demo back office's times: every sample record lies before the demo
// started, and what staff do there takes the current time.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/utils/json_readers.h"
#include "features/order/presentation/widgets/shipping_info.h"
#include "support/async_test.h"
#include "support/demo_clock.h"
#include "support/demo_dialogs.h"
#include "support/demo_order_actions.h"
#include "support/demo_orders.h"
#include "support/demo_reports.h"
#include "support/order_panel_harness.h"

namespace {

constexpr qint64 kDelivery = 52812;  // a delivery whose sample shipment waits for a driver

// A time together with its path in the reply, such as "order 52812.booking_time". The path serves
// both in failure messages and to recognise appointments.
struct Stamp {
  QString where;
  QDateTime at;
};

// Every time in a reply, as the station reads one, with where it stands.
void collectTimes(const QJsonValue& value, const QString& where, QList<Stamp>& out) {
  if (value.isObject()) {
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      const QString inner = where + QLatin1Char('.') + it.key();
      // Has to be decided here, where the key is known: the recursive call sees just the value,
      // and a bare number doesn't show that it is a time. Numbers under other keys are passed
      // over.
      if (it.key() == QLatin1String("update_at") && it.value().isDouble()) {
        out.append({inner, QDateTime::fromMSecsSinceEpoch(it.value().toInteger())});
      } else {
        collectTimes(it.value(), inner, out);
      }
    }
  } else if (value.isArray()) {
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i)
      collectTimes(array.at(i), where + QStringLiteral("[%1]").arg(i), out);
  } else if (value.isString()) {
    // Strings that don't parse as a time are skipped silently, so names and codes in the replies
    // do no harm.
    if (const std::optional<QDateTime> at = parseIsoDateTime(value.toString())) out.append({where, *at});
  }
}

class DemoTimesTest : public ::testing::Test {
 protected:
  DemoTimesTest() {
    DemoOrders::serve(h_.rest.server);
    DemoOrderActions::serve(h_.rest.server);
    DemoDialogs::serve(h_.rest.server);
    DemoReports::serve(h_.rest.server);
  }
  // The demo clock, the dialogs' data and the live order changes outlive the fixture; left alone,
  // a later test would run at this one's start time.
  ~DemoTimesTest() override {
    DemoDialogs::reset();
    DemoOrders::resetLiveChanges();
    DemoClock::reset();
  }

  // A wrong status is reported but doesn't stop the test, and a missing "data" reads as an empty
  // array or object. Callers therefore check that they got records at all.
  QJsonValue data(const QString& path, const ApiClient::Query& query = {}) {
    const ApiResponse reply = runTask(h_.rest.client.get(path, query));
    EXPECT_EQ(reply.statusCode, 200) << path.toStdString();
    return reply.data.toObject().value(QStringLiteral("data"));
  }
  OrderDetailEntity order(qint64 id) { return runTask(h_.rest.repository.getOrderDetail(id)).value(); }

  OrderPanelHarness h_;
};

}  // namespace

TEST_F(DemoTimesTest, EverySampleRecordLiesBeforeTheStart) {
  const QString order = QStringLiteral("/fnb/v1/admin/order/");
  // One start before the restaurant opens and one in the middle of its day, since the samples have
  // to lie in the past at either hour.
  for (const QTime hour : {QTime(3, 40), QTime(13, 30)}) {
    const QDateTime start(QDate::currentDate(), hour);
    SCOPED_TRACE(start.toString(Qt::ISODate).toStdString());
    DemoClock::startAt(start);

    QList<Stamp> times;
    QList<QJsonObject> orders;
    for (const char* restaurant : {"12", "27"}) {
      for (const QJsonValue& entry : data(order + "getOrderList", {{"restaurantId", restaurant}}).toArray()) {
        const QString id = QString::number(entry["id"].toInteger());
        // The list supplies just the ids; each order is then read again by id, and it is that
        // reply whose times are collected.
        orders.append(data(order + "getOrderList", {{"id", id}}).toObject());
        collectTimes(orders.last(), QStringLiteral("order ") + id, times);
      }
    }
    // Without enough orders the loop over the times would pass with little or nothing to check.
    ASSERT_GT(orders.size(), 20);
    collectTimes(data("/fnb/v1/admin/customer"), QStringLiteral("customers"), times);
    const QJsonArray debtors = data(order + "getReceiptDebt").toArray();
    ASSERT_FALSE(debtors.isEmpty());
    for (const QJsonValue& debtor : debtors) {
      collectTimes(
          data(order + "getReceiptDebtList", {{"customer_id", QString::number(debtor["id"].toInteger())}}),
          QStringLiteral("debts"), times);
    }
    const QString day = start.date().toString(Qt::ISODate);
    const QJsonValue receipts = data("/report/v1/admin/receipt/getReportReceiptDetail",
                                     {{"restaurant_id", "12"}, {"start_date", day}, {"end_date", day}});
    // At 3:40 today's report has to be empty, at 13:30 it has to hold receipts.
    EXPECT_EQ(receipts.toArray().isEmpty(), hour.hour() < 7);  // the restaurant opens at seven
    collectTimes(receipts, QStringLiteral("receipts"), times);

    for (const Stamp& stamp : times) {
      // A time equal to the start is not before it and must pass the appointment check below.
      if (stamp.at < start) continue;
      // Only an appointment lies ahead: a table booking or pre-order waiting for its deposit or deposited.
      const QJsonObject* booked = nullptr;
      // The pointer goes into orders, which no longer changes. Only the order's own booking_time
      // matches; a later time under another key or deeper in the reply leaves it null and fails
      // the test.
      for (const QJsonObject& o : orders) {
        if (stamp.where == QStringLiteral("order %1.booking_time").arg(o["id"].toInteger())) booked = &o;
      }
      ASSERT_TRUE(booked) << stamp.where.toStdString() << " at "
                          << stamp.at.toString(Qt::ISODate).toStdString();
      EXPECT_TRUE(QList<int>({11, 12, 13}).contains((*booked)["status_id"].toInt()))
          << stamp.where.toStdString();
    }
  }
}

TEST_F(DemoTimesTest, AShipmentBookedAfterTheSampleOneWasCancelledIsTheCurrentOne) {
  // Earlier in the day than the sample's hours.
  DemoClock::startAt(QDateTime(QDate::currentDate(), QTime(3, 40)));
  auto* panel = new ShippingInfo(h_.action.get());
  h_.mount(panel, {300, 600});

  panel->setOrder(order(kDelivery));
  ASSERT_EQ(panel->actionButton()->label(), "Hủy vận chuyển");
  // Remembered so that the new shipment can be told from the cancelled one.
  const QString sample = ShippingInfo::currentShipment(order(kDelivery))->parnerTransactionId;
  runTask(h_.action->cancelShipping(QStringLiteral("user_user_wrong"), QStringLiteral("Không có tài xế"),
                                    sample));
  ASSERT_EQ(h_.action->state().shippingStatus, BaseStatus::success);
  // The order is fetched again so that the panel shows the back office's view of the cancellation;
  // the button then offers booking instead of cancelling.
  panel->setOrder(order(kDelivery));
  ASSERT_EQ(panel->actionButton()->label(), "Đặt vận chuyển");

  const QDateTime pressed = DemoClock::now();
  panel->actionButton()->click();
  // The click returns before the booking is answered, so the success toast marks the moment when
  // the new state can be read.
  ASSERT_TRUE(waitUntil([&] { return h_.toastTitles().contains("Đặt vận chuyển thành công"); }));
  // The order the booking answered with, and every later read of it.
  for (const OrderDetailEntity& shown : {*h_.action->state().orderDetail, order(kDelivery)}) {
    // The cancelled shipment stays on the order beside the new one, so the current one has to be
    // picked out of two.
    ASSERT_EQ(shown.shippingOrders.size(), 2);
    const std::optional<ShippingOrderEntity> current = ShippingInfo::currentShipment(shown);
    EXPECT_NE(current->parnerTransactionId.toStdString(), sample.toStdString());
    EXPECT_EQ(current->status.toStdString(), "ASSIGNING");
    const std::optional<QDateTime> booked = parseIsoDateTime(current->date);
    ASSERT_TRUE(booked);
    // Bounds the booking between the click and now. The second of slack admits a time without
    // fractions: pressed at 03:40:02.600 and booked as 03:40:02 still passes.
    EXPECT_GE(*booked, pressed.addSecs(-1));
    EXPECT_LE(*booked, DemoClock::now());
    // Both versions of the order must lead the panel back to offering cancellation, as it did for
    // the sample shipment.
    panel->setOrder(shown);
    EXPECT_EQ(panel->actionButton()->label().toStdString(), "Hủy vận chuyển");
  }
}
