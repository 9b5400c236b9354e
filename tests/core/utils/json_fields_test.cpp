/*
 * Checks the field tables that turn a JSON object into a record and back. Each table entry joins a
 * key, a member and a reading rule, with an optional writing rule; json::read applies the table
 * and returns either the record or an error that names the record, key and path. Small records
 * defined here cover the rules: nested ones are read by a function with its own table, so an error
 * inside them gains its path on the way out. The later tests call readFields or single rules
 * directly.
 */
#include "core/utils/json_fields.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "core/entities/avatar_entity.h"

namespace {

struct Leaf {
  qint64 id = 0;
  // The only strict field of this record: a number or an array here fails the read, while null or
  // a text is accepted.
  std::optional<QString> note;
  bool operator==(const Leaf&) const = default;
};

// The table's type depends on its fields, so it is deduced, and the function must be defined
// before its first use. The static is built once, on the first call, and shared by reference after
// that.
const auto& leafFields() {
  static const auto table = json::fields(json::field("id", &Leaf::id, json::integer),
                                         json::field("note", &Leaf::note, json::strictTextOrNull));
  return table;
}

// Has the form that json::object and json::objects take as their reader. The name given here is
// the one that errors report for a nested failure.
JsonResult<Leaf> readLeaf(const QJsonObject& json) {
  return json::read<Leaf>("LeafModel", json, leafFields());
}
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
  // Reading and writing may differ: price is read from a number or text and written as text, paid
  // is written as 1 or 0, and hidden is read but never written.
  static const auto table = json::fields(
      json::field("id", &Sample::id, json::integer), json::field("slot", &Sample::slot, json::integerOrNull),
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
  // Lenient rules convert where they can: "7" becomes 7, "155,000" becomes 155000, and 1 becomes
  // true. The keys slot, avatar and leaf are missing without failing the read.
  const auto result = json::read<Sample>("SampleModel", parse(R"({"id":"7","price":"155,000","paid":1,
      "at":"2026-01-02T03:04:05Z","leaves":[{"id":1},5,{"id":2}],"hidden":"x"})"),
                                         sampleFields());
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->id, 7);
  EXPECT_EQ(result->slot, std::nullopt);
  EXPECT_EQ(result->price, 155000.0);
  EXPECT_TRUE(result->paid);
  EXPECT_EQ(result->avatar, std::nullopt);
  // The 5 between the two objects is dropped, since it isn't an object. Elements therefore move
  // up, and the leaf with id 2 is found at index 1.
  ASSERT_EQ(result->leaves.size(), 2);

  const QJsonObject written = json::write(result.value(), sampleFields());
  EXPECT_EQ(written.value("price"), QJsonValue("155000.0"));
  EXPECT_EQ(written.value("paid"), QJsonValue(1));
  // An empty optional is written as an explicit null; its key isn't left out.
  EXPECT_EQ(written.value("slot"), QJsonValue(QJsonValue::Null));
  EXPECT_EQ(written.value("at"), QJsonValue("2026-01-02T03:04:05.000Z"));
  EXPECT_EQ(written.value("leaves").toArray().at(1).toObject().value("id"), QJsonValue(2));
  EXPECT_FALSE(written.contains("hidden"));
}

TEST(JsonFieldsTest, StrictFieldFailsTheWholeRecordAndSaysWhere) {
  // The record and key name the innermost place that failed, and the path leads there from the
  // outer record. In the last row the second leaf has an array as its note, which gives LeafModel,
  // "note" and leaves[1].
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
    // Must stop here on success, because error() is read next.
    ASSERT_FALSE(result.ok()) << c.json;
    EXPECT_EQ(result.error().record, c.record);
    EXPECT_EQ(result.error().key, c.key);
    EXPECT_EQ(result.error().path, c.path);
  }
  const auto nested = json::read<Sample>("SampleModel", parse(R"({"leaves":[{"note":1}]})"), sampleFields());
  EXPECT_EQ(nested.error().text(), "LeafModel: \"note\" must be a text or null (in leaves[0])");
}

}  // namespace

namespace {

// Names that sort next to one another, one the start of another.
struct Close {
  QString a;
  QString ab;
  QString b;
  qint64 b2 = 0;
  std::optional<qint64> z;
  bool operator==(const Close&) const = default;
};

const auto& closeFields() {
  // The table order (b, ab, a, b2, z) differs from the sorted order in which QJsonObject keeps its
  // keys, so matching can't rely on the two running in step. A missing or null b2 gives -1 and not
  // the member's initial 0, which shows that its rule ran.
  static const auto table = json::fields(
      json::field("b", &Close::b, json::text), json::field("ab", &Close::ab, json::text),
      json::field("a", &Close::a, json::text), json::field("b2", &Close::b2, json::integerOr(-1)),
      json::field("z", &Close::z, json::integerOrNull));
  return table;
}

// One key for two fields: both read it.
const auto& twiceFields() {
  static const auto table =
      json::fields(json::field("a", &Close::a, json::text), json::field("a", &Close::ab, json::text));
  return table;
}

}  // namespace

