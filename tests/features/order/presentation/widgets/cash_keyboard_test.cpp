/*
 * Checks the cash keypad's short amount labels, its three-by-three layout and the callback that
 * receives a tapped key's amount. The widget is resized and shown before positions are read,
 * because the geometry checks depend on that size.
 */
#include "features/order/presentation/widgets/cash_keyboard.h"

#include <gtest/gtest.h>

#include <QTest>

TEST(CashKeyboard, ShortLabels) {
  const struct {
    // Amounts are rounded to whole units, halves upward: 1500000 is 1.5 million and reads "2M",
    // 2500 reads "3K". Below 1000 the number stays plain.
    qint64 amount;
    const char* label;
  } cases[] = {{1000000, "1M"}, {1500000, "2M"}, {1000, "1K"}, {999, "999"}, {2500, "3K"}, {500000, "500K"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CashKeyboard::formatAmount(c.amount), QString::fromLatin1(c.label)) << c.amount;
  }
}

TEST(CashKeyboard, NineKeysInThreeRowsHandTheirAmountOver) {
  QList<double> tapped;
  CashKeyboard keyboard([&](double amount) { tapped.append(amount); });
  keyboard.resize(420, 350);
  keyboard.show();

  QStringList labels;
  for (CashKey* key : keyboard.keys()) labels.append(key->text());
  EXPECT_EQ(labels, (QStringList{"500K", "200K", "100K", "50K", "20K", "10K", "5K", "2K", "1K"}));

  // Rows of three, 8 apart, keys 1.8 times as wide as high, inside a margin of 8.
  const QList<CashKey*>& keys = keyboard.keys();
  EXPECT_EQ(keys.at(0)->y(), keys.at(2)->y());
  EXPECT_EQ(keys.at(3)->x(), keys.at(0)->x());
  EXPECT_EQ(keys.at(0)->pos(), QPoint(8, 8));
  // QRect::right() is left + width - 1, so one more is subtracted to get the true gap; bottom()
  // works the same way.
  EXPECT_NEAR(keys.at(1)->x() - keys.at(0)->geometry().right() - 1, 8, 1);
  EXPECT_NEAR(keys.at(3)->y() - keys.at(0)->geometry().bottom() - 1, 8, 1);
  EXPECT_NEAR(keys.at(0)->width() / double(keys.at(0)->height()), 1.8, 0.05);
  EXPECT_LE(keys.at(8)->geometry().bottom(), 350);

  QTest::mouseClick(keyboard.key(50000), Qt::LeftButton);
  QTest::mouseClick(keyboard.key(1000), Qt::LeftButton);
  EXPECT_EQ(tapped, (QList<double>{50000, 1000}));
}
