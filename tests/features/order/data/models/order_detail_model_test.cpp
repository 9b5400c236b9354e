/*
 * Checks how orders are read and written: list entries, full orders, their lines and the records
 * nested in them. The helpers product(), line() and order() build a small valid JSON and lay the
 * fields of one case over it, and readOrder() reads an order that is expected to succeed. Some bad
 * values fall back to a default, while others make fromJson return an error that names the record,
 * the key and the path; an error in one line fails the whole order. The last test reads a full
 * fixture, writes it, reads it again and compares the two.
 */
#include "features/order/data/models/order_detail_model.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "core/logs/talker_service.h"
#include "core/utils/json_readers.h"
#include "features/order/data/models/base_order_model.h"
#include "features/order/data/models/order_count_model.h"
#include "features/order/data/models/order_item_model.h"
#include "features/order/data/models/order_payment_model.h"
#include "features/order/data/models/receipt_lite_model.h"
#include "support/order_detail_fixture.h"
#include "support/log_scope.h"

namespace {

// A parse error is reported with EXPECT because ASSERT needs a function that returns void; the
// test then goes on with an empty object.
QJsonObject parse(const char* text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
  return document.object();
}

QJsonObject product(double price) { return {{"id", 515}, {"name", "Trà đào"}, {"price", price}}; }

// insert() replaces a key that is already there, so a case can override the default product as
// well as add fields.
QJsonObject line(QJsonObject fields) {
  QJsonObject json{{"id", 9005}, {"order_id", 1}, {"product", product(40000)}};
  for (auto it = fields.begin(); it != fields.end(); ++it) json.insert(it.key(), it.value());
  return json;
}

QJsonObject order(QJsonObject fields) {
  QJsonObject json{{"id", 1}, {"code", "DH1"}};
  for (auto it = fields.begin(); it != fields.end(); ++it) json.insert(it.key(), it.value());
  return json;
}

// QJsonObject keeps its keys sorted, so equal objects give the same text, and gtest can print the
// std::string when they differ.
std::string compact(const QJsonObject& json) {
  return QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString();
}

// A failed read marks the test as failed and hands back an empty order, so callers go on without
// checking. Tests that expect an error call OrderDetailModel::fromJson themselves.
OrderDetailModel readOrder(const QJsonObject& json) {
  auto result = OrderDetailModel::fromJson(json);
  EXPECT_TRUE(result.ok()) << (result.ok() ? QString() : result.error().text()).toStdString();
  return result.ok() ? std::move(result).value() : OrderDetailModel();
}

TEST(BaseOrderModelTest, ListEntryDefaultsAmountsAndSearchKeys) {
  const BaseOrderModel entry = BaseOrderModel::fromJson(parse(R"({"id":1,"code":"ĐH-Ấn","total_price":"155,000",
      "customer_name":"Đặng Thị Ánh","address":"Phố Huế","type":9,"tables":[{"id":2,"name":"B2"},"B3"]})"));
  // A list entry without a slot has none, while a full order reads the same gap as 0.
  EXPECT_EQ(entry.slot, std::nullopt);
  EXPECT_EQ(entry.totalPrice, 155000.0);
  EXPECT_EQ(entry.tables.size(), 1);
  // The search keys are lower case and stripped of accents, with đ turned into d, so "ĐH-Ấn"
  // becomes "dh-an".
  EXPECT_EQ(entry.normalizedCode(), "dh-an");
  EXPECT_EQ(entry.normalizedCustomerName(), "dang thi anh");
  EXPECT_EQ(entry.normalizedAddress(), "pho hue");
  EXPECT_EQ(entry.getServiceTypeKimoText(), "Phục vụ tại chỗ");

  const QJsonObject written = toJson(entry);
  // Amounts are written as text with a decimal part: 155000 becomes "155000.0" and the missing
  // shipping price "0.0".
  EXPECT_EQ(written.value("total_price"), QJsonValue("155000.0"));
  EXPECT_EQ(written.value("price_ship"), QJsonValue("0.0"));
  EXPECT_EQ(written.value("slot"), QJsonValue(QJsonValue::Null));
  // The absent slot still counts as a key, since it is written as null. Adding or dropping a
  // written key changes this number.
  EXPECT_EQ(written.size(), 16);

  EXPECT_EQ(OrderCountModel::fromJson(parse(R"({"type":"2","total":7})")).total, 7);
}

TEST(OrderDetailModelTest, HeaderDifferencesFromAListEntry) {
  // customer_name is sent in the first three cases yet does not reach the result: name and phone
  // come from the customer object and stay empty without one. A numeric phone becomes text, 912
  // giving "912".
  const struct {
    const char* json;
    qint64 slot;
    QString name, phone;
  } cases[] = {
      {R"({"customer_name":"Khách lẻ"})", 0, "", ""},
      {R"({"slot":4,"customer_name":"Khách lẻ","customer":null})", 4, "", ""},
      {R"({"customer_name":"Khách lẻ","customer":{"full_name":"Lan","phone":912}})", 0, "Lan", "912"},
      // An unreadable customer is the placeholder, the order texts still come from the object.
      {R"({"customer":{"full_name":"Lan","phone":"0912","avatar":"x"}})", 0, "Lan", "0912"},
  };
  for (const auto& c : cases) {
    const OrderDetailModel detail = readOrder(parse(c.json));
    EXPECT_EQ(detail.slot, c.slot) << c.json;
    EXPECT_EQ(detail.customerName, c.name) << c.json;
    EXPECT_EQ(detail.customerPhone, c.phone) << c.json;
  }
  const OrderDetailModel placeholder = readOrder(parse(R"({"customer":{"full_name":"Lan","avatar":"x"}})"));
  ASSERT_TRUE(placeholder.customer.has_value());
  EXPECT_EQ(placeholder.customer->fullName, "Unknown Customer");
  EXPECT_EQ(placeholder.customer->id, 0);
}

TEST(OrderDetailModelTest, TypeIsReadTwiceAndWrittenOnceFromOrderType) {
  OrderDetailModel detail = readOrder(parse(R"({"type":3,"status_id":9})"));
  EXPECT_EQ(detail.type, 3);
  EXPECT_EQ(detail.orderType, 3);
  // Both fields start at 3 from the one key; changing orderType alone to 1 shows which of them the
  // writer uses.
  detail.orderType = 1;
  const QJsonObject written = toJson(detail);
  EXPECT_EQ(written.value("type"), QJsonValue(1));
  // The transfer batches can be read but are not written, which the round trip below has to allow
  // for.
  EXPECT_FALSE(written.contains("transferred_out"));
  EXPECT_FALSE(written.contains("transferred_in"));
  EXPECT_EQ(written.value("cod_commission_fee"), QJsonValue(0));
  EXPECT_EQ(written.value("total_price"), QJsonValue("0.0"));
}

TEST(OrderItemModelTest, IntegersAndRealsAndComboFlags) {
  // The number 1 or the boolean true sets the flag; the texts "1" and "true" do not. It is written
  // as 1 or 0, so a true that came in goes out as 1.
  const struct {
    QJsonValue flag;
    bool isSet;
  } flags[] = {{"1", false}, {1, true}, {true, true}, {0, false}, {"true", false}, {QJsonValue(), false}};
  for (const auto& c : flags) {
    const auto item = OrderItemModel::fromJson(line({{"is_product_set", c.flag}}));
    ASSERT_TRUE(item.ok());
    EXPECT_EQ(item->isProductSet, c.isSet) << QJsonDocument(QJsonObject{{"v", c.flag}}).toJson().constData();
    EXPECT_EQ(toJson(item.value()).value("is_product_set"), QJsonValue(c.isSet ? 1 : 0));
  }

  const auto item = OrderItemModel::fromJson(
      line({{"status", 2.7}, {"quantity", 2.5}, {"flash_sale_max_discount_quantity", "3"}, {"coupon_discount", "abc"}}));
  ASSERT_TRUE(item.ok());
  // Integer fields drop the fraction, 2.7 giving 2, while quantity is a real and keeps 2.5. An
  // unreadable discount falls to 0 without failing the line.
  EXPECT_EQ(item->status, 2);
  EXPECT_EQ(item->quantity, 2.5);
  EXPECT_EQ(item->flashSaleMaxDiscountQuantity, 3);
  EXPECT_EQ(item->couponDiscount, 0.0);
  const QJsonObject written = toJson(item.value());
  EXPECT_TRUE(isJsonInteger(written.value("status")));
  EXPECT_TRUE(isJsonInteger(written.value("flash_sale_max_discount_quantity")));
  EXPECT_EQ(written.value("quantity"), QJsonValue(2.5));
  EXPECT_EQ(written.value("parent_id"), QJsonValue(QJsonValue::Null));
  EXPECT_EQ(written.value("product").toObject().value("price"), QJsonValue(40000.0));
}

TEST(OrderItemModelTest, StrictFieldsFailTheLine) {
  // record is the model that refused the value, key the field, and path the way down to that model
  // from the line being read. The path is empty when the line itself refused; a product with a bad
  // avatar is refused by BaseProductModel, so its path is "product".
  const struct {
    QJsonObject fields;
    QString record, key, path;
  } cases[] = {
      {{{"product", QJsonValue()}}, "OrderItemModel", "product", ""},
      {{{"product", "Trà đào"}}, "OrderItemModel", "product", ""},
      {{{"product", QJsonObject{{"avatar", "x"}}}}, "BaseProductModel", "avatar", "product"},
      {{{"process_requested_at", 1766343121}}, "OrderItemModel", "process_requested_at", ""},
      {{{"reason_cancel", QJsonObject()}}, "OrderItemModel", "reason_cancel", ""},
      {{{"product_extra_selected", QJsonArray()}}, "OrderItemModel", "product_extra_selected", ""},
  };
  for (const auto& c : cases) {
    QJsonObject json = line(c.fields);
    if (c.fields.value("product").isUndefined() && c.fields.contains("product")) json.remove("product");
    const auto item = OrderItemModel::fromJson(json);
    ASSERT_FALSE(item.ok()) << c.key.toStdString();
    EXPECT_EQ(item.error().record, c.record);
    EXPECT_EQ(item.error().key, c.key);
    EXPECT_EQ(item.error().path, c.path);
  }
  // Null means none for these three fields, so it passes where a number, an empty object and an
  // empty list failed above. For product, null is an error too.
  const auto nulls = OrderItemModel::fromJson(
      line({{"process_requested_at", QJsonValue::Null}, {"reason_cancel", QJsonValue::Null},
            {"product_extra_selected", QJsonValue::Null}}));
  ASSERT_TRUE(nulls.ok());
  EXPECT_EQ(nulls->productExtraSelected, std::nullopt);
}

TEST(OrderItemModelTest, FlashSaleSplit) {
  struct Part {
    double quantity, returned, gift, flashQuantity, price, priceDiscount;
    std::optional<qint64> flashSaleId;
  };
  // In the first case 2 of 3 pieces are in the flash sale. They form a part of 2 at 30000 that
  // keeps the sale id and the gift; the other piece forms a part at 40000 that takes the return
  // and the 25000 price discount. With 0 in the sale there is just one ordinary part.
  const struct {
    double flashQuantity;
    QList<Part> parts;
  } cases[] = {
      {2, {{2, 0, 1, 2, 30000, 0, 7}, {1, 1, 0, 0, 40000, 25000, std::nullopt}}},
      {0, {{3, 1, 0, 0, 40000, 25000, std::nullopt}}},
      {3, {{3, 1, 1, 3, 30000, 25000, 7}}},
      {4, {{3, 1, 1, 4, 30000, 25000, 7}}},
  };
  for (const auto& c : cases) {
    const auto item = OrderItemModel::fromJson(
        line({{"flash_sale_id", 7}, {"quantity", 3}, {"returned_quantity", 1}, {"gift_quantity", 1},
              {"flash_sale_quantity", c.flashQuantity}, {"price", 30000}, {"price_discount", 25000},
              {"flash_sale_discount_type", 1}, {"flash_sale_discount_amount", 10000},
              {"flash_sale_max_discount_quantity", 2}, {"note", "Ít đá"}}));
    ASSERT_TRUE(item.ok());
    const QList<OrderItemModel> parts = item->expand();
    ASSERT_EQ(parts.size(), c.parts.size()) << c.flashQuantity;
    for (qsizetype i = 0; i < parts.size(); ++i) {
      const OrderItemModel& got = parts[i];
      const Part& want = c.parts[i];
      SCOPED_TRACE(testing::Message() << "flash quantity " << c.flashQuantity << ", part " << i);
      EXPECT_EQ(got.id, 9005);
      EXPECT_EQ(got.note, "Ít đá");
      EXPECT_EQ(got.quantity, want.quantity);
      EXPECT_EQ(got.returnedQuantity, want.returned);
      EXPECT_EQ(got.giftQuantity, want.gift);
      EXPECT_EQ(got.flashSaleQuantity, want.flashQuantity);
      EXPECT_EQ(got.price, want.price);
      EXPECT_EQ(got.priceDiscount, want.priceDiscount);
      EXPECT_EQ(got.flashSaleId, want.flashSaleId);
      const bool flash = want.flashSaleId.has_value();
      // The sale settings go with the sale id: the ordinary part has no type, and 0 for the amount
      // and the maximum.
      EXPECT_EQ(got.flashSaleDiscountType, flash ? std::optional<qint64>(1) : std::nullopt);
      EXPECT_EQ(got.flashSaleDiscountAmount, flash ? 10000 : 0);
      EXPECT_EQ(got.flashSaleMaxDiscountQuantity, flash ? 2 : 0);
    }
    // 3 is the quantity of the line. Once the sale covers it, even with 4, the line comes back
    // unsplit and unchanged.
    if (c.flashQuantity >= 3) {
      EXPECT_EQ(parts[0], item.value());
    }
  }
  // Without a flash_sale_id the sale quantity of 1 is ignored and the line comes back as it is.
  const auto plain = OrderItemModel::fromJson(line({{"quantity", 3}, {"flash_sale_quantity", 1}}));
  EXPECT_EQ(plain->expand(), QList<OrderItemModel>{plain.value()});

  // Reading an order applies the split itself, so orderDetails can be longer than the list that
  // came in.
  const OrderDetailModel detail = readOrder(order({{"order_details", orderDetailFixture().value("order_details")}}));
  EXPECT_EQ(detail.orderDetails.size(), 7);  // six lines, the flash-sale one in two parts
}

// gtest builds a new fixture object for each test, so log_ lives exactly as long as one test. The
// first test reads the log history by position and needs it to hold no entries but its own.
class OrderDetailFailureTest : public ::testing::Test {
 protected:
  LogScope log_;
};

TEST_F(OrderDetailFailureTest, ALineWithoutProductFailsTheOrderAndIsLogged) {
  QJsonObject broken = line({});
  broken.remove("product");
  // The good line comes first, so the error must point at index 1, and one bad line is enough to
  // lose the order.
  const auto result = OrderDetailModel::fromJson(order({{"order_details", QJsonArray{line({}), broken}}}));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().text(), "OrderItemModel: \"product\" is missing or not an object (in order_details[1])");

