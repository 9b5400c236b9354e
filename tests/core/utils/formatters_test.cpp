/*
 * Checks the text helpers for money, dates and search. Most tests run a table of inputs and
 * expected texts through one function. The money input formatter is the exception: it is driven
 * step by step, each result being the starting point of the next edit, as in a text field.
 */
#include <gtest/gtest.h>

#include "core/utils/formatters.h"

TEST(Formatters, FormatCurrency) {
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Rounding comes before grouping, so
  // 999.5 gains a comma as "1,000". The minus sign doesn't count as a digit, so -100 has no comma.
  const std::pair<double, QString> cases[] = {
      {999.5, "1,000"}, {0, "0"},           {-1000, "-1,000"}, {-100, "-100"},
      {-123456, "-123,456"}, {123456, "123,456"}, {1234, "1,234"}, {2.5, "3"}, {-2.5, "-3"},
  };
  for (const auto& [amount, expected] : cases) EXPECT_EQ(formatCurrency(amount), expected) << amount;
}

TEST(Formatters, CurrencyFormatterFormat) {
  // -0.4 rounds to zero and must lose its sign: "0", not "-0".
  const std::pair<double, QString> cases[] = {
      {1234567.6, "1,234,568"}, {0, "0"}, {-1500, "-1,500"}, {0.4, "0"}, {-0.4, "0"},
  };
  for (const auto& [amount, expected] : cases) EXPECT_EQ(CurrencyFormatter::format(amount), expected) << amount;
}

TEST(Formatters, CurrencyTextInput) {
  using V = CurrencyTextInputFormatter::Value;
  // Each step: the text the field would hold after the user's edit, and what it shows.
  struct Step {
    QString typed;
    V shown;
  };
  // The number beside each text is the cursor position. Text is reduced to its digits and
  // regrouped, so "1.234.567 đ" becomes "1,234,567" with the cursor at 9. A leading zero gives way
  // to the next digit, but "00" empties the field.
  const std::vector<std::vector<Step>> scenarios = {
      {{"1", {"1", 1}}, {"12", {"12", 2}}, {"123", {"123", 3}}, {"1234", {"1,234", 5}}},
      {{"1234", {"1,234", 5}}, {"1234", {"1,234", 5}}},  // comma deleted inside: rebuilt
      {{"0", {"0", 1}}, {"05", {"5", 1}}},
      {{"0", {"0", 1}}, {"00", {"", 0}}},
      {{"1.234.567 đ", {"1,234,567", 9}}},
      {{"-", {"-", 1}}, {"-5", {"-5", 2}}},
      {{"", {"", 0}}},
  };
  for (const auto& steps : scenarios) {
    CurrencyTextInputFormatter formatter;
    V current;
    for (const Step& step : steps) {
      // The edit is placed with its cursor at the end of the typed text.
      current = formatter.formatEditUpdate(current, {step.typed, static_cast<int>(step.typed.size())});
      EXPECT_EQ(current, step.shown) << step.typed.toStdString() << " -> " << current.text.toStdString();
    }
  }
}

TEST(Formatters, CurrencyTextInputDeletingTrailingSeparatorDropsADigit) {
  CurrencyTextInputFormatter formatter;
  // Only the trailing space was deleted, so the digits are unchanged and regrouping alone would
  // give "1,234" again. The last digit goes instead, leaving 123.
  const auto shown = formatter.formatEditUpdate({"1,234 ", 6}, {"1,234", 5});
  EXPECT_EQ(shown.text, "123");
}

TEST(Formatters, DateFormatter) {
  const QDateTime time(QDate(2026, 12, 1), QTime(9, 5, 7));
  const std::pair<QString, QString> cases[] = {
      {"dd/MM/yyyy", "01/12/2026"}, {"dd/MM/yyyy HH:mm", "01/12/2026 09:05"}, {"HH:mm", "09:05"},
      {"HH:mm:ss", "09:05:07"},     {"yyyy-MM-dd", "2026-12-01"},
  };
  for (const auto& [pattern, expected] : cases) EXPECT_EQ(DateFormatter::format(time, pattern), expected);
  EXPECT_EQ(DateFormatter::format(std::nullopt, "dd/MM/yyyy"), "");
}

TEST(Formatters, NormalizeString) {
  // Accented letters stored as one character become plain lower-case ones. "Đ" needs a mapping of
  // its own, since Unicode doesn't decompose it into D and a mark.
  const std::pair<QString, QString> cases[] = {
      {"Bánh mì Đặc biệt", "banh mi dac biet"},
      {"ĐẶNG", "dang"},
      {"Phở Bò Tái", "pho bo tai"},
      {"Cà phê sữa đá", "ca phe sua da"},
      {"Thuỷ Ỷ", "thuy y"},
      {QString::fromUtf8("a\xcc\x81"), QString::fromUtf8("a\xcc\x81")},  // combining mark stays
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(normalizeString(input), expected) << input.toStdString();
}
