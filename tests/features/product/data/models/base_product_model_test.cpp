/*
 * Checks how a product is read from JSON and written back, and where the reading is lenient or
 * strict. Missing keys fall back to defaults and several spellings of the set flag count as true,
 * while a nested value of the wrong kind fails the whole read and names its key. One full sample
 * serves both the round trip and the equality checks, so a change to it must be carried into the
 * values expected there.
 */
#include "features/product/data/models/base_product_model.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <functional>

namespace {

// Text that does not parse gives an empty object here, not an error, so a typo in a sample would
// show up as a product made of defaults.
QJsonObject parse(const char* text) { return QJsonDocument::fromJson(text).object(); }

// Some values are deliberately uneven: returnable is the number 1 where need_to_be_processed is a
// real boolean, the discount has a fraction, and the extras hold a bare 7 next to an object.
const char* kFullProduct = R"({
  "id": 12, "name": "Trà đào", "is_product_set": false, "type": 2, "price": 45000, "price_discount": 40000.5,
  "quantity": 3, "product_unit_id": 4, "selling_unit_type": 1, "preparation_time": 10,
  "need_to_be_processed": true, "returnable": 1, "product_extras": [{"id": 1, "name": "Thạch"}, 7],
  "product_unit": {"id": 4, "name": "Ly", "type": "cup"},
  "avatar": {"url": "https://cdn/x.png", "thumbnail": "t", "preview": "p", "original_url": "o", "preview_url": "pu"}
})";

// Each call reads the sample anew, so a test may change its copy without touching another's.
BaseProductEntity readFull() { return BaseProductModel::fromJson(parse(kFullProduct)).value(); }

}  // namespace

TEST(BaseProductModelTest, MinimalProductReadsDefaultsAndWritesAllKeys) {
  const auto result = BaseProductModel::fromJson(parse(R"({"id": 5, "name": "Phở"})"));
  ASSERT_TRUE(result.ok());
  BaseProductEntity expected;
  expected.id = 5;
  expected.name = QStringLiteral("Phở");
  // The expected entity sets just the id and the name, so the reader's defaults must agree with
  // the entity's own initial values.
  EXPECT_EQ(*result, expected);

  const QJsonObject json = toJson(*result);
  const QStringList keys{"id",
                         "name",
                         "is_product_set",
                         "type",
                         "price",
                         "price_discount",
                         "quantity",
                         "product_unit_id",
                         "selling_unit_type",
                         "preparation_time",
                         "need_to_be_processed",
                         "returnable",
                         "product_extras",
                         "product_unit",
                         "avatar"};
  // The equal count together with the contains checks makes the key set exact: a sixteenth key
  // fails here, a renamed one fails in the loop.
  EXPECT_EQ(json.size(), keys.size());
  for (const QString& key : keys) EXPECT_TRUE(json.contains(key)) << key.toStdString();
  // An absent nested value is written as null under its key, while absent extras become an empty
  // array.
  EXPECT_TRUE(json.value("product_unit").isNull());
  EXPECT_TRUE(json.value("avatar").isNull());
  EXPECT_EQ(json.value("product_extras"), QJsonArray());
  EXPECT_EQ(json.value("price").toDouble(), 0.0);
  EXPECT_EQ(json.value("need_to_be_processed"), QJsonValue(false));
}

TEST(BaseProductModelTest, ProductSetFlagIsLenient) {
  // The inner quotes are part of the JSON: the first entry sends the string "1", the fifth the
  // number 1.
  for (const char* value : {R"("1")", R"("true")", R"("TRUE")", R"("True")", "1", "true"}) {
    const QByteArray text = QByteArray(R"({"is_product_set": )") + value + "}";
    EXPECT_TRUE(BaseProductModel::fromJson(QJsonDocument::fromJson(text).object())->isProductSet) << value;
  }
  // An unknown word such as "yes" reads as false; it does not fail the read.
  for (const char* value : {R"("0")", R"("yes")", "0", "false", "null"}) {
    const QByteArray text = QByteArray(R"({"is_product_set": )") + value + "}";
    EXPECT_FALSE(BaseProductModel::fromJson(QJsonDocument::fromJson(text).object())->isProductSet) << value;
  }
}

