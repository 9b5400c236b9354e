#include "features/order/presentation/widgets/time_info.h"

#include <QJsonValue>
#include <QVBoxLayout>

#include "core/enums/service_type.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"
#include "core/utils/json_readers.h"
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
  const std::optional<QDateTime> parsed = toDateTime(QJsonValue(order.bookingTime));
  if (!parsed) {
    title_->setText({});
    time_->setText({});
    return;
  }
  const QDateTime booking = parsed->toLocalTime();
  const QDate today = now.toLocalTime().date();
  const Title title = titleFor(order, booking.date(), today);
  title_->setText(title.text);
  title_->setColor(title.color);
  time_->setText(timeText(booking, today));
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
  if (bookingDay < today && order.statusId != 5 && order.statusId != 6) {
    return {QStringLiteral("Đơn cũ chưa kết thúc"), Palette::red};
  }
  return plain;
}

QString TimeInfo::timeText(const QDateTime& booking, const QDate& today) {
  const QString clock = booking.toString(QStringLiteral("HH:mm"));
  const QDate day = booking.date();
  if (day == today) return clock;
  if (day == today.addDays(1)) return clock + QStringLiteral(", Ngày mai");
  if (day == today.addDays(-1)) return clock + QStringLiteral(", Hôm qua");
  return clock + QStringLiteral(", %1 thg %2 %3").arg(day.day()).arg(day.month()).arg(day.year());
}
