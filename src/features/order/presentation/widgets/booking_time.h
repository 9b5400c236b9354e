#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// An order's booking time as the order screens read it: the date and the clock
// exactly as the lenient reader gives them, without converting to local time
// (a time written with a zone reads as universal time). The order card and the
// detail's time panel both read it here, so one order shows one hour.
struct BookingTime {
  QDate date;
  QTime time;

  // None when the text does not read as a date.
  static std::optional<BookingTime> read(const QString& bookingTime);

  // "09:05", "09:05, Ngày mai", "09:05, Hôm qua" or "09:05, 3 thg 4 2025".
  QString text(QDate today) const;
};
