/*
 * Covers the smaller records around an order and its payment, such as payments, customers,
 * restaurants, vouchers, shipments and receipts. The tests feed short JSON literals to fromJson
 * and check the fields, often along with what toJson writes back. Some models return a result that
 * may hold an error, so ok() is checked before the record is used; others return the record
 * directly and settle bad values with defaults. The last test searches the error, the written form
 * and the log for a token that must not appear there.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "core/logs/talker_service.h"
#include "core/utils/json_readers.h"
#include "features/order/data/models/applied_promotion_json.h"
#include "features/order/data/models/campaign_lite_model.h"
#include "features/order/data/models/cashier_model.h"
#include "features/order/data/models/customer_model.h"
#include "features/order/data/models/order_payment_model.h"
#include "features/order/data/models/payment_method_model.h"
#include "features/order/data/models/payment_model.h"
#include "features/order/data/models/receipt_detail_model.h"
#include "features/order/data/models/receipt_lite_model.h"
#include "features/order/data/models/restaurant_model.h"
#include "features/order/data/models/shipping_order_model.h"
#include "features/order/data/models/voucher_issue_lite_model.h"
#include "support/log_scope.h"

namespace {

QJsonObject parse(const char* text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
  return document.object();
}

TEST(PaymentModelTest, LenientFieldsAndTheOptionalMethod) {
  const auto payment = PaymentModel::fromJson(parse(R"({"id":3,"total_amount":"1,500.5",
      "payment_method_id":2.9,"created_at":"yesterday"})"));
  ASSERT_TRUE(payment.ok());
  EXPECT_EQ(payment->totalAmount, 1500.5);
  // The id loses its fraction, 2.9 giving 2, and the unreadable date becomes none; neither fails
  // the payment. A payment_method that is a text does fail it, as checked below.
  EXPECT_EQ(payment->paymentMethodId, 2);
  EXPECT_EQ(payment->createdAt, std::nullopt);
  EXPECT_EQ(payment->paymentMethod, std::nullopt);

  const QJsonObject written = toJson(payment.value());
  EXPECT_TRUE(isJsonInteger(written.value("payment_method_id")));
  EXPECT_EQ(written.value("total_amount"), QJsonValue(1500.5));
  EXPECT_EQ(written.value("created_at"), QJsonValue(QJsonValue::Null));

  const auto broken = PaymentModel::fromJson(parse(R"({"payment_method":"cash"})"));
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error().key, "payment_method");
}

TEST(PaymentMethodModelTest, DescriptionIsNoneWhenAbsentAndTextOtherwise) {
  EXPECT_EQ(PaymentMethodModel::fromJson(parse(R"({"id":1})")).description, std::nullopt);
  EXPECT_EQ(PaymentMethodModel::fromJson(parse(R"({"description":5})")).description, "5");
}

TEST(OrderPaymentModelTest, OrderIdAsTextMediaAsListOnly) {
  // order_id becomes text although it is sent as the number 12. A missing media list is read as
  // empty, but a text in its place is an error.
  const auto settings = OrderPaymentModel::fromJson(parse(R"({"order_id":12,"bill_splitting_note":null})"));
  ASSERT_TRUE(settings.ok());
  EXPECT_EQ(settings->orderId, "12");
  EXPECT_TRUE(settings->media.isEmpty());
  EXPECT_EQ(settings->billSplittingNote, std::nullopt);
  EXPECT_FALSE(OrderPaymentModel::fromJson(parse(R"({"media":"x"})")).ok());
  EXPECT_FALSE(OrderPaymentModel::fromJson(parse(R"({"invoice_info_photo":"x"})")).ok());
}

TEST(CustomerModelTest, UnreadableCustomerGivesThePlaceholder) {
  // The avatar is a text, which this model cannot read, so the whole customer is replaced: id 9
  // and the name are lost with it, and no error is returned.
  const CustomerModel customer =
      CustomerModel::fromJson(parse(R"({"id":9,"full_name":"Lan","avatar":"face.png"})"));
  EXPECT_EQ(customer.id, 0);
  EXPECT_EQ(customer.fullName, "Unknown Customer");
  EXPECT_EQ(customer.phone, "");
  EXPECT_EQ(customer.avatar, std::nullopt);

  const CustomerModel read = CustomerModel::fromJson(parse(R"({"id":9,"full_name":"Lan","birthday":"1990-05-01"})"));
  EXPECT_EQ(read.fullName, "Lan");
  // The plain day is written back as midnight, with milliseconds and no time zone.
  EXPECT_EQ(toJson(read).value("birthday"), QJsonValue("1990-05-01T00:00:00.000"));
}

TEST(RestaurantModelTest, ConfigurationFromItsOwnObjectOrTheRestaurant) {
  struct Case {
    const char* json;
    QString bankName;
    qint64 autoBill, autoReceipt;
  };
  // A configuration object wins over the restaurant's own keys, so "VCB" beats "ACB"; null counts
  // as having none and falls back to those keys. A print switch that is absent or null is 1, and a
  // sent 0 is kept.
  const Case cases[] = {
      {R"({"id":5,"bank_name":"ACB"})", "ACB", 1, 1},
      {R"({"id":5,"bank_name":"ACB","enable_auto_print_bill":0,"enable_auto_print_receipt":0})", "ACB", 0, 0},
      {R"({"id":5,"bank_name":"ACB","enable_auto_print_bill":null})", "ACB", 1, 1},
      {R"({"id":5,"bank_name":"ACB","configuration":{"bank_name":"VCB"}})", "VCB", 1, 1},
      {R"({"id":5,"bank_name":"ACB","configuration":null})", "ACB", 1, 1},
  };
  for (const Case& c : cases) {
    const auto restaurant = RestaurantModel::fromJson(parse(c.json));
    ASSERT_TRUE(restaurant.ok()) << c.json;
    // Read on its own, the restaurant keeps id 5 even beside a configuration; read as part of an
    // order, it takes the id from the configuration.
    EXPECT_EQ(restaurant->id, 5);
    EXPECT_EQ(restaurant->configuration.bankName, c.bankName) << c.json;
    EXPECT_EQ(restaurant->configuration.enableAutoPrintBill, c.autoBill) << c.json;
    EXPECT_EQ(restaurant->configuration.enableAutoPrintReceipt, c.autoReceipt) << c.json;
  }
  EXPECT_FALSE(RestaurantModel::fromJson(parse(R"({"configuration":[1]})")).ok());
  EXPECT_FALSE(RestaurantModel::fromJson(parse(R"({"avatar":1})")).ok());
  // One bad picture fails the whole restaurant, and the path in the error carries its index in the
  // list.
  const auto badPicture = RestaurantModel::fromJson(parse(R"({"featured_images":[{"custom_properties":"x"}]})"));
  ASSERT_FALSE(badPicture.ok());
  EXPECT_EQ(badPicture.error().text(),
            "FeaturedImageModel: \"custom_properties\" must be an object or null (in featured_images[0])");
}

TEST(VoucherIssueLiteModelTest, StatusMayBeNoneCampaignIsRequired) {
  const auto voucher = VoucherIssueLiteModel::fromJson(parse(R"({"id":1,"campaign":{"name":"Tết"}})"));
  ASSERT_TRUE(voucher.ok());
  EXPECT_EQ(voucher->status, std::nullopt);
  EXPECT_EQ(voucher->campaign.name, "Tết");
  // A campaign that is missing, null or a text gives the same error key, whereas the missing
  // status above is simply none.
  for (const char* json : {R"({"id":1})", R"({"id":1,"campaign":null})", R"({"id":1,"campaign":"Tết"})"}) {
    const auto broken = VoucherIssueLiteModel::fromJson(parse(json));
    ASSERT_FALSE(broken.ok()) << json;
    EXPECT_EQ(broken.error().key, "campaign");
  }
}

TEST(CampaignLiteModelTest, AmountTypeReadAndWrittenAsItsCode) {
  // A code may come as a number or as text, so "3" is read as 3. The unlisted 7 becomes unknown
  // and is written as 0, so the number that came in is not kept.
  const struct {
    const char* json;
    BaseAmountType type;
    int written;
  } cases[] = {
      {R"({"base_amount_type":2})", BaseAmountType::discountByOrderTotalAmount, 2},
      {R"({"base_amount_type":"3"})", BaseAmountType::discountByShippingFee, 3},
      {R"({"base_amount_type":7})", BaseAmountType::unknown, 0},
      {R"({})", BaseAmountType::unknown, 0},
  };
  for (const auto& c : cases) {
    const CampaignLiteModel campaign = CampaignLiteModel::fromJson(parse(c.json));
    EXPECT_EQ(campaign.baseAmountType, c.type) << c.json;
    EXPECT_EQ(toJson(campaign).value("base_amount_type"), QJsonValue(c.written)) << c.json;
  }
  const CampaignLiteModel amounts = CampaignLiteModel::fromJson(parse(R"({"fixed_amount":"abc"})"));
  EXPECT_EQ(amounts.fixedAmount, 0.0);  // present but unreadable: 0, not none
  EXPECT_EQ(amounts.maxAmountOfPercentage, std::nullopt);
}

TEST(AppliedPromotionTest, IntegerOnlyIdAndLiteralTruePrimary) {
  // The text "15" is not taken as an id, and neither 1 nor "true" makes a promotion primary. The
  // flag is written as a boolean, not as 1 or 0.
  const struct {
    const char* json;
    std::optional<qint64> id;
    bool primary;
  } cases[] = {
      {R"({"promotion_id":15,"is_primary":true})", 15, true},
      {R"({"promotion_id":"15","is_primary":1})", std::nullopt, false},
      {R"({"is_primary":"true"})", std::nullopt, false},
  };
  for (const auto& c : cases) {
    const AppliedPromotionEntity promotion = AppliedPromotionEntity::fromJson(parse(c.json));
    EXPECT_EQ(promotion.promotionId, c.id) << c.json;
    EXPECT_EQ(promotion.isPrimary, c.primary) << c.json;
    EXPECT_EQ(toJson(promotion).value("is_primary"), QJsonValue(c.primary)) << c.json;
  }
}

TEST(ShippingOrderModelTest, CashOnDeliveryFlagAndFeesAsText) {
  const ShippingOrderModel shipment = ShippingOrderModel::fromJson(
      parse(R"({"is_cod":"true","shipping_fee":25000,"cod_commission_fee":"1,200.5","parner_transaction_id":"GRB-1"})"));
  // The text "true" sets this flag, unlike is_product_set on an order line, and it is written as
  // the number 1.
  EXPECT_TRUE(shipment.isCod);
  EXPECT_EQ(shipment.parnerTransactionId, "GRB-1");
  const QJsonObject written = toJson(shipment);
  EXPECT_EQ(written.value("is_cod"), QJsonValue(1));
  // Fees may come as a number or as text with commas, and they leave as text: 25000 gives
  // "25000.0" and "1,200.5" gives "1200.5".
  EXPECT_EQ(written.value("shipping_fee"), QJsonValue("25000.0"));
  EXPECT_EQ(written.value("cod_commission_fee"), QJsonValue("1200.5"));
}

TEST(ReceiptLiteModelTest, NumberAsTextAndPhotosAsTextsOnly) {
  const auto receipt = ReceiptLiteModel::fromJson(parse(R"({"receipt_number":1024})"));
  ASSERT_TRUE(receipt.ok());
  EXPECT_EQ(receipt->receiptNumber, "1024");
  // None and an empty list are kept apart: missing photos are written as null, while [] is read as
  // an empty list. An element that is not a text fails the read and is not skipped.
  EXPECT_EQ(receipt->photos, std::nullopt);
  EXPECT_EQ(toJson(receipt.value()).value("photos"), QJsonValue(QJsonValue::Null));

  const auto empty = ReceiptLiteModel::fromJson(parse(R"({"photos":[]})"));
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty->photos, QStringList());
  EXPECT_FALSE(ReceiptLiteModel::fromJson(parse(R"({"photos":["a.png",3]})")).ok());
  EXPECT_FALSE(ReceiptLiteModel::fromJson(parse(R"({"photos":"a.png"})")).ok());
}

TEST(RecordEqualityTest, ReadRecordsDifferFromHandBuiltOnesAndShortReceiptsByIdentity) {
  const QJsonObject json = parse(R"({"id":1,"name":"Tiền mặt"})");
  EXPECT_EQ(PaymentMethodModel::fromJson(json), PaymentMethodModel::fromJson(json));
  // Setting the same id and name by hand does not make the records equal, so an expected value for
  // such a comparison has to be read from JSON.
  PaymentMethodEntity byHand;
  byHand.id = 1;
  byHand.name = "Tiền mặt";
  EXPECT_NE(PaymentMethodEntity(PaymentMethodModel::fromJson(json)), byHand);

  const auto first = ReceiptLiteModel::fromJson(parse(R"({"id":1})"));
  const auto second = ReceiptLiteModel::fromJson(parse(R"({"id":1})"));
  // Equal content does not make two separately read receipts equal; a receipt compared with itself
  // is.
  EXPECT_FALSE(first.value() == second.value());
  EXPECT_TRUE(first.value() == first.value());
}

class CashierSecretTest : public ::testing::Test {
 protected:
  LogScope log_;
};

TEST_F(CashierSecretTest, VerificationTokenIsNeitherKeptWrittenNorLogged) {
  const char* secret = "tok-5f2b9c";
  // The token is placed twice: under the cashier and as a restaurant avatar of the wrong type, so
  // the read fails on a value that holds it. The error text must name the problem without quoting
  // that value.
  const QJsonObject json = parse(R"({"id":4,"cashier":{"id":2,"name":"Hà","verification_token":"tok-5f2b9c"},
      "restaurant":{"avatar":"tok-5f2b9c"}})");
  const auto failed = ReceiptDetailModel::fromJson(json);
  ASSERT_FALSE(failed.ok());
  EXPECT_FALSE(failed.error().text().contains(secret));

  // The restaurant is taken out so that the read succeeds and the cashier can be checked in the
  // written form.
  QJsonObject readable = json;
  readable.remove("restaurant");
  const auto receipt = ReceiptDetailModel::fromJson(readable);
  ASSERT_TRUE(receipt.ok());
  ASSERT_TRUE(receipt->cashier.has_value());
  const QByteArray written = QJsonDocument(toJson(receipt.value())).toJson();
  EXPECT_FALSE(written.contains(secret));
  EXPECT_FALSE(written.contains("verification_token"));
  // The loop comes last so that it covers what both the failed and the successful read logged.
  for (const LogEntry& entry : TalkerService::history()) EXPECT_FALSE(entry.message.contains(secret));
}

}  // namespace
