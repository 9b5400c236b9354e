#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include "features/order/domain/entities/base_order_entity.h"

class KimoText;

// The booking time of an order, under a title that warns about orders booked
// ahead and orders left open from an earlier day. Reads the clock when the
// order is set.
class TimeInfo : public QWidget {
  Q_OBJECT

 public:
  struct Title {
    QString text;
    QColor color;
  };

  explicit TimeInfo(QWidget* parent = nullptr);

  // The booking time must read as a date (see GeneralInfoTab).
  void setOrder(const BaseOrderEntity& order);
  void setOrder(const BaseOrderEntity& order, const QDateTime& now);

  static Title titleFor(const BaseOrderEntity& order, const QDate& bookingDay, const QDate& today);
  // "09:05", "09:05, Ngày mai", "09:05, Hôm qua" or "09:05, 3 thg 4 2025".
  static QString timeText(const QDateTime& booking, const QDate& today);

  KimoText* titleView() const { return title_; }
  KimoText* timeView() const { return time_; }

 private:
  KimoText* title_;
  KimoText* time_;
};