  QStringList messages;
  for (const LogEntry& entry : TalkerService::history()) messages << entry.message;
  // The order of the entries matters too: the message about the line, its stack trace, and then an
  // exception entry that carries the position in the order.
  ASSERT_EQ(messages.size(), 3);
  EXPECT_TRUE(messages[0].contains("Error parsing OrderItemModel: OrderItemModel: \"product\""));
  EXPECT_TRUE(messages[1].contains("Stack trace: OrderItemModel.product"));
  EXPECT_EQ(TalkerService::history()[2].kind, LogEntry::Kind::exception);
  EXPECT_TRUE(messages[2].contains("order_details[1]"));
}

TEST_F(OrderDetailFailureTest, NestedValuesThatMustBeObjects) {
  // The record tells two kinds of failure apart. A restaurant that is a text is refused by
  // OrderDetailModel under "restaurant"; an object with a bad field inside, such as configuration
  // 3, is refused by the nested model under the name of that field.
  const struct {
    QJsonObject fields;
    QString record, key;
  } cases[] = {
      {{{"restaurant", "Kimo"}}, "OrderDetailModel", "restaurant"},
      {{{"restaurant", QJsonObject{{"configuration", 3}}}}, "RestaurantModel", "configuration"},
      {{{"restaurant", QJsonObject{{"avatar", "x"}}}}, "RestaurantModel", "avatar"},
      {{{"payment_photo", "x"}}, "OrderDetailModel", "payment_photo"},
      {{{"voucher_issue", QJsonObject{{"id", 1}}}}, "VoucherIssueLiteModel", "campaign"},
      {{{"voucher_issue", 441}}, "OrderDetailModel", "voucher_issue"},
      {{{"membership", QJsonArray()}}, "OrderDetailModel", "membership"},
      {{{"customer", "Lan"}}, "OrderDetailModel", "customer"},
      {{{"order_payment", true}}, "OrderDetailModel", "order_payment"},
      {{{"order_payment", QJsonObject{{"media", "x"}}}}, "OrderPaymentModel", "media"},
      {{{"receipt", "HD1"}}, "OrderDetailModel", "receipt"},
      {{{"receipt", QJsonObject{{"photos", QJsonArray{1}}}}}, "ReceiptLiteModel", "photos"},
      {{{"payments", QJsonArray{QJsonObject{{"payment_method", 1}}}}}, "PaymentModel", "payment_method"},
  };
  for (const auto& c : cases) {
    const auto result = OrderDetailModel::fromJson(order(c.fields));
    ASSERT_FALSE(result.ok()) << c.key.toStdString();
    EXPECT_EQ(result.error().record, c.record);
    EXPECT_EQ(result.error().key, c.key);
  }
  // Null stands for an absent record under these keys. The receipt is held by pointer, so its
  // absence is nullptr and not std::nullopt.
  const OrderDetailModel nulls = readOrder(order({{"restaurant", QJsonValue::Null},
                                                  {"payment_photo", QJsonValue::Null},
                                                  {"voucher_issue", QJsonValue::Null},
                                                  {"receipt", QJsonValue::Null}}));
  EXPECT_EQ(nulls.restaurant, std::nullopt);
  EXPECT_EQ(nulls.receipt, nullptr);
}

