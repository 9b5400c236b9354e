/*
 * Checks the functions that read loosely typed JSON values as numbers, texts, booleans, dates,
 * lists and maps. Most tests hold a table of values, written as JSON text and parsed by js(), next
 * to the expected result. Input that can't be read never throws in these cases: depending on the
 * function it gives a default, an empty optional or an empty container. The tests also fix the
 * edges, such as the limits of the integer types and numbers that aren't finite.
 */
#include "core/utils/json_readers.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace {

// Parses one JSON value written as text ("12", "12.0", "\"abc\"", "null").
QJsonValue js(const char* text) {
  // QJsonDocument needs an array or object at the top, so a single value is wrapped in an array.
  // If the text doesn't parse, the array is empty and at(0) gives an undefined value.
  const QByteArray wrapped = QByteArray("[") + text + "]";
  return QJsonDocument::fromJson(wrapped).array().at(0);
}

const QJsonValue absent = QJsonValue(QJsonValue::Undefined);
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(JsonReaders, ToInt) {
  // Numbers lose their fraction toward zero (12.9 gives 12, -12.9 gives -12), but a text must be a
  // whole number, so "12.5" falls back to the default. The range is checked before converting:
  // -2^63 is a valid qint64 and is accepted, while 2^63 is one too many. The next double below the
  // range is 2048 lower, since doubles are that far apart there.
  struct Case {
    QJsonValue input;
    qint64 defaultValue;
    qint64 expected;
  } cases[] = {
      {js("12"), 0, 12},
      {js("\"12.5\""), 0, 0},
      {js("12.9"), 0, 12},
      {js("-12.9"), 0, -12},
      {absent, 5, 5},
      {js("null"), 7, 7},
      {js("\" 42 \""), 0, 42},
      {js("\"1,234\""), 3, 3},
      {js("\"99999999999999999999\""), 1, 1},
      {js("true"), 0, 0},
      {js("[1]"), 0, 0},
      {js("\"-8\""), 0, -8},
      {js("\"+8\""), 0, 8},
      {js("\"+-5\""), 3, 3},
      {js("\"-+5\""), 3, 3},
      {js("\"+\""), 3, 3},
      {js("\"inf\""), 3, 3},
      {js("1e300"), 3, 3},
      {js("-1e300"), 3, 3},
      {QJsonValue(kInf), 3, 3},
      {QJsonValue(-kInf), 3, 3},
      {QJsonValue(kNaN), 3, 3},
      {js("9223372036854775807"), 0, std::numeric_limits<qint64>::max()},
      {js("9223372036854775808"), 3, 3},  // 2^63, one past the range, held as a real
      {js("9223372036854775808.5"), 3, 3},
      {QJsonValue(-9223372036854775808.0), 3, std::numeric_limits<qint64>::min()},
      {QJsonValue(-9223372036854777856.0), 3, 3},  // the next real below the range
  };
  for (const Case& c : cases) {
    // The value's text form is printed on failure, to tell the rows apart.
    EXPECT_EQ(toInt(c.input, c.defaultValue), c.expected) << toStrings(c.input).toStdString();
  }
}

TEST(JsonReaders, ToDoubleAndOrNull) {
  // Commas are removed wherever they stand and never act as a decimal point, so "1,5" reads as 15.
  // A boolean isn't taken as a number.
  struct Case {
    QJsonValue input;
    std::optional<double> expected;
  } cases[] = {
      {js("\"1,234.5\""), 1234.5},
      {js("\"abc\""), std::nullopt},
      {js("true"), std::nullopt},
      {js("3"), 3.0},
      {js("2.5"), 2.5},
      {js("\"1,234,567\""), 1234567.0},
      {js("\"1,5\""), 15.0},
      {js("\" -2e3 \""), -2000.0},
      {absent, std::nullopt},
      {js("1e300"), 1e300},
      {js("\"+1.5\""), 1.5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toDoubleOrNull(c.input), c.expected) << toStrings(c.input).toStdString();
    EXPECT_EQ(toDouble(c.input), c.expected.value_or(0.0));
  }
}

