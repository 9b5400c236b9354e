/*
 * Shows when an order is booked for, under a title chosen from the service type, the status and
 * the booking day. setOrder reads the booking time, takes the current day once and uses it for
 * both texts.
 */
#include "features/order/presentation/widgets/time_info.h"

#include <QVBoxLayout>

#include "core/enums/service_type.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"
#include "features/order/presentation/widgets/booking_time.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"

using namespace DetailPanel;

TimeInfo::TimeInfo(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  title_ = text({}, 13, 600);
  time_ = text({}, 15, 600, Palette::ink);
  layout->addWidget(title_);
  layout->addWidget(time_);
}

void TimeInfo::setOrder(const BaseOrderEntity& order) { setOrder(order, QDateTime::currentDateTime()); }

void TimeInfo::setOrder(const BaseOrderEntity& order, const QDateTime& now) {
  // Read as the order card reads it, so both show the same hour and day.
  const std::optional<BookingTime> booking = BookingTime::read(order.bookingTime);
  // A booking time that does not read leaves both lines empty, with no text from the previous
  // order.
  if (!booking) {
    title_->setText({});
    time_->setText({});
    return;
  }
  // Converted to local time before the day is taken: 18:00 UTC on the 3rd is already the 4th at
  // UTC+7.
  const QDate today = now.toLocalTime().date();
  const Title title = titleFor(order, booking->date, today);
  title_->setText(title.text);
  title_->setColor(title.color);
  time_->setText(booking->text(today));
}

TimeInfo::Title TimeInfo::titleFor(const BaseOrderEntity& order, const QDate& bookingDay,
                                   const QDate& today) {
  const Title ahead{QStringLiteral("Đã đặt trước"), Palette::orange};
  QColor plainColor = AppTheme::light().colors.onSurfaceVariant;
  plainColor.setAlphaF(0.85f);
  const Title plain{QStringLiteral("Thời gian"), plainColor};
  if (SiteSettings::servesAtTables(static_cast<int>(order.type))) {
    return order.statusId == 2 ? ahead : plain;
  }
  if (bookingDay > today) return ahead;
  // For a booking on the 3rd seen on the 4th, status 4 gives the red warning, while 5 and 6 give
  // the plain title.
  if (bookingDay < today && order.statusId != 5 && order.statusId != 6) {
    return {QStringLiteral("Đơn cũ chưa kết thúc"), Palette::red};
  }
  return plain;
}

QString TimeInfo::timeText(const QDateTime& booking, const QDate& today) {
  return BookingTime{booking.date(), booking.time()}.text(today);
}