TEST(OrderDetailModelTest, RestaurantFromItsConfiguration) {
  // With a configuration object inside, the order reads the restaurant's id and name from that
  // object, which has neither, so 5 becomes 0 and the name is empty. base_shipping_partner_id goes
  // the other way: it is taken from the restaurant and ignored in the configuration, so the 4
  // below gives 0.
  const OrderDetailModel withConfiguration = readOrder(parse(R"({"restaurant":{"id":5,"name":"Kimo Q1",
      "base_shipping_partner_id":9,"configuration":{"bank_name":"ACB"}}})"));
  ASSERT_TRUE(withConfiguration.restaurant.has_value());
  EXPECT_EQ(withConfiguration.restaurant->id, 0);
  EXPECT_EQ(withConfiguration.restaurant->name, "");
  EXPECT_EQ(withConfiguration.restaurant->baseShippingPartnerId, 9);
  EXPECT_EQ(withConfiguration.restaurant->configuration.bankName, "ACB");

  const OrderDetailModel withoutPartner =
      readOrder(parse(R"({"restaurant":{"id":5,"configuration":{"base_shipping_partner_id":4}}})"));
  EXPECT_EQ(withoutPartner.restaurant->baseShippingPartnerId, 0);

  // Without a configuration object the restaurant's own keys fill both the restaurant and its
  // configuration; the absent receipt switch defaults to 1.
  const OrderDetailModel own = readOrder(parse(R"({"restaurant":{"id":5,"name":"Kimo Q1",
      "base_shipping_partner_id":9,"bank_name":"ACB","enable_auto_print_bill":0}})"));
  EXPECT_EQ(own.restaurant->id, 5);
  EXPECT_EQ(own.restaurant->name, "Kimo Q1");
  EXPECT_EQ(own.restaurant->configuration.bankName, "ACB");
  EXPECT_EQ(own.restaurant->configuration.enableAutoPrintBill, 0);
  EXPECT_EQ(own.restaurant->configuration.enableAutoPrintReceipt, 1);
}

