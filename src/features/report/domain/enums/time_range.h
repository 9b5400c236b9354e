#pragma once

#include <QList>
#include <QString>
#include <optional>

// The filter's time ranges. Requests carry the two dates a range stands for,
// never the range itself.
enum class TimeRange { today, week, month, custom };

// Every range, in declaration order.
const QList<TimeRange>& timeRanges();
// "today", "week", "month", "custom".
QString timeRangeValue(TimeRange range);
std::optional<TimeRange> timeRangeFromValue(const QString& value);
// "Hôm nay", "Tuần này", "Tháng này", "Tùy chỉnh".
QString timeRangeLabel(TimeRange range);
