/*
 * Tests an order card in two layers. OrderCardContent::from turns an order and a given day into
 * texts, colours and a choice of middle part, which can be compared without a widget. The card
 * itself is then rendered into an image and clicked. The two helpers build a minimal order and
 * table, and each test changes just the fields it is about.
 */
#include "features/order/presentation/widgets/order_card.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "core/theme/app_theme.h"

namespace {

// The day is passed in instead of read from the clock, so words such as "Ngày mai" and the date
// tags give the same result on whichever day the tests run.
const QDate kToday(2025, 7, 10);

// The booking time lies on kToday, so an order left unchanged gets no date tag.
BaseOrderEntity order(qint64 type, qint64 status = 2) {
  BaseOrderEntity o;
  o.id = 42;
  o.code = QStringLiteral("DH2507100042");
  o.type = type;
  o.statusId = status;
  o.bookingTime = QStringLiteral("2025-07-10 12:30:00");
  return o;
}

TableEntity table(const QString& name, qint64 type) {
  TableEntity t;
  t.name = name;
  t.type = type;
  return t;
}

}  // namespace

TEST(OrderCardTest, TitleAndMiddleFollowTheServiceType) {
  BaseOrderEntity seated = order(3);
  // The tables have different types, 1 and 2, and the prefix is still "Bàn ": the first table
  // decides. A first table of type 2 gives "Phòng " in the next case.
  seated.tables = {table("A1", 1), table("A2", 2)};
  seated.customerName = QStringLiteral("Nguyễn Thị Lan");
  seated.slot = 4;
  OrderCardContent c = OrderCardContent::from(seated, kToday);
  EXPECT_EQ(c.titlePrefix, QStringLiteral("Bàn "));
  EXPECT_EQ(c.title, QStringLiteral("A1, A2"));
  EXPECT_EQ(c.middle, OrderCardContent::Middle::seated);
  EXPECT_EQ(c.guests, QStringLiteral("4"));
  EXPECT_EQ(c.customer, QStringLiteral("Nguyễn Thị Lan"));
  EXPECT_EQ(c.code, QStringLiteral("DH2507100042"));

  // A room first, no guests given, no customer.
  BaseOrderEntity room = order(2);
  room.tables = {table("VIP 1", 2)};
  c = OrderCardContent::from(room, kToday);
  EXPECT_EQ(c.titlePrefix, QStringLiteral("Phòng "));
  EXPECT_EQ(c.guests, QStringLiteral("0"));
  EXPECT_EQ(c.customer, QStringLiteral("Khách lẻ"));

  // Seated without tables: the customer, or "Khách lẻ", and only the date tag.
  BaseOrderEntity noTables = order(3);
  noTables.customerName = QStringLiteral("Trần Bảo");
  c = OrderCardContent::from(noTables, kToday);
  EXPECT_TRUE(c.titlePrefix.isEmpty());
  EXPECT_EQ(c.title, QStringLiteral("Trần Bảo"));
  EXPECT_EQ(c.middle, OrderCardContent::Middle::dateOnly);
  // With neither tables nor a customer name, the title falls back to the walk-in text.
  noTables.customerName.clear();
  EXPECT_EQ(OrderCardContent::from(noTables, kToday).title, QStringLiteral("Khách lẻ"));

  // Delivery shows the address, with the shipping tag only while shipping.
  BaseOrderEntity delivery = order(1, 4);
  delivery.address = QStringLiteral("25 Lê Thánh Tôn, Quận 1");
  c = OrderCardContent::from(delivery, kToday);
  EXPECT_EQ(c.middle, OrderCardContent::Middle::delivery);
  EXPECT_EQ(c.address, delivery.address);
  EXPECT_TRUE(c.shippingTag);
  // Only the status changes from 4 to 2, so the tag's disappearance cannot come from the address.
  delivery.statusId = 2;
  EXPECT_FALSE(OrderCardContent::from(delivery, kToday).shippingTag);
  // A delivery order without an address has nothing to show in the middle and falls back to the
  // date alone.
  delivery.address.clear();
  EXPECT_EQ(OrderCardContent::from(delivery, kToday).middle, OrderCardContent::Middle::dateOnly);

  // Take-away never shows an address; tables of a delivery order do not count.
  BaseOrderEntity takeAway = order(0);
  takeAway.address = QStringLiteral("12 Hai Bà Trưng");
  // The order has both an address and a table, yet neither reaches the card: the title is still
  // the fallback customer text.
  takeAway.tables = {table("A1", 1)};
  c = OrderCardContent::from(takeAway, kToday);
  EXPECT_EQ(c.middle, OrderCardContent::Middle::dateOnly);
  EXPECT_EQ(c.title, QStringLiteral("Khách lẻ"));
}