TEST(JsonReaders, TextNumbersReadAsTheGeneralConversionGivesThem) {
  // Plain digit forms take a quicker way than the rest; each must give what
  // QString::toDouble makes of the text once its commas are gone.
  const char* const texts[] = {"0",
                               "-0",
                               "007",
                               "12.50",
                               "-1,234.5",
                               "1,100,000",
                               "1.",
                               ".5",
                               "-.5",
                               "-",
                               "1.2.3",
                               "1,,2",
                               ",",
                               "--1",
                               "1-",
                               "0.1",
                               "2.675",
                               "9007199254740993",
                               "123456789012345678901234567890",
                               "1e5",
                               " 12 ",
                               "12 ",
                               "١٢",
                               "0x10",
                               "-0.000000000000000000001"};
  for (const char* text : texts) {
    // Works out the expected result from the rule itself: drop the commas, trim, convert. The
    // table thus needs no hand-written numbers.
    const QString cleaned = QString::fromUtf8(text).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    // The general conversion also accepts "inf" and "nan", so a successful conversion has to be
    // checked for a finite value.
    const std::optional<double> expected =
        ok && !cleaned.isEmpty() && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    const std::optional<double> got = toDoubleOrNull(QJsonValue(QString::fromUtf8(text)));
    EXPECT_EQ(got.has_value(), expected.has_value()) << text;
    if (got && expected) {
      // -0.0 equals 0.0 when compared, so for "-0" only the sign bit shows whether the minus was
      // kept.
      EXPECT_EQ(std::signbit(*got), std::signbit(*expected)) << text;
      // Exact equality is intended. 9007199254740993 is 2^53 + 1, which a double can't hold, so
      // the quicker way must round just as the general one does.
      EXPECT_EQ(*got, *expected) << text;
    }
  }
}

TEST(JsonReaders, NonFiniteNumbersAreNotNumbers) {
  // Covers values that are infinite already as well as texts that become so: "1,0e400" turns into
  // 10e400 once its comma is gone, and that overflows.
  const QJsonValue cases[] = {
      js("\"inf\""),    js("\"-inf\""),    js("\"+inf\""),     js("\"INF\""),       js("\"nan\""),
      js("\"NaN\""),    js("\"-nan\""),    js("\"infinity\""), js("\"-Infinity\""), js("\"1e400\""),
      js("\"-1e400\""), js("\"1,0e400\""), QJsonValue(kInf),   QJsonValue(-kInf),   QJsonValue(kNaN),
      js("1e400"),  // the decoder refuses a number that overflows: the value is absent
  };
  for (const QJsonValue& input : cases) {
    EXPECT_EQ(toDoubleOrNull(input), std::nullopt) << toStrings(input).toStdString();
    EXPECT_EQ(toDouble(input), 0.0) << toStrings(input).toStdString();
  }

  // In a list such elements are left out, not replaced by 0, so five elements become two.
  EXPECT_EQ(toListOf<double>(QJsonArray{1.5, kInf, kNaN, -kInf, 2.5}), (QList<double>{1.5, 2.5}));
}

