/*
 * Pins how a double becomes a whole number of a given integer type at the edges of int, qint64,
 * quint16 and quint64. Both functions drop the fraction toward zero; for a result outside the type
 * wholePartIn gives nullopt, while clampedWholePart gives the nearest bound, and 0 for NaN.
 */
#include "core/utils/whole_numbers.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <limits>

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr qint64 kLongMax = std::numeric_limits<qint64>::max();
constexpr qint64 kLongMin = std::numeric_limits<qint64>::min();

}  // namespace

// The range is judged after the fraction is dropped: 2147483647.9 becomes 2147483647 and fits,
// while 2147483648.0 is one past the top and does not.
TEST(WholeNumbers, IntegerRange) {
  struct Case {
    double input;
    std::optional<int> fits;
    int clamped;
  } cases[] = {
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {-0.5, 0, 0},
      {2147483647.0, kIntMax, kIntMax},
      {2147483647.9, kIntMax, kIntMax},
      {2147483648.0, std::nullopt, kIntMax},
      {-2147483648.0, kIntMin, kIntMin},
      {-2147483648.9, kIntMin, kIntMin},
      {-2147483649.0, std::nullopt, kIntMin},
      {1e300, std::nullopt, kIntMax},
      {-1e300, std::nullopt, kIntMin},
      {kInf, std::nullopt, kIntMax},
      {-kInf, std::nullopt, kIntMin},
      {kNaN, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wholePartIn<int>(c.input), c.fits) << c.input;
    EXPECT_EQ(clampedWholePart<int>(c.input), c.clamped) << c.input;
  }
}

// Just below 2^63 doubles lie 1024 apart, so kLongMax has no double of its own: converted, it
// would round up to 2^63, which is out of range. The lower bound, -2^63, is exact and fits.
TEST(WholeNumbers, SixtyFourBitRange) {
  struct Case {
    double input;
    std::optional<qint64> fits;
    qint64 clamped;
  } cases[] = {
      {1700000000.9, 1700000000, 1700000000},
      {9223372036854774784.0, 9223372036854774784, 9223372036854774784},  // the largest real in range
      {9223372036854775808.0, std::nullopt, kLongMax},                    // 2^63
      {-9223372036854775808.0, kLongMin, kLongMin},
      {-9223372036854777856.0, std::nullopt, kLongMin},  // the next real below -2^63
      {1e300, std::nullopt, kLongMax},
      {-1e300, std::nullopt, kLongMin},
      {kInf, std::nullopt, kLongMax},
      {-kInf, std::nullopt, kLongMin},
      {kNaN, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wholePartIn<qint64>(c.input), c.fits) << c.input;
    EXPECT_EQ(clampedWholePart<qint64>(c.input), c.clamped) << c.input;
  }
}

TEST(WholeNumbers, UnsignedRange) {
  EXPECT_EQ(wholePartIn<quint16>(65535.5), 65535);
  EXPECT_EQ(wholePartIn<quint16>(65536.0), std::nullopt);
  // Dropping the fraction of -0.9 leaves 0, which an unsigned type holds; -1.0 keeps its sign and
  // is refused.
  EXPECT_EQ(wholePartIn<quint16>(-0.9), 0);
  EXPECT_EQ(wholePartIn<quint16>(-1.0), std::nullopt);
  EXPECT_EQ(clampedWholePart<quint64>(-1e300), 0u);
  EXPECT_EQ(clampedWholePart<quint64>(1e300), std::numeric_limits<quint64>::max());
}
