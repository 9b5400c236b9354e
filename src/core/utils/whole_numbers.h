#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

// Whole parts of real numbers that came from outside (replies, stored records).
// Casting NaN, an infinity or a value beyond the target's range to an integer
// type is undefined, and so is qRound of one; go through these instead.

// The whole part (toward zero) when it fits in T; none for NaN, infinities and
// values beyond T's range.
template <std::integral T>
std::optional<T> wholePartIn(double value) {
  const double whole = std::trunc(value);
  // Both bounds are exact doubles: T's lowest value is 0 or a power of two, and
  // one past its highest is a power of two.
  const double lowest = static_cast<double>(std::numeric_limits<T>::min());
  const double pastHighest = std::ldexp(1.0, std::numeric_limits<T>::digits);
  if (!(whole >= lowest && whole < pastHighest)) return std::nullopt;  // NaN fails both
  return static_cast<T>(whole);
}

// The whole part (toward zero) clamped to T's range; NaN gives 0.
template <std::integral T>
T clampedWholePart(double value) {
  if (std::isnan(value)) return 0;
  if (const std::optional<T> whole = wholePartIn<T>(value)) return *whole;
  return value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}
