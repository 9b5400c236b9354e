/*
 * Lists the time ranges and converts them to and from text codes and to display labels. Reading a
 * code goes through timeRanges and timeRangeValue, so a new range must be added to both to be
 * recognised.
 */
#include "features/report/domain/enums/time_range.h"

const QList<TimeRange>& timeRanges() {
  static const QList<TimeRange> all{TimeRange::today, TimeRange::week, TimeRange::month, TimeRange::custom};
  return all;
}

QString timeRangeValue(TimeRange range) {
  switch (range) {
    case TimeRange::today: return QStringLiteral("today");
    case TimeRange::week: return QStringLiteral("week");
    case TimeRange::month: return QStringLiteral("month");
    case TimeRange::custom: return QStringLiteral("custom");
  }
  // Reached only for a value outside the enumerators.
  return {};
}

// Exact match, so "Today" or an empty string gives none.
std::optional<TimeRange> timeRangeFromValue(const QString& value) {
  for (TimeRange range : timeRanges()) {
    if (timeRangeValue(range) == value) return range;
  }
  return std::nullopt;
}

QString timeRangeLabel(TimeRange range) {
  switch (range) {
    case TimeRange::today: return QStringLiteral("Hôm nay");
    case TimeRange::week: return QStringLiteral("Tuần này");
    case TimeRange::month: return QStringLiteral("Tháng này");
    case TimeRange::custom: return QStringLiteral("Tùy chỉnh");
  }
  return {};
}