TEST(BaseProductModelTest, FullProductReadsAndRoundTrips) {
  const BaseProductEntity product = readFull();
  EXPECT_EQ(product.priceDiscount, 40000.5);
  EXPECT_TRUE(product.returnable);
  EXPECT_EQ(product.productExtras.size(), 2);  // kept as sent
  EXPECT_EQ(product.productUnit, (ProductUnit{4, "Ly", "cup"}));
  ASSERT_TRUE(product.avatar.has_value());
  EXPECT_EQ(product.avatar->originalUrl, "o");

  const QJsonObject written = toJson(product);
  EXPECT_EQ(written.value("product_unit").toObject(), parse(R"({"id": 4, "name": "Ly", "type": "cup"})"));
  // Reading the written JSON must give an equal entity, so a field lost or changed in either
  // direction shows up here.
  EXPECT_EQ(BaseProductModel::fromJson(written).value(), product);
}

TEST(BaseProductModelTest, WrongKindOfNestedValueFailsTheRead) {
  struct Case {
    const char* json;
    const char* key;
  };
  // Each row is valid JSON with one key of the wrong kind, including an array where an object
  // belongs and an object where an array belongs.
  for (const Case& c :
       {Case{R"({"product_extras": "x"})", "product_extras"},
        Case{R"({"product_extras": {"a": 1}})", "product_extras"},
        Case{R"({"product_unit": "kg"})", "product_unit"}, Case{R"({"product_unit": [1]})", "product_unit"},
        Case{R"({"avatar": "https://cdn/x.png"})", "avatar"}, Case{R"({"avatar": 5})", "avatar"}}) {
    const auto result = BaseProductModel::fromJson(parse(c.json));
    ASSERT_FALSE(result.ok()) << c.json;
    EXPECT_EQ(result.error().record, "BaseProductModel");
    EXPECT_EQ(result.error().key, c.key);
  }
  // Null is not a wrong kind: it reads the same as a missing key.
  const auto nulls = BaseProductModel::fromJson(parse(R"({"product_extras": null, "product_unit": null,
                                                          "avatar": null})"));
  ASSERT_TRUE(nulls.ok());
  EXPECT_TRUE(nulls->productExtras.isEmpty());
  EXPECT_FALSE(nulls->productUnit || nulls->avatar);
}

TEST(BaseProductModelTest, EveryFieldTakesPartInEquality) {
  EXPECT_EQ(readFull(), readFull());
  // There is one change per entity field, each to a value that differs from the full sample. A new
  // field needs a row here, or its absence from the comparison goes unnoticed. The discount moves
  // from 40000.5 to 40000, so a comparison that rounds down would be caught.
  const std::vector<std::function<void(BaseProductEntity&)>> changes{
      [](auto& p) { p.id = 13; },
      [](auto& p) { p.name = "Trà vải"; },
      [](auto& p) { p.isProductSet = true; },
      [](auto& p) { p.type = 3; },
      [](auto& p) { p.price = 45001; },
      [](auto& p) { p.priceDiscount = 40000; },
      [](auto& p) { p.quantity = 4; },
      [](auto& p) { p.productUnitId = 5; },
      [](auto& p) { p.sellingUnitType = 2; },
      [](auto& p) { p.preparationTime = 11; },
      [](auto& p) { p.needToBeProcessed = false; },
      [](auto& p) { p.returnable = false; },
      [](auto& p) { p.productExtras = QJsonArray{7}; },
      [](auto& p) { p.productUnit->type = "glass"; },
      [](auto& p) { p.avatar.reset(); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // A fresh copy for each change keeps the changes apart; otherwise an earlier difference would
    // hide a field that equality ignores.
    BaseProductEntity changed = readFull();
    changes[i](changed);
    EXPECT_NE(changed, readFull()) << "field " << i;
  }
}