TEST(JsonFieldsTest, EveryFieldFindsItsKeyWhateverElseTheObjectHolds) {
  // Keys beyond the table's, non-Latin ones included, in few and in many: the
  // object's own keys are walked, or with many of them the fields looked up.
  QJsonObject many = parse(R"({"a":"1","ab":"2","b":"3","b2":4,"z":5})");
  // Brings the object to 25 keys against five fields. The added keys sort between "b2" and "z", so
  // wanted keys stand on both sides of them.
  for (int i = 0; i < 20; ++i) many.insert(QStringLiteral("k%1").arg(i), i);
  const struct Case {
    const char* what;
    QJsonObject json;
    Close expected;
  } cases[] = {
      {"all", parse(R"({"a":"1","ab":"2","b":"3","b2":4,"z":5})"), {"1", "2", "3", 4, 5}},
      {"none", parse(R"({})"), {"", "", "", -1, std::nullopt}},
      {"strangers",
       parse(R"({"":"x","aa":"x","abc":"x","b1":"x","é":"x","日本":"x","ab":"2","zz":9})"),
       {"", "2", "", -1, std::nullopt}},
      {"nulls", parse(R"({"b2":null,"z":null})"), {"", "", "", -1, std::nullopt}},
      {"many keys", many, {"1", "2", "3", 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // readFields fills a record that the caller owns and reports success as a bool, with the
    // details in error.
    Close record;
    JsonReadError error;
    ASSERT_TRUE(json::readFields(c.json, record, closeFields(), error, "Close"));
    EXPECT_EQ(record, c.expected);
  }
  Close twice;
  JsonReadError error;
  // The table has no entry for the key "ab", so "y" is ignored, and both members receive the "x"
  // stored under "a".
  ASSERT_TRUE(json::readFields(parse(R"({"a":"x","ab":"y"})"), twice, twiceFields(), error, "Close"));
  EXPECT_EQ(twice.a, "x");
  EXPECT_EQ(twice.ab, "x");
}

TEST(JsonFieldsTest, TheFirstFailingFieldInTableOrderIsNamed) {
  // "leaf" comes before "leaves" in the table, after it in the object's key order.
  const auto result = json::read<Sample>("SampleModel", parse(R"({"leaves":[{"note":1}],"leaf":{"note":2}})"),
                                         sampleFields());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().record, "LeafModel");
  EXPECT_EQ(result.error().key, "note");
  // Both notes are invalid and both errors name the same record and key, so the path alone tells
  // which one was reported.
  EXPECT_EQ(result.error().path, "leaf");
}

TEST(JsonFieldsTest, AMissingKeyGivesWhatTheUndefinedValueReadsAs) {
  // QJsonObject::value() returns this for a key that isn't there, so a rule's read and missing
  // functions must agree on it.
  const QJsonValue undefined(QJsonValue::Undefined);
  JsonReadError error;
  // Both start from a value the rule must replace.
  const auto same = [&](const auto& rule, auto start) {
    auto byRead = start;
    auto byMissing = start;
    EXPECT_TRUE(rule.read(undefined, byRead, error));
    EXPECT_TRUE(rule.missing(byMissing, error));
    // Agreement isn't enough: two functions that both left the value untouched would agree too, so
    // the result must also differ from the start.
    return byRead == byMissing && !(byRead == start);
  };
  EXPECT_TRUE(same(json::integer, qint64(7)));
  // The plain rule stores a number even in an optional, so an empty start is enough to show a
  // change. The OrNull rules end up empty and therefore start from a value.
  EXPECT_TRUE(same(json::integer, std::optional<qint64>()));
  EXPECT_TRUE(same(json::integerOr(-3), qint64(7)));
  EXPECT_TRUE(same(json::integerOrNull, std::optional<qint64>(7)));
  EXPECT_TRUE(same(json::decimal, 2.5));
  EXPECT_TRUE(same(json::decimal, std::optional<double>()));
  EXPECT_TRUE(same(json::decimalOrNull, std::optional<double>(2.5)));
  EXPECT_TRUE(same(json::text, QStringLiteral("x")));
  EXPECT_TRUE(same(json::textOrNull, std::optional<QString>(QStringLiteral("x"))));
}
