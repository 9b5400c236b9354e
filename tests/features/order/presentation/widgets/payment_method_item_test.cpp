/*
 * Checks how a payment method's type picks the button's colours and picture through static
 * functions, and then that a real button shows its name in capitals, paints the chosen background
 * and calls back once per click.
 */
#include "features/order/presentation/widgets/payment_method_item.h"

#include <gtest/gtest.h>

#include <QTest>

TEST(PaymentMethodItem, TheTypeGivesColoursAndPicture) {
  // Types 1 to 3 put white text on a strong colour and reuse that colour as the tint. Type 4 has a
  // nearly white background, so its text is black and its tint dark grey; types 0 and 5 differ
  // from it only in the picture.
  const struct {
    qint64 type;
    QColor background;
    QColor text;
    QColor tint;
    PaymentGlyph glyph;
  } cases[] = {
      {1, QColor(0x38, 0x8E, 0x3C), Qt::white, QColor(0x38, 0x8E, 0x3C), PaymentGlyph::money},
      {2, QColor(0x19, 0x76, 0xD2), Qt::white, QColor(0x19, 0x76, 0xD2), PaymentGlyph::accountBalance},
      {3, QColor(0xD3, 0x2F, 0x2F), Qt::white, QColor(0xD3, 0x2F, 0x2F), PaymentGlyph::wallet},
      {4, QColor(0xFA, 0xFA, 0xFA), Qt::black, QColor(0x42, 0x42, 0x42), PaymentGlyph::creditCard},
      // Unknown kinds look like a card, with the generic picture.
      {0, QColor(0xFA, 0xFA, 0xFA), Qt::black, QColor(0x42, 0x42, 0x42), PaymentGlyph::payment},
      {5, QColor(0xFA, 0xFA, 0xFA), Qt::black, QColor(0x42, 0x42, 0x42), PaymentGlyph::payment},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaymentMethodItem::backgroundColor(c.type), c.background) << c.type;
    EXPECT_EQ(PaymentMethodItem::textColor(c.type), c.text) << c.type;
    EXPECT_EQ(PaymentMethodItem::foregroundColor(c.type), c.tint) << c.type;
    EXPECT_EQ(PaymentMethodItem::glyph(c.type), c.glyph) << c.type;
  }
}

TEST(PaymentMethodItem, ShowsTheNameInCapitalsAndCallsBack) {
  PaymentMethodEntity cash;
  cash.id = 1;
  cash.type = 1;
  cash.name = QStringLiteral("Tiền mặt");
  int taps = 0;
  PaymentMethodItem item(cash, [&] { ++taps; });
  item.resize(200, PaymentMethodItem::kHeight);
  item.show();
  EXPECT_EQ(item.label(), QStringLiteral("TIỀN MẶT"));
  EXPECT_EQ(item.height(), 50);

  // The button paints its background colour.
  const QImage image = item.grab().toImage();
  // Four pixels below the top edge, to stay clear of the label.
  EXPECT_EQ(QColor(image.pixel(100, 4)), QColor(0x38, 0x8E, 0x3C));

  QTest::mouseClick(&item, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
}
