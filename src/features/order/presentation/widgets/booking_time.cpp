/*
 * Reads a booking time and writes it as a label relative to a day the caller supplies, so nothing
 * here looks up the current date.
 */
#include "features/order/presentation/widgets/booking_time.h"

#include <QDateTime>
#include <QJsonValue>

#include "core/utils/json_readers.h"

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

std::optional<BookingTime> BookingTime::read(const QString& bookingTime) {
  const std::optional<QDateTime> when = toDateTime(QJsonValue(bookingTime));
  if (!when) return std::nullopt;
  return BookingTime{when->date(), when->time()};
}

QString BookingTime::text(QDate today) const {
  const QString clock = twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
  if (date == today) return clock;
  if (date == today.addDays(1)) return clock + QStringLiteral(", Ngày mai");
  if (date == today.addDays(-1)) return clock + QStringLiteral(", Hôm qua");
  // Reached from two days away in either direction; the year is written even when it matches
  // today's.
  return clock + QStringLiteral(", %1 thg %2 %3").arg(date.day()).arg(date.month()).arg(date.year());
}
