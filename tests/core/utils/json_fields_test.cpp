#include "core/utils/json_fields.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "core/entities/avatar_entity.h"

namespace {

struct Leaf {
  qint64 id = 0;
  std::optional<QString> note;
  bool operator==(const Leaf&) const = default;
};

const auto& leafFields() {
  static const auto table = json::fields(json::field("id", &Leaf::id, json::integer),
                                         json::field("note", &Leaf::note, json::strictTextOrNull));
  return table;
}

JsonResult<Leaf> readLeaf(const QJsonObject& json) { return json::read<Leaf>("LeafModel", json, leafFields()); }
QJsonObject toJson(const Leaf& leaf) { return json::write(leaf, leafFields()); }

struct Sample {
  qint64 id = 0;
  std::optional<qint64> slot;
  double price = 0;
  bool paid = false;
  std::optional<QDateTime> at;
  std::optional<AvatarEntity> avatar;
  std::optional<Leaf> leaf;
  QList<Leaf> leaves;
  QString hidden;
};

const auto& sampleFields() {
  static const auto table = json::fields(
      json::field("id", &Sample::id, json::integer),
      json::field("slot", &Sample::slot, json::integerOrNull),
      json::field("price", &Sample::price, json::decimal, json::asDecimalText),
      json::field("paid", &Sample::paid, json::oneOrTrue, json::asOneZero),
      json::field("at", &Sample::at, json::dateText),
      json::field("avatar", &Sample::avatar, json::object(AvatarEntity::fromJson)),
      json::field("leaf", &Sample::leaf, json::object(readLeaf)),
      json::field("leaves", &Sample::leaves, json::objects(readLeaf)),
      json::field("hidden", &Sample::hidden, json::text, json::notWritten));
  return table;
}

QJsonObject parse(const char* text) { return QJsonDocument::fromJson(text).object(); }

TEST(JsonFieldsTest, LenientFieldsFallBackAndWriteInTheirForms) {
  const auto result = json::read<Sample>("SampleModel", parse(R"({"id":"7","price":"155,000","paid":1,
      "at":"2026-01-02T03:04:05Z","leaves":[{"id":1},5,{"id":2}],"hidden":"x"})"),
                                         sampleFields());
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->id, 7);
  EXPECT_EQ(result->slot, std::nullopt);
  EXPECT_EQ(result->price, 155000.0);
  EXPECT_TRUE(result->paid);
  EXPECT_EQ(result->avatar, std::nullopt);
  ASSERT_EQ(result->leaves.size(), 2);

  const QJsonObject written = json::write(result.value(), sampleFields());
  EXPECT_EQ(written.value("price"), QJsonValue("155000.0"));
  EXPECT_EQ(written.value("paid"), QJsonValue(1));
  EXPECT_EQ(written.value("slot"), QJsonValue(QJsonValue::Null));
  EXPECT_EQ(written.value("at"), QJsonValue("2026-01-02T03:04:05.000Z"));
  EXPECT_EQ(written.value("leaves").toArray().at(1).toObject().value("id"), QJsonValue(2));
  EXPECT_FALSE(written.contains("hidden"));
}

TEST(JsonFieldsTest, StrictFieldFailsTheWholeRecordAndSaysWhere) {
  struct Case {
    const char* json;
    QString record, key, path;
  };
  const Case cases[] = {
      {R"({"avatar":"pic"})", "SampleModel", "avatar", ""},
      {R"({"leaf":{"note":5}})", "LeafModel", "note", "leaf"},
      {R"({"leaves":[{"id":1},{"note":[]}]})", "LeafModel", "note", "leaves[1]"},
  };
  for (const Case& c : cases) {
    const auto result = json::read<Sample>("SampleModel", parse(c.json), sampleFields());
    ASSERT_FALSE(result.ok()) << c.json;
    EXPECT_EQ(result.error().record, c.record);
    EXPECT_EQ(result.error().key, c.key);
    EXPECT_EQ(result.error().path, c.path);
  }
  const auto nested = json::read<Sample>("SampleModel", parse(R"({"leaves":[{"note":1}]})"), sampleFields());
  EXPECT_EQ(nested.error().text(), "LeafModel: \"note\" must be a text or null (in leaves[0])");
}

}  // namespace
