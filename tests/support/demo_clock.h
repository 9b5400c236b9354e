#pragma once

#include <QDateTime>
#include <QString>

// The demo back office's time. Every sample record lies before start(); what
// staff do while the demo runs (a shipment, a payment, a receipt, a debt)
// takes now().
namespace DemoClock {
// The instant the demo started, to the second: fixed at the first call.
QDateTime start();
// The current time, never before start().
QDateTime now();
// Starts over as if the demo had started at `at`; now() runs on from there.
void startAt(const QDateTime& at);
// Back to the system clock; the start is fixed again at the next call.
void reset();

// "yyyy-MM-dd HH:mm:ss" in local time, as the back office writes booking and line times.
QString stamp(const QDateTime& when);
// ISO 8601 in UTC with microseconds, as the back office writes created_at.
QString isoStamp(const QDateTime& when);
}  // namespace DemoClock