TEST(OrderCardTest, BookingTimeAndDateTag) {
  // The days next to today are written as words and others as a full date: 3 July seen from 5 July
  // is two days back, so it becomes "3 thg 7 2025". The form with T, a fraction and Z is read as
  // well. Empty or unreadable input gives no text and no tag instead of an error.
  const struct {
    const char* booking;
    QDate today;
    const char* text;
    OrderCardContent::DateTag tag;
  } cases[] = {
      {"2025-07-10 12:30:00", kToday, "12:30", OrderCardContent::DateTag::none},
      {"2025-07-11 09:05:00", kToday, "09:05, Ngày mai", OrderCardContent::DateTag::bookedAhead},
      {"2025-07-09 23:59:00", kToday, "23:59, Hôm qua", OrderCardContent::DateTag::earlierDay},
      {"2025-07-03 18:30:00", QDate(2025, 7, 5), "18:30, 3 thg 7 2025",
       OrderCardContent::DateTag::earlierDay},
      {"2025-12-25T07:00:00.000000Z", kToday, "07:00, 25 thg 12 2025",
       OrderCardContent::DateTag::bookedAhead},
      {"", kToday, "", OrderCardContent::DateTag::none},
      {"tối nay", kToday, "", OrderCardContent::DateTag::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.booking);
    BaseOrderEntity o = order(3);
    o.bookingTime = QString::fromUtf8(c.booking);
    const OrderCardContent content = OrderCardContent::from(o, c.today);
    EXPECT_EQ(content.timeText, QString::fromUtf8(c.text));
    EXPECT_EQ(content.dateTag, c.tag);
  }
}

// An order booked ahead keeps the border in its status colour. One from an earlier day gets the
// theme's error colour instead, although its status is the same.
TEST(OrderCardTest, TagTextsAndBorder) {
  const AppThemeData& theme = AppTheme::light();
  BaseOrderEntity o = order(3, 2);
  o.bookingTime = QStringLiteral("2025-07-11 09:05:00");
  OrderCardContent c = OrderCardContent::from(o, kToday);
  EXPECT_EQ(c.dateTagText(), QStringLiteral("Đặt trước"));
  EXPECT_EQ(c.borderColor(), c.statusColor);

  o.bookingTime = QStringLiteral("2025-07-03 18:30:00");
  c = OrderCardContent::from(o, kToday);
  EXPECT_EQ(c.dateTagText(), QStringLiteral("Đơn ngày cũ"));
  EXPECT_EQ(c.borderColor(), theme.colors.error);
}

TEST(OrderCardTest, StatusBadgeUsesTheStatusOwnLabel) {
  OrderCardContent c = OrderCardContent::from(order(1, 2), kToday);
  EXPECT_EQ(c.statusLabel, QStringLiteral("Đã xác nhận"));
  // fromRgba takes alpha in the highest byte, so the leading FF means opaque.
  EXPECT_EQ(c.statusColor, QColor::fromRgba(0xFF2563EB));
  EXPECT_EQ(c.statusTextColor, QColor(Qt::white));
  // A status id that is not known still gets a readable label.
  c = OrderCardContent::from(order(3, 99), kToday);
  EXPECT_EQ(c.statusLabel, QStringLiteral("Không xác định"));
}

TEST(OrderCardTest, TotalIsCutAndGroupedWithDots) {
  EXPECT_EQ(OrderCardTexts::totalPriceText(1250000.9), QStringLiteral("1.250.000 đ"));
  EXPECT_EQ(OrderCardTexts::totalPriceText(0), QStringLiteral("0 đ"));
  EXPECT_EQ(OrderCardTexts::totalPriceText(999.99), QStringLiteral("999 đ"));
  EXPECT_EQ(OrderCardTexts::totalPriceText(-1500.7), QStringLiteral("-1.500 đ"));
  EXPECT_EQ(OrderCardTexts::totalPriceText(std::nan("")), QStringLiteral("0 đ"));
}

TEST(OrderCardTest, PaintsServerTextsAsTheyAreAndOpensOnTap) {
  BaseOrderEntity o = order(1, 4);
  // The markup must come through as plain characters, and the text is long enough to exceed the
  // card's width of 326.
  o.customerName = QStringLiteral("<b>Khách</b> & <i>bạn</i> rất dài để cắt ở cạnh của thẻ đơn hàng");
  o.address =
      QStringLiteral("<img src=x> 25 Lê Thánh Tôn, Phường Bến Nghé, Quận 1, Thành phố Hồ Chí Minh, Việt Nam");
  OrderCard card(o, kToday);
  card.resize(326, OrderCardPainter::kHeight);
  EXPECT_EQ(card.content().title, o.customerName);
  // Twice the card's size at a pixel ratio of 2, so the card paints in its own coordinates while
  // pixels are read at doubled ones.
  QImage image(card.size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  image.fill(Qt::white);
  {
    // The inner block destroys the painter, which ends painting before the image is read.
    QPainter p(&image);
    card.render(&p);
  }
  // The border in the status colour was drawn.
  EXPECT_NE(image.pixelColor(image.width() / 2, 0), QColor(Qt::white));

  QSignalSpy tapped(&card, &OrderCard::tapped);
  card.show();
  QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(100, 80));
  ASSERT_EQ(tapped.count(), 1);
  EXPECT_EQ(tapped.at(0).at(0).toLongLong(), 42);
}
