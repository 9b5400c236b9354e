/*
 * Keeps one process-wide clock: a start moment fixed on first use and an offset that shifts the
 * system time.
 */
#include "support/demo_clock.h"

#include <optional>

namespace {

struct Clock {
  std::optional<QDateTime> start;
  qint64 offsetMs = 0;  // from the system clock
};

Clock& demoClock() {
  static Clock c;
  return c;
}

QDateTime systemNow() { return QDateTime::currentDateTime(); }

}  // namespace

namespace DemoClock {

QDateTime start() {
  Clock& c = demoClock();
  if (!c.start) {
    QDateTime now = systemNow().addMSecs(c.offsetMs);
    // Dropping the milliseconds makes the start survive a round trip through stamp().
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    c.start = now;
  }
  return *c.start;
}

QDateTime now() { return std::max(start(), systemNow().addMSecs(demoClock().offsetMs)); }

void startAt(const QDateTime& at) {
  Clock& c = demoClock();
  // With the system at 10:00 and `at` 08:00 the offset is minus two hours, so now() keeps running
  // from 08:00.
  c.offsetMs = systemNow().msecsTo(at);
  c.start = at;
}

void reset() { demoClock() = Clock{}; }

QString stamp(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString isoStamp(const QDateTime& when) {
  return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000Z");
}

}  // namespace DemoClock
