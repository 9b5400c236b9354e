/*
 * Shows one payment line in a widget, checks its texts, button width and background, and clicks
 * its remove button to see that the callback runs once.
 */
#include "features/order/presentation/widgets/payment_item.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/presentation/ui_kit/typography/kimo_text.h"

TEST(PaymentItem, ShowsTheMethodAndAmountAndRemoves) {
  PaymentItemEntity line;
  line.paymentMethod.id = 2;
  line.paymentMethod.type = 2;
  line.paymentMethod.name = QStringLiteral("Chuyển khoản");
  line.amount = 1250000;
  line.isAutoFilled = true;
  int removed = 0;
  PaymentItem row(line, [&] { ++removed; });
  row.resize(360, row.sizeHint().height());
  row.show();

  EXPECT_EQ(row.nameView()->text(), QStringLiteral("Chuyển khoản"));
  EXPECT_EQ(row.amountView()->text(), QStringLiteral("1,250,000"));
  EXPECT_GE(row.removeButton()->width(), 26);
  // The light orange box.
  const QImage image = row.grab().toImage();
  // Taken near the left edge at half height, to hit the box's background and not the text.
  EXPECT_EQ(QColor(image.pixel(6, row.height() / 2)), QColor(0xFF, 0xF3, 0xE0));

  QTest::mouseClick(row.removeButton(), Qt::LeftButton);
  EXPECT_EQ(removed, 1);
}
