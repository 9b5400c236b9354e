/*
 * Feeds JSON text through the event records' fromJson and checks the fields read, the failures
 * reported and the JSON written back. Most cases build a payload with parse, hand it to one record
 * and look at the result's ok flag before its value. The records differ in how they treat an outer
 * "data" object: several read the payload with or without it, the transfer event ignores one that
 * is not an object, and the bill event does not unwrap it. Wrong types are also handled in three
 * ways, which the cases keep apart: a default value, a failed result, or an exception from a
 * getter.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include "core/entities/pusher/material_receipt_event.h"
#include "core/entities/pusher/order_detail_cancel_event.h"
#include "core/entities/pusher/order_detail_transfer_event.h"
#include "core/entities/pusher/order_events.h"
#include "core/entities/pusher/payment_events.h"
#include "core/entities/pusher/print_events.h"
#include "support/log_scope.h"
#include "support/order_detail_fixture.h"

namespace {

// A syntax error in the text is recorded as a test failure but does not stop the caller, which
// then goes on with an empty object. The same empty object comes back for valid JSON whose top
// level is not an object, so payloads here must be objects.
QJsonObject parse(const QByteArray& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text.constData();
  return document.object();
}

// QJsonObject keeps its keys sorted, so the lists compared with this result must be in
// alphabetical order, not in the order the record writes them.
QStringList keysOf(const QJsonObject& object) { return object.keys(); }

// The fixture order as JSON text, for print payloads.
QByteArray fixtureText() { return QJsonDocument(orderDetailFixture()).toJson(QJsonDocument::Compact); }

// Both forms must give equal records, and writing back yields the wrapped form whichever one was
// read elsewhere as bare.
TEST(NewOrderEventTest, WrappedAndBarePayloadsReadAlike) {
  const auto wrapped = NewOrderEvent::fromJson(
      parse(R"({"data":{"order":{"id":9,"type":1,"status_id":2},"is_created_by_staff":true}})"));
  const auto bare = NewOrderEvent::fromJson(
      parse(R"({"order":{"id":9,"type":1,"status_id":2},"is_created_by_staff":true})"));
  ASSERT_TRUE(wrapped.ok());
  ASSERT_TRUE(bare.ok());
  EXPECT_EQ(wrapped.value(), bare.value());
  // The braces fill id, type and status id in that order.
  EXPECT_EQ(wrapped->order, (PusherOrderEvent{9, 1, 2}));
  EXPECT_TRUE(wrapped->isCreatedByStaff);
  EXPECT_EQ(wrapped->toJson(),
            parse(R"({"data":{"order":{"id":9,"type":1,"status_id":2},"is_created_by_staff":true}})"));
}

TEST(NewOrderEventTest, MalformedPayloads) {
  struct Case {
    const char* json;
    bool ok;
    PusherOrderEvent order;
  };
  // Scalars inside the order are read leniently: the text "4" becomes 4, while "x" and true become
  // 0. The containers are strict: an order or envelope that is neither an object nor null makes
  // the whole read fail. An absent or null order gives a record of zeros.
  const Case cases[] = {
      {R"({})", true, {0, 0, 0}},
      {R"({"data":null,"order":{"id":"4"}})", true, {4, 0, 0}},  // a null envelope reads the payload
      {R"({"order":null})", true, {0, 0, 0}},
      {R"({"order":{"id":"x","type":true}})", true, {0, 0, 0}},
      {R"({"order":"9"})", false, {}},
      {R"({"order":[9]})", false, {}},
      {R"({"data":"9"})", false, {}},
      {R"({"data":{"order":5}})", false, {}},
  };
  for (const Case& c : cases) {
    const auto event = NewOrderEvent::fromJson(parse(c.json));
    ASSERT_EQ(event.ok(), c.ok) << c.json;
    // A failed result holds no event, so the order is compared only for the rows that succeed.
    if (c.ok) {
      EXPECT_EQ(event->order, c.order) << c.json;
    }
  }
  // The error text names the record and the offending key, so a change to either name changes this
  // message.
  EXPECT_EQ(NewOrderEvent::fromJson(parse(R"({"order":"9"})")).error().text(),
            R"(NewOrderEvent: "order" must be an object or null)");
}

TEST(OrderStatusChangedEventTest, ReadsAndWritesItsThreeKeys) {
  // The old status arrives as the text "2" and is read as the number 2. The staff flag is absent
  // and reads as false, yet it is still among the three keys written back.
  const auto event = OrderStatusChangedEvent::fromJson(
      parse(R"({"data":{"order":{"id":7,"type":3,"status_id":8},"old_status_id":"2"}})"));
  ASSERT_TRUE(event.ok());
  EXPECT_EQ(event->order.statusId, 8);
  EXPECT_EQ(event->oldStatusId, 2);
  EXPECT_FALSE(event->isCreatedByStaff);
  EXPECT_EQ(keysOf(event->toJson().value("data").toObject()),
            (QStringList{"is_created_by_staff", "old_status_id", "order"}));
  EXPECT_EQ(OrderStatusChangedEvent::fromJson(parse(R"({})"))->oldStatusId, 0);
}

TEST(MaterialReceiptEventTest, LinesAndOrderDefaults) {
  // The two lines differ on purpose: the first leaves out the kitchen area and the parent, the
  // second fills them. Quantity "2" is text and need_material_receipt is the number 1, so the
  // checks below also cover conversion to 2.0 and true.
  const auto event = MaterialReceiptEvent::fromJson(parse(R"({"data":{
      "order":{"id":52801,"code":"DH1","type":3,"table":[{"name":"A1"},"B2"],"user_name":"Lan"},
      "products":[
        {"product_id":301,"product_name":"Phở","responsible_department":"1","quantity":"2",
         "order_detail_id":11,"need_material_receipt":1},
        {"product_id":309,"responsible_department":"2","kitchen_area":3,"parent_id":10,"parent_name":"Combo",
         "is_product_set":false}]}})"));
  ASSERT_TRUE(event.ok()) << event.error().text().toStdString();
  // The payload has no slot, and the default is 1 rather than 0.
  EXPECT_EQ(event->order.slot, 1);
  EXPECT_EQ(event->order.restaurantConfiguration, std::nullopt);
  ASSERT_EQ(event->order.table.size(), 1);  // only the maps of the list
  EXPECT_EQ(event->order.table[0].value("name"), "A1");
  ASSERT_EQ(event->products.size(), 2);
  const MaterialReceiptProduct& kitchen = event->products[0];
  // Absent optional fields stay empty instead of turning into 0 or "", so a reader can tell "not
  // sent" from a real value.
  EXPECT_EQ(kitchen.kitchenArea, std::nullopt);
  EXPECT_EQ(kitchen.quantity, 2.0);
  EXPECT_TRUE(kitchen.needMaterialReceipt);
  EXPECT_EQ(kitchen.parentId, std::nullopt);
  EXPECT_EQ(kitchen.parentName, std::nullopt);
  const MaterialReceiptProduct& bar = event->products[1];
  EXPECT_EQ(bar.kitchenArea, 3);
  EXPECT_EQ(bar.parentId, 10);
  EXPECT_EQ(bar.parentName, "Combo");

  const QJsonObject written = event->toJson().value("data").toObject();
  // The order came in with five keys and the first product with six, but nine and thirteen are
  // written: fields that were not sent are put out too.
  EXPECT_EQ(keysOf(written.value("order").toObject()).size(), 9);
  EXPECT_EQ(keysOf(written.value("products").toArray().at(0).toObject()).size(), 13);
  // Here written is the content of "data" without its envelope, so this round trip also exercises
  // the bare form.
  EXPECT_EQ(MaterialReceiptEvent::fromJson(written).value(), event.value());
}

TEST(MaterialReceiptEventTest, SlotConfigurationAndDepartment) {
  const auto withSlot = MaterialReceiptOrderInfo::fromJson(
      parse(R"({"slot":6,"restaurant_configuration":{"enable_printing_kitchen_product_receipt":1}})"));
  ASSERT_TRUE(withSlot.ok());
  EXPECT_EQ(withSlot->slot, 6);
  ASSERT_TRUE(withSlot->restaurantConfiguration);
  EXPECT_EQ(withSlot->restaurantConfiguration->value("enable_printing_kitchen_product_receipt"), 1);

  // Only text that is a whole number converts. "2.5" gives 0 and is not cut down to 2, and the
  // empty text gives 0 as well.
  const struct {
    const char* department;
    qint64 asInt;
  } departments[] = {{"2", 2}, {"1", 1}, {"bar", 0}, {"", 0}, {"2.5", 0}};
  for (const auto& d : departments) {
    MaterialReceiptProduct product;
    product.responsibleDepartment = QString::fromLatin1(d.department);
    EXPECT_EQ(product.responsibleDepartmentAsInt(), d.asInt) << d.department;
  }
  // A department sent as the number 2 is accepted too; it is held as text and converted back on
  // request.
  const auto numeric = MaterialReceiptProduct::fromJson(parse(R"({"responsible_department":2})"));
  EXPECT_EQ(numeric->responsibleDepartmentAsInt(), 2);
}

TEST(MaterialReceiptEventTest, MalformedPayloadsFail) {
  // One bad entry fails the entire list of products, even after a good one, as with the object
  // followed by "x". That is stricter than the order's table list, where entries that are not
  // objects are dropped.
  for (const char* json : {R"({"order":"x"})", R"({"products":{"a":1}})", R"({"products":[1]})",
                           R"({"data":{"products":[{"product_id":1},"x"]}})",
                           R"({"order":{"restaurant_configuration":[1]}})", R"({"data":true})"}) {
    EXPECT_FALSE(MaterialReceiptEvent::fromJson(parse(json)).ok()) << json;
  }
  // Null counts as "no products" and succeeds, unlike an object or a list with wrong entries.
  const auto empty = MaterialReceiptEvent::fromJson(parse(R"({"products":null})"));
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->products.isEmpty());
}

TEST(OrderDetailCancelEventTest, OrderAndLine) {
  // The cancelled line sits under "product" as a single object, not in a list. The order part
  // takes the same slot default of 1 when none is sent.
  const auto event = OrderDetailCancelEvent::fromJson(parse(R"({"data":{
      "order":{"id":52801,"code":"DH1","type":3,"table":[{"name":"A1"}]},
      "product":{"date_time_cancel":"2026-05-01 12:00:00","product_name":"Phở","quantity":1.5,
                 "reason_cancel":"Khách đổi món"}}})"));
  ASSERT_TRUE(event.ok());
  EXPECT_EQ(event->order.slot, 1);
  EXPECT_EQ(event->product.dateTimeCancel, "2026-05-01 12:00:00");
  EXPECT_EQ(event->product.quantity, 1.5);
  EXPECT_EQ(OrderDetailCancelEvent::fromJson(event->toJson()).value(), event.value());

  // An empty payload is not an error: the product is then equal to a default-built one. Text in
  // its place does fail.
  const auto bare = OrderDetailCancelEvent::fromJson(parse(R"({})"));
  ASSERT_TRUE(bare.ok());
  EXPECT_EQ(bare->product, OrderDetailCancelProductInfo{});
  EXPECT_FALSE(OrderDetailCancelEvent::fromJson(parse(R"({"product":"Phở"})")).ok());
}

TEST(OrderDetailTransferEventTest, KitchenTicketOnlyForTheLiteralTrue) {
  // Conversion is deliberately narrow for this flag. The number 1, which counts as true for
  // need_material_receipt, is false here, and so is the text "true".
  const struct {
    const char* value;
    bool kitchenTicket;
  } cases[] = {{"true", true}, {"1", false}, {"\"true\"", false}, {"false", false}, {"null", false}};
  for (const auto& c : cases) {
    // Each value is pasted in as raw JSON, so the row "1" yields {"kitchen_ticket":1}, a number,
    // while the row with escaped quotes yields a text.
    const auto event =
        OrderDetailTransferEvent::fromJson(parse(QByteArray(R"({"kitchen_ticket":)") + c.value + "}"));
    ASSERT_TRUE(event.ok()) << c.value;
    EXPECT_EQ(event->kitchenTicket, c.kitchenTicket) << c.value;
  }
}

TEST(OrderDetailTransferEventTest, UnwrapsOnlyAnObjectEnvelope) {
  const auto wrapped = OrderDetailTransferEvent::fromJson(parse(R"({"data":{
      "from":{"order_id":5,"order_code":"DH5","table_names":""},"to":{"order_id":7,"order_code":"DH7",
      "table_names":"A1, A2"},"lines":[{"product_name":"Phở","unit_name":"Tô","quantity":2,
      "status_at_transfer":3,"status_at_transfer_name":"Đã làm"}],"reason_display":"Gộp bàn",
      "transferred_by_name":"Lan","kitchen_ticket":true,"timestamp":"2026-05-01T12:00:00"}})"));
  ASSERT_TRUE(wrapped.ok());
  // The label is the table names when there are any and falls back to the order code when they are
  // empty: the first side has "" and shows DH5, the second shows "A1, A2".
  EXPECT_EQ(wrapped->from.label(), "DH5");
  EXPECT_EQ(wrapped->to.label(), "A1, A2");
  ASSERT_EQ(wrapped->lines.size(), 1);
  EXPECT_EQ(wrapped->lines[0].quantity, 2.0);
  EXPECT_EQ(wrapped->lines[0].statusAtTransferName, "Đã làm");
  EXPECT_TRUE(wrapped->kitchenTicket);

  // A "data" member that is not an object is ignored, not a failure.
  const auto textEnvelope =
      OrderDetailTransferEvent::fromJson(parse(R"({"data":"x","from":{"order_id":3}})"));
  ASSERT_TRUE(textEnvelope.ok());
  // With the envelope ignored, the sides are read from the top level, and the missing "to" becomes
  // a default side.
  EXPECT_EQ(textEnvelope->from.orderId, 3);
  EXPECT_EQ(textEnvelope->to, TransferOrderSide{});

  // Leniency ends at the envelope: a side that is text, or a line that is not an object, fails the
  // read.
  EXPECT_FALSE(OrderDetailTransferEvent::fromJson(parse(R"({"from":"DH5"})")).ok());
  EXPECT_FALSE(OrderDetailTransferEvent::fromJson(parse(R"({"lines":["Phở"]})")).ok());
}

TEST(OrderPaymentEventTest, StrictGetters) {
  // The order is kept as a JSON object and each getter reads its own key when called, so type 0
  // must come back as a present value and not as an empty one.
  const auto paid = OrderPaymentEvent::fromJson(parse(R"({"data":{"order":{"id":55,"code":"DH1","type":0,
      "tables":[{"name":"A1"},{"id":2}],"receipt":{"id":1}}}})"));
  ASSERT_TRUE(paid.ok());
  EXPECT_EQ(paid->orderId(), 55);
  EXPECT_EQ(paid->orderCode(), "DH1");
  EXPECT_EQ(paid->orderType(), 0);
  EXPECT_EQ(paid->tables().size(), 2);
  EXPECT_TRUE(paid->hasReceipt());
  EXPECT_EQ(OrderPaymentEvent::fromJson(paid->toJson()).value(), paid.value());

  // Null and absent keys give empty optionals. Tables sent as text give an empty list instead of
  // an error, and a null receipt counts as no receipt.
  const auto bare = OrderPaymentEvent::fromJson(parse(R"({"order":{"receipt":null,"tables":"A1"}})"));
  ASSERT_TRUE(bare.ok());
  EXPECT_EQ(bare->orderId(), std::nullopt);
  EXPECT_EQ(bare->orderCode(), std::nullopt);
  EXPECT_EQ(bare->orderType(), std::nullopt);
  EXPECT_TRUE(bare->tables().isEmpty());
  EXPECT_FALSE(bare->hasReceipt());
  EXPECT_TRUE(OrderPaymentEvent::fromJson(parse(R"({})"))->order.isEmpty());

  // Reading succeeds even though three members have the wrong type, because they are checked only
  // when asked for. The text "55" is not converted to 55 as in the other events; callers of these
  // getters must be ready for the exception.
  const auto textId = OrderPaymentEvent::fromJson(parse(R"({"order":{"id":"55","code":7,"type":"0"}})"));
  ASSERT_TRUE(textId.ok());
  EXPECT_THROW(textId->orderId(), PayloadValueException);
  EXPECT_THROW(textId->orderCode(), PayloadValueException);
  EXPECT_THROW(textId->orderType(), PayloadValueException);
  EXPECT_FALSE(OrderPaymentEvent::fromJson(parse(R"({"order":[1]})")).ok());
}

TEST(DebtPaidEventTest, ReceiptCode) {
  // A missing receipt and a receipt without a code both give an empty optional, so the caller
  // cannot tell them apart. A code of the wrong type throws from the getter, while a receipt that
  // is not an object already fails in fromJson.
  EXPECT_EQ(DebtPaidEvent::fromJson(parse(R"({"data":{"receipt":{"code":"HD9"}}})"))->receiptCode(), "HD9");
  EXPECT_EQ(DebtPaidEvent::fromJson(parse(R"({"receipt":{}})"))->receiptCode(), std::nullopt);
  EXPECT_EQ(DebtPaidEvent::fromJson(parse(R"({})"))->receiptCode(), std::nullopt);
  EXPECT_THROW(DebtPaidEvent::fromJson(parse(R"({"receipt":{"code":9}})"))->receiptCode(),
               PayloadValueException);
  EXPECT_FALSE(DebtPaidEvent::fromJson(parse(R"({"receipt":"HD9"})")).ok());
  EXPECT_EQ(DebtPaidEvent::fromJson(parse(R"({"receipt":{"code":"HD9"}})"))->toJson(),
            parse(R"({"data":{"receipt":{"code":"HD9"}}})"));
}

TEST(ShippingStatusChangedEventTest, ReadsAndWrites) {
  // The order id arrives as text and is written back as a number, so the output differs from the
  // input in that one member.
  const auto event = ShippingStatusChangedEvent::fromJson(
      parse(R"({"data":{"order_id":"52810","status":"ACCEPTED","path_status":"picking"}})"));
  ASSERT_TRUE(event.ok());
  EXPECT_EQ(event.value(), (ShippingStatusChangedEvent{52810, "ACCEPTED", "picking"}));
  EXPECT_EQ(event->toJson(),
            parse(R"({"data":{"order_id":52810,"status":"ACCEPTED","path_status":"picking"}})"));
}

TEST(PrintBillEventTest, OrderIdAndAmountFlag) {
  // The order id is required and must be a whole number, as a number or as text. 12.5 fails rather
  // than being cut to 12, and "12a" fails rather than giving 12.
  const struct {
    const char* orderId;  // JSON text, or nullptr for an absent key
    bool ok;
    qint64 read;
  } ids[] = {{"123", true, 123},  {"\"123\"", true, 123}, {"12.5", false, 0},
             {nullptr, false, 0}, {"null", false, 0},     {"\"12a\"", false, 0}};
  for (const auto& c : ids) {
    QByteArray json = "{\"order\":" + fixtureText();
    // A null pointer leaves the key out altogether, which is a different case from the row whose
    // value is the JSON word null.
    if (c.orderId) json += QByteArray(",\"order_id\":") + c.orderId;
    json += "}";
    // The scope is opened anew for each row, so the single entry expected below belongs to that
    // row's failure.
    LogScope log;
    const auto event = PrintBillEvent::fromJson(parse(json));
    ASSERT_EQ(event.ok(), c.ok) << (c.orderId ? c.orderId : "absent");
    if (c.ok) {
      EXPECT_EQ(event->orderId, c.read);
    } else {
      // A failed read is logged before it is passed on.
      ASSERT_EQ(log.entries().size(), 1);
      EXPECT_EQ(log.entries()[0].kind, LogEntry::Kind::exception);
      EXPECT_TRUE(log.entries()[0].message.contains("order_id"));
    }
  }

  // Number 1 and true switch the amount on. The text "1" does not, although the order id in the
  // same payload may be sent as text.
  const struct {
    const char* value;
    bool read;
  } flags[] = {{"1", true}, {"true", true}, {"\"1\"", false}, {"0", false}, {"2", false}};
  for (const auto& f : flags) {
    const auto event = PrintBillEvent::fromJson(
        parse("{\"order_id\":1,\"order\":" + fixtureText() + ",\"qr_include_amount\":" + f.value + "}"));
    ASSERT_TRUE(event.ok()) << f.value;
    EXPECT_EQ(event->qrIncludeAmount, f.read) << f.value;
  }
}

TEST(PrintBillEventTest, DefaultsAndTheOrder) {
  // One second is taken off so that the check still holds if the timestamp drops its milliseconds:
  // a read at 12:00:00.700 written as 12:00:00 would otherwise seem earlier than the start.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  const auto event = PrintBillEvent::fromJson(parse("{\"order_id\":52817,\"order\":" + fixtureText() + "}"));
  ASSERT_TRUE(event.ok());
  // Without a code the field is the empty text, while the QR address is an empty optional. Both
  // keys are still written, which is why seven keys are expected from a payload of two.
  EXPECT_EQ(event->orderCode, "");
  EXPECT_EQ(event->sepayQrUrl, std::nullopt);
  EXPECT_EQ(event->printType, "temporary_bill");
  const QDateTime stamp = QDateTime::fromString(event->timestamp, Qt::ISODateWithMs);
  ASSERT_TRUE(stamp.isValid()) << event->timestamp.toStdString();
  EXPECT_GE(stamp, before);
  EXPECT_EQ(event->order.id, orderDetailFixture().value("id").toInteger());

  const QJsonObject written = event->toJson();
  EXPECT_EQ(keysOf(written), (QStringList{"order", "order_code", "order_id", "print_type",
                                          "qr_include_amount", "sepay_qr_url", "timestamp"}));
  EXPECT_EQ(written.value("order").toObject().value("id"), event->order.id);

  // Never unwrapped: a payload under "data" has no order id at the top.
  LogScope log;
  EXPECT_FALSE(
      PrintBillEvent::fromJson(parse("{\"data\":{\"order_id\":1,\"order\":" + fixtureText() + "}}")).ok());
  // The order is required here: absent, null and text each fail, whereas the new-order event
  // accepts the first two.
  for (const char* order : {"", ",\"order\":null", ",\"order\":\"x\""}) {
    EXPECT_FALSE(PrintBillEvent::fromJson(parse(QByteArray("{\"order_id\":1") + order + "}")).ok()) << order;
  }
}

TEST(PrintReceiptEventTest, ReceiptIsOptional) {
  // The order code 5 is turned into text, and "t1" is kept as it stands: a timestamp that was sent
  // is not checked to be a date.
  const auto without = PrintReceiptEvent::fromJson(parse(
      "{\"order_id\":\"52817\",\"order_code\":5,\"order\":" + fixtureText() + ",\"timestamp\":\"t1\"}"));
  ASSERT_TRUE(without.ok());
  EXPECT_EQ(without->orderId, 52817);
  EXPECT_EQ(without->orderCode, "5");
  EXPECT_EQ(without->receipt, nullptr);
  EXPECT_EQ(without->printType, "receipt");
  EXPECT_EQ(without->timestamp, "t1");
  // A missing receipt is written as an explicit null, so the output has the same six keys with or
  // without one.
  EXPECT_EQ(without->toJson().value("receipt"), QJsonValue(QJsonValue::Null));
  EXPECT_EQ(keysOf(without->toJson()).size(), 6);

  const auto with =
      PrintReceiptEvent::fromJson(parse("{\"order_id\":1,\"order\":" + fixtureText() +
                                        R"(,"receipt":{"id":3,"receipt_code":"HD3"},"print_type":"x"})"));
  ASSERT_TRUE(with.ok());
  // This must stop the test on failure, since the next lines follow the pointer.
  ASSERT_NE(with->receipt, nullptr);
  EXPECT_EQ(with->receipt->receiptCode, "HD3");
  EXPECT_EQ(with->printType, "x");
  EXPECT_EQ(with->toJson().value("receipt").toObject().value("receipt_code"), "HD3");

  LogScope log;
  // Optional does not mean lenient: a receipt of the wrong type fails the whole event and leaves
  // one log entry.
  EXPECT_FALSE(PrintReceiptEvent::fromJson(
                   parse("{\"order_id\":1,\"order\":" + fixtureText() + R"(,"receipt":"HD3"})"))
                   .ok());
  EXPECT_EQ(log.entries().size(), 1);
}

}  // namespace