TEST(OrderDetailModelTest, AppliedPromotionsOnlyFromAList) {
  EXPECT_TRUE(readOrder(parse(R"({"applied_promotions":"CUOITUAN"})")).appliedPromotions.isEmpty());
  const OrderDetailModel detail = readOrder(parse(R"({"applied_promotions":[5,{"name":"Giảm 10%"}]})"));
  ASSERT_EQ(detail.appliedPromotions.size(), 1);
  EXPECT_EQ(detail.appliedPromotions[0].name, "Giảm 10%");
}

TEST(OrderDetailModelTest, EqualityBySameClassFieldsAndSharedReceipt) {
  const QJsonObject plain = parse(R"({"id":7,"code":"DH7","type":3,"customer":{"id":1,"full_name":"Lan"}})");
  EXPECT_EQ(readOrder(plain), readOrder(plain));

  for (const char* key : {"receipt", "order_payment"}) {
    QJsonObject json = plain;
    json.insert(key, QJsonObject{{"id", 1}});
    // Two reads build two receipt or payment objects, and these compare by identity, so equal JSON
    // gives unequal orders. A copy shares the object and stays equal, even as an
    // OrderDetailEntity.
    const OrderDetailModel first = readOrder(json);
    EXPECT_NE(first, readOrder(json)) << key;
    const OrderDetailEntity copy = first;
    EXPECT_EQ(copy, first) << key;
  }

  // Sharing the id is not enough: an order that was read differs from one built by hand, even
  // after conversion to the entity type.
  OrderDetailEntity byHand;
  byHand.id = 7;
  EXPECT_NE(OrderDetailEntity(readOrder(parse(R"({"id":7})"))), byHand);
}

