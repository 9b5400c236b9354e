/*
 * Checks how a raw Pusher event becomes a typed one: a test emits the client's signal, the handler
 * reads the data into a record chosen by the event's name, plays a sound and publishes the result.
 * The test class keeps what was published and what the fake player was asked to play, and the two
 * larger tests walk tables of name, data and expected outcome. Data that can't be read is still
 * published, as the raw value or with no payload. The last test needs no handler and pins the
 * mapping between wire names, enum values and the list of bound names.
 */
#include "core/services/pusher_event_handler.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

#include "core/constants/pusher_constants.h"
#include "core/network/pusher_client.h"
#include "support/log_scope.h"
#include "support/order_detail_fixture.h"
#include "support/recording_audio_player.h"

namespace {

// Text that is not a JSON object gives an empty object without an error, so a typo in a literal
// below shows up as a failed expectation and not as a parse failure.
QJsonObject parse(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

// Turns an object back into text, for a case where the event's data arrives as a string instead of
// a map.
QString compact(const QJsonObject& object) {
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A print payload around the fixture order.
QJsonObject printPayload(const QJsonValue& orderId) {
  QJsonObject payload{{"order", orderDetailFixture()}};
  // Passing QJsonValue::Undefined leaves the key out, which differs from sending null. The tables
  // use 52817 and "52817" as readable ids, and 12.5 or a missing key as ids that keep the record
  // from being read.
  if (!orderId.isUndefined()) payload.insert("order_id", orderId);
  return payload;
}

// Tells whether the event carries a payload of exactly this type. payloadAs returns null for
// another one, so holds<QJsonObject> also proves that no typed record was built.
template <typename T>
bool holds(const PusherEventData& event) {
  return event.payloadAs<T>() != nullptr;
}

class PusherEventHandlerTest : public ::testing::Test {
 protected:
  PusherEventHandlerTest() : handler(&client, sound.service.get()) {
    // The connection is direct, so both lists are filled before receive() returns and the tests
    // need no event loop.
    QObject::connect(&handler, &PusherEventHandler::eventPublished, [this](const PusherEventData& event) {
      published.append(event);
      // Counts the sounds played up to this moment. It is taken inside the slot because a count
      // read after receive() could not tell which came first, the sound or the event.
      soundsWhenPublished.append(sound.player->played.size());
    });
  }

  // Enters through the client's signal, the way the handler gets its events, with no network
  // involved. The channel is the same for each event.
  void receive(const QString& name, const QJsonValue& data) {
    Q_EMIT client.eventReceived(PusherRawEvent{name, QStringLiteral("kimo-res-12"), data});
  }

  // The handler is given pointers to the client and the sound service, so both are declared ahead
  // of it: they are built before it and destroyed after it.
  PusherClient client;
  RecordedSoundService sound;
  PusherEventHandler handler;
  QList<PusherEventData> published;
  // Not cleared by the table loops, which clear only the published list and the played sounds, so
  // its entries line up with the published events just in tests that don't loop.
  QList<qsizetype> soundsWhenPublished;
};

TEST_F(PusherEventHandlerTest, EveryEventIsTypedReadAndPublishedWithItsSound) {
  struct Case {
    const char* name;
    QJsonValue data;
    PusherEventType type;
    std::function<bool(const PusherEventData&)> check;
    QStringList sounds;
  };
  // An order of type 0 without is_created_by_staff, which gets the customer's takeaway sound. The
  // same type with the flag set plays newOrder in the sound order test below.
  const QJsonObject customerTakeAway = parse(R"({"data":{"order":{"id":1,"type":0,"status_id":1}}})");
  // Has a receipt and so plays orderWasPaid. An order with nothing but an id plays
  // orderWasPaidAPart in the next test.
  const QJsonObject paidInFull =
      parse(R"({"data":{"order":{"id":5,"type":0,"code":"DH5","receipt":{"id":2}}}})");
  // Some payloads are wrapped in a "data" object and others are bare; the typed record is expected
  // from both shapes. For an unknown name the map is kept whole, wrapper included, as the
  // comparison with customerTakeAway shows.
  const Case cases[] = {
      {"NewOrder",
       customerTakeAway,
       PusherEventType::newOrder,
       [](const PusherEventData& e) { return e.payloadAs<NewOrderEvent>()->order.id == 1; },
       {SoundService::newTakeawayFromSaffira}},
      // Text data is decoded here too.
      {"NewReservation",
       compact(parse(R"({"order":{"id":2,"type":2},"is_created_by_staff":true})")),
       PusherEventType::newReservation,
       holds<NewOrderEvent>,
       {SoundService::newReservation}},
      {"newOnsiteOrder",
       parse(R"({"order":{"id":3,"type":3}})"),
       PusherEventType::newOnsiteOrder,
       holds<NewOrderEvent>,
       {SoundService::newDeliveryFromSaffira}},
      {"orderStatusChanged",
       parse(R"({"order":{"id":4,"status_id":8},"old_status_id":7})"),
       PusherEventType::orderStatusChanged,
       [](const PusherEventData& e) { return e.payloadAs<OrderStatusChangedEvent>()->oldStatusId == 7; },
       {SoundService::requestBill}},
      {"OrderCanceled",
       customerTakeAway,
       PusherEventType::orderCanceled,
       holds<NewOrderEvent>,
       {SoundService::orderCanceled}},
      {"materialReceipt",
       parse(R"({"data":{"order":{"id":6},"products":[{"product_id":301}]}})"),
       PusherEventType::materialReceipt,
       [](const PusherEventData& e) { return e.payloadAs<MaterialReceiptEvent>()->products.size() == 1; },
       {SoundService::newOrder}},
      {"orderDetailCancel",
       parse(R"({"data":{"order":{"id":7},"product":{"product_name":"Phở"}}})"),
       PusherEventType::orderDetailCancel,
       holds<OrderDetailCancelEvent>,
       {SoundService::orderCanceled}},
      {"orderDetailTransfer",
       parse(R"({"data":{"from":{"order_id":5},"to":{"order_id":7}}})"),
       PusherEventType::orderDetailTransfer,
       [](const PusherEventData& e) { return e.payloadAs<OrderDetailTransferEvent>()->to.orderId == 7; },
       {SoundService::orderCanceled}},
      {"orderWasPaid",
       paidInFull,
       PusherEventType::orderWasPaid,
       holds<OrderPaymentEvent>,
       {SoundService::orderWasPaid}},
      {"orderWasDeposited",
       paidInFull,
       PusherEventType::orderWasDeposited,
       holds<OrderPaymentEvent>,
       {SoundService::orderWasDeposited}},
      {"debtWasPaid",
       parse(R"({"data":{"receipt":{"code":"HD1"}}})"),
       PusherEventType::debtWasPaid,
       holds<DebtPaidEvent>,
       {SoundService::debtWasPaid}},
      {"shippingPartnerOrderStatusChanged",
       parse(R"({"data":{"order_id":9,"status":"ACCEPTED"}})"),
       PusherEventType::shippingPartnerOrderStatusChanged,
       holds<ShippingStatusChangedEvent>,
       {SoundService::driverAccept}},
      {"printBill",
       printPayload(52817),
       PusherEventType::printBill,
       [](const PusherEventData& e) { return e.payloadAs<PrintBillEvent>()->orderId == 52817; },
       {}},
      {"printReceipt",
       printPayload(QStringLiteral("52817")),
       PusherEventType::printReceipt,
       [](const PusherEventData& e) { return e.payloadAs<PrintReceiptEvent>()->orderId == 52817; },
       {}},
      // Names are matched exactly; anything else keeps its map and is silent.
      {"orderCanceled",
       customerTakeAway,
       PusherEventType::unknown,
       [&](const PusherEventData& e) { return *e.payloadAs<QJsonObject>() == customerTakeAway; },
       {}},
      {"neworder", customerTakeAway, PusherEventType::unknown, holds<QJsonObject>, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One handler and one player serve the whole table, so the results of the previous row must go
    // first or the count and the sound list would include them.
    published.clear();
    sound.player->played.clear();
    receive(QString::fromLatin1(c.name), c.data);
    // Must be an ASSERT: the lines below index published[0], which is out of range when nothing
    // was published.
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published[0].type, c.type);
    EXPECT_TRUE(c.check(published[0]));
    // Compares the full list, so a second or unexpected sound fails as well as a missing one.
    EXPECT_EQ(sound.player->played, c.sounds);
  }
}

// The payload falls back in steps: text that doesn't hold an object stays a QString, an object
// that can't be read stays a QJsonObject, and null, arrays and numbers leave the event without a
// payload. In each case the event is published once.
TEST_F(PusherEventHandlerTest, MalformedPayloadsArePublishedAsTheyCame) {
  struct Case {
    const char* name;
    QJsonValue data;
    std::function<bool(const PusherEventData&)> payload;
    QStringList sounds;
    bool soundError;  // the sound needed the record
  };
  // The order is a string where an object is expected, so the map itself is valid JSON but no
  // record can be read from it.
  const QJsonObject badOrder = parse(R"({"order":"x"})");
  const Case cases[] = {
      {"NewOrder",
       QStringLiteral("oops"),
       [](const PusherEventData& e) { return *e.payloadAs<QString>() == "oops"; },
       {},
       true},
      {"NewOrder",
       badOrder,
       [&](const PusherEventData& e) { return *e.payloadAs<QJsonObject>() == badOrder; },
       {},
       true},
      {"orderStatusChanged",
       QStringLiteral("[1,2]"),
       [](const PusherEventData& e) { return *e.payloadAs<QString>() == "[1,2]"; },
       {},
       true},
      // No data at all, or data of another kind: no payload; sounds that need none still play.
      {"materialReceipt",
       QJsonValue(),
       [](const PusherEventData& e) { return !e.hasPayload(); },
       {SoundService::newOrder},
       false},
      {"materialReceipt", badOrder, holds<QJsonObject>, {SoundService::newOrder}, false},
      {"orderWasPaid", QJsonArray{1}, [](const PusherEventData& e) { return !e.hasPayload(); }, {}, false},
      {"debtWasPaid",
       QJsonValue(3),
       [](const PusherEventData& e) { return !e.hasPayload(); },
       {SoundService::debtWasPaid},
       false},
      {"printBill", printPayload(12.5), holds<QJsonObject>, {}, false},
      {"printBill", printPayload(QJsonValue::Undefined), holds<QJsonObject>, {}, false},
      // Read records whose sound depends on their fields.
      {"orderStatusChanged",
       parse(R"({"order":{"status_id":7}})"),
       holds<OrderStatusChangedEvent>,
       {},
       false},
      {"orderWasPaid",
       parse(R"({"order":{"id":5}})"),
       holds<OrderPaymentEvent>,
       {SoundService::orderWasPaidAPart},
       false},
      {"shippingPartnerOrderStatusChanged",
       parse(R"({"status":"picking"})"),
       holds<ShippingStatusChangedEvent>,
       {},
       false},
  };
  for (const Case& c : cases) {
    // Several rows share an event name, so the trace adds the data. It is wrapped in an array
    // because a JSON document takes only an object or an array at its root.
    SCOPED_TRACE(std::string(c.name) + " " + QJsonDocument(QJsonArray{c.data}).toJson().toStdString());
    // Opened anew for each row, so that an error logged for one row is not counted for the next.
    LogScope log;
    published.clear();
    sound.player->played.clear();
    receive(QString::fromLatin1(c.name), c.data);
    ASSERT_EQ(published.size(), 1);
    EXPECT_TRUE(c.payload(published[0]));
    EXPECT_EQ(sound.player->played, c.sounds);
    bool soundError = false;
    for (const LogEntry& entry : log.entries()) {
      // Matches the start of the message only, which leaves the rest of the line free to vary.
      if (entry.message.startsWith("PusherEventHandler: Error playing sound for event")) soundError = true;
    }
    // Checked in both directions: an error must appear where one is expected and must be absent
    // elsewhere, even when the row is silent.
    EXPECT_EQ(soundError, c.soundError);
  }
}

TEST_F(PusherEventHandlerTest, TheSoundStartsBeforeListenersHearTheEvent) {
  LogScope log;
  receive("NewOrder", parse(R"({"order":{"id":1,"type":0},"is_created_by_staff":true})"));
  // The single entry 1 means one sound had been played when the event arrived; publishing first
  // would have recorded 0.
  ASSERT_EQ(soundsWhenPublished, QList<qsizetype>{1});
  EXPECT_EQ(sound.player->played, QStringList{SoundService::newOrder});
  EXPECT_TRUE(log.has("📥 PUSHER EVENT RECEIVED: NewOrder"));
  EXPECT_TRUE(log.has("🎯 EVENT TYPE MAPPED: PusherEventType.newOrder"));
}

// With sounds on, this event plays orderWasDeposited. Switching them off must silence the player
// and leave publishing as it was.
TEST_F(PusherEventHandlerTest, SwitchedOffSoundsStillPublish) {
  sound.service->setSoundEnabled(false);
  receive("orderWasDeposited", parse(R"({"order":{"id":5}})"));
  EXPECT_EQ(published.size(), 1);
  EXPECT_TRUE(sound.player->played.isEmpty());
}

// The position in the list is the enum value: names[0], "NewOrder", must be value 0, and
// "printReceipt" value 13. Adding or moving an enumerator therefore means changing this list and
// the bound names together.
TEST(PusherEventTypeTest, WireNamesInOrder) {
  const QStringList names{"NewOrder",           "NewReservation",      "newOnsiteOrder",
                          "orderStatusChanged", "OrderCanceled",       "materialReceipt",
                          "orderDetailCancel",  "orderDetailTransfer", "orderWasPaid",
                          "orderWasDeposited",  "debtWasPaid",         "shippingPartnerOrderStatusChanged",
                          "printBill",          "printReceipt"};
  for (int i = 0; i < names.size(); ++i) {
    const auto type = static_cast<PusherEventType>(i);
    EXPECT_EQ(pusherEventTypeFromWireName(names[i]), type);
    EXPECT_EQ(pusherEventWireName(type), names[i]);
  }
  EXPECT_EQ(PusherConstants::allEvents(), names);  // the names bound on every channel
  EXPECT_EQ(pusherEventTypeFromWireName(""), PusherEventType::unknown);
  EXPECT_EQ(pusherEventTypeFromWireName("NEWORDER"), PusherEventType::unknown);
  // The printable name puts a prefix before the enumerator and is not the wire name: "NewOrder" on
  // the wire is logged as PusherEventType.newOrder.
  EXPECT_EQ(pusherEventTypeName(PusherEventType::shippingPartnerOrderStatusChanged),
            "PusherEventType.shippingPartnerOrderStatusChanged");
  EXPECT_EQ(pusherEventTypeName(PusherEventType::unknown), "PusherEventType.unknown");
}

}  // namespace
