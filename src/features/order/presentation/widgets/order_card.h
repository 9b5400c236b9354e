#pragma once

#include <QColor>
#include <QDate>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "features/order/domain/entities/base_order_entity.h"

class QPainter;

// What one order card shows, worked out once from the order and today's date.
struct OrderCardContent {
  enum class Middle { seated, delivery, dateOnly };
  enum class DateTag { none, bookedAhead, earlierDay };

  qint64 orderId = 0;
  QString titlePrefix;  // "Bàn " or "Phòng " before table names, else empty
  QString title;        // the table names, or the customer name, or "Khách lẻ"
  QString code;
  QString statusLabel;
  QColor statusColor;
  QColor statusTextColor;
  Middle middle = Middle::dateOnly;
  QString guests;    // seated: number of guests
  QString customer;  // seated: customer name or "Khách lẻ"
  QString address;   // delivery: the address
  bool shippingTag = false;
  DateTag dateTag = DateTag::none;
  QString timeText;
  QString totalText;

  static OrderCardContent from(const BaseOrderEntity& order, QDate today);

  QString dateTagText() const;
  QColor borderColor() const;
};

// The card's texts, on their own for the grid and the tests.
namespace OrderCardTexts {
inline const QString walkInCustomer = QStringLiteral("Khách lẻ");
inline const QString bookedAhead = QStringLiteral("Đặt trước");
inline const QString earlierDay = QStringLiteral("Đơn ngày cũ");
inline const QString shipping = QStringLiteral("Đang giao hàng");
inline const QString unknownStatus = QStringLiteral("Không xác định");

// "09:05", "09:05, Ngày mai", "18:30, Hôm qua", "18:30, 3 thg 7 2025"; empty
// when the booking time cannot be read.
QString bookingTimeText(const QString& bookingTime, QDate today);
// Cut to whole dong and grouped with dots: "1.250.000 đ".
QString totalPriceText(double totalPrice);
}  // namespace OrderCardTexts

// Paints cards; shared by the single card and the grid, which paints only the
// cards in view.
namespace OrderCardPainter {
struct Look {
  bool hovered = false;
  bool pressed = false;
  bool focused = false;
};
inline constexpr int kHeight = 148;
void paint(QPainter& painter, const QRectF& rect, const OrderCardContent& content, Look look = {});
}  // namespace OrderCardPainter

// One order card: a fixed box that paints its content; a click anywhere opens
// the order (tapped).
class OrderCard : public QWidget {
  Q_OBJECT

 public:
  explicit OrderCard(const BaseOrderEntity& order, QWidget* parent = nullptr);
  OrderCard(const BaseOrderEntity& order, QDate today, QWidget* parent = nullptr);

  const OrderCardContent& content() const { return content_; }

  QSize sizeHint() const override { return {340, OrderCardPainter::kHeight}; }

 Q_SIGNALS:
  void tapped(qint64 orderId);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  OrderCardContent content_;
  bool hovered_ = false;
  bool pressed_ = false;
};