// Fields of the fixture that a second read cannot give back equal, and why:
//  - transferredOut / transferredIn: the writer leaves the transfer batches out;
//  - restaurant: it carried a configuration, so every restaurant field was read from
//    the configuration object; written back, the restaurant is re-read from its
//    written configuration, which holds only the configuration's keys;
//  - receipt / orderPayment: compared by identity, so they are compared by their
//    written form instead.
TEST(OrderDetailModelTest, FixtureRoundTrip) {
  const OrderDetailModel first = readOrder(orderDetailFixture());
  ASSERT_EQ(first.orderDetails.size(), 7);
  ASSERT_EQ(first.transferredOut.size(), 1);
  ASSERT_TRUE(first.restaurant && first.receipt && first.orderPayment && first.customer && first.voucherIssue);
  EXPECT_EQ(first.customerName, "Nguyễn Thị Lan");
  EXPECT_EQ(first.customerPhone, "0912345678");
  EXPECT_EQ(first.totalPrice, 1245000.0);
  EXPECT_EQ(first.restaurant->name, "Kimo Quận 1");
  EXPECT_EQ(first.restaurant->baseShippingPartnerId, 2);

  const QJsonObject written = toJson(first);
  const OrderDetailModel second = readOrder(QJsonDocument::fromJson(QJsonDocument(written).toJson()).object());

  EXPECT_TRUE(second.transferredOut.isEmpty());
  EXPECT_EQ(toJson(*second.receipt), toJson(*first.receipt));
  EXPECT_EQ(toJson(*second.orderPayment), toJson(*first.orderPayment));

  // The expected order starts as the first read and takes over just the fields that cannot match,
  // so a loss in another compared field still fails the check.
  OrderDetailModel expected = first;
  expected.transferredOut.clear();
  expected.transferredIn.clear();
  expected.restaurant = second.restaurant;
  expected.receipt = second.receipt;
  expected.orderPayment = second.orderPayment;
  EXPECT_EQ(expected, second);
  // The restaurant came back from its written configuration, which holds no restaurant fields.
  EXPECT_EQ(second.restaurant->name, "");
  EXPECT_EQ(second.restaurant->baseShippingPartnerId, 2);
  EXPECT_EQ(second.restaurant->configuration, first.restaurant->configuration);

  // A second write must give the same text as the first, apart from the restaurant, whose name was
  // lost in the reread.
  QJsonObject rewritten = toJson(second);
  QJsonObject original = written;
  rewritten.remove("restaurant");
  original.remove("restaurant");
  EXPECT_EQ(compact(rewritten), compact(original));
}

}  // namespace