TEST(JsonReaders, ToStrings) {
  // A whole number is written without a decimal point, unlike in realToString below. Null and
  // absent both give an empty text.
  const std::pair<QJsonValue, QString> cases[] = {
      {js("12"), "12"},       {js("12.5"), "12.5"}, {js("-0.25"), "-0.25"}, {js("true"), "true"},
      {js("false"), "false"}, {js("\"x\""), "x"},   {absent, ""},           {js("null"), ""},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(toStrings(input), expected);
}

TEST(JsonReaders, ToBool) {
  // As text, "true" in any case and "1" count as true. Text isn't trimmed here as it is for
  // numbers, so " true" is false. Any number but zero is true, as the 2 shows.
  const std::pair<QJsonValue, bool> cases[] = {
      {js("\"TRUE\""), true}, {js("\"yes\""), false}, {js("2"), true},          {js("0.0"), false},
      {js("\"1\""), true},    {js("\"0\""), false},   {js("\" true\""), false}, {absent, false},
      {js("true"), true},     {js("[]"), false},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(toBool(input), expected) << toStrings(input).toStdString();
}

TEST(JsonReaders, ToDateTime) {
  const auto epoch = toDateTime(js("0"));
  ASSERT_TRUE(epoch.has_value());
  // Zero is a valid time, the epoch itself, and must not be taken for a missing date.
  EXPECT_EQ(epoch->toMSecsSinceEpoch(), 0);
  EXPECT_EQ(epoch->timeSpec(), Qt::LocalTime);
  // A number with a fraction is refused, not cut to a whole one.
  EXPECT_FALSE(toDateTime(js("0.5")).has_value());
  EXPECT_FALSE(toDateTime(js("\"not a date\"")).has_value());
  EXPECT_FALSE(toDateTime(absent).has_value());

  const auto dateOnly = toDateTime(js("\"2026-03-04\""));
  ASSERT_TRUE(dateOnly);
  EXPECT_EQ(dateOnly->date(), QDate(2026, 3, 4));
  EXPECT_EQ(dateOnly->time(), QTime(0, 0));

  const auto local = toDateTime(js("\"2026-03-04 10:20:30\""));
  ASSERT_TRUE(local);
  // Text without a zone is taken as local time; a space may stand in place of the T.
  EXPECT_EQ(local->timeSpec(), Qt::LocalTime);
  EXPECT_EQ(local->time(), QTime(10, 20, 30));

  const auto utc = toDateTime(js("\"2026-03-04T10:20:30.123456Z\""));
  ASSERT_TRUE(utc);
  // Only milliseconds are kept: .123456 becomes 123.
  EXPECT_EQ(utc->toUTC().time(), QTime(10, 20, 30, 123));

  const auto offset = toDateTime(js("\"2026-03-04T17:20:30+07:00\""));
  ASSERT_TRUE(offset);
  // 17:20:30 at +07:00 is 10:20:30 UTC. Comparing in UTC keeps the check independent of the
  // machine's time zone.
  EXPECT_EQ(offset->toUTC().time(), QTime(10, 20, 30));
}

TEST(JsonReaders, RealTextAlwaysHasDecimalPoint) {
  EXPECT_EQ(realToString(12.0), "12.0");
  // Whole values keep ".0", so the text still shows that the number is a real.
  EXPECT_EQ(realToString(155000.0), "155000.0");
  EXPECT_EQ(realToString(12.5), "12.5");
}

TEST(JsonReaders, ToListAndMap) {
  // An unreadable element is dropped and the others keep their order.
  EXPECT_EQ(toListOf<qint64>(js("[1, \"x\", 2]")), (QList<qint64>{1, 2}));
  EXPECT_TRUE(toListOf<qint64>(js("\"text\"")).isEmpty());
  // The values one past either end of int are dropped, not wrapped around, while both limits
  // themselves are kept.
  EXPECT_EQ(toListOf<int>(js("[1, 2147483648, -2147483649, 2147483647, -2147483648]")),
            (QList<int>{1, 2147483647, std::numeric_limits<int>::min()}));
  EXPECT_EQ(toList(js("[1, 2]")).size(), 2);
  EXPECT_TRUE(toList(absent).isEmpty());

  EXPECT_EQ(toMapOf<qint64>(js("{\"a\": 1, \"b\": 2}")).value(QStringLiteral("b")), 2);
  // Maps are stricter than lists: a single unreadable value empties the whole map, so "a" is lost
  // as well.
  EXPECT_TRUE(toMapOf<qint64>(js("{\"a\": 1, \"b\": null}")).isEmpty());
  EXPECT_TRUE(toMap(js("[1]")).isEmpty());
}
