/*
 * Covers a form with a loading overlay and sends input to the form before, during and after
 * loading. Clicks and keys must reach it while the layer is hidden and stop while loading is on,
 * and clicks must work again afterwards; the press counter and the edit's text record what got
 * through.
 */
#include "core/presentation/widgets/loading_overlay.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"

TEST(LoadingOverlay, BlocksMouseAndKeyboardOfTheCoveredViewOnlyWhileLoading) {
  auto* form = new QWidget;
  auto* edit = new QLineEdit(form);
  auto* button =
      new KimoButton(QStringLiteral("Lưu"), KimoButtonVariant::primary, KimoButtonSize::medium, form);
  button->move(0, 40);
  int presses = 0;
  button->setOnPressed([&] { ++presses; });
  LoadingOverlay overlay(form);
  overlay.resize(400, 300);
  overlay.show();
  QApplication::setActiveWindow(&overlay);

  EXPECT_FALSE(overlay.layer()->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  edit->setFocus();
  QTest::keyClicks(edit, QStringLiteral("ab"));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(edit->text(), QStringLiteral("ab"));

  overlay.setLoading(true, QStringLiteral("Đang lưu..."));
  EXPECT_TRUE(overlay.layer()->isVisible());
  EXPECT_EQ(overlay.layer()->geometry(), overlay.rect());
  EXPECT_TRUE(overlay.findChild<KimoText*>()->isVisible());
  // QTest delivers to the widget it is given, whatever lies on top, so a layer that merely covers
  // the form would not stop these.
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::keyClicks(edit, QStringLiteral("cd"));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(edit->text(), QStringLiteral("ab"));

  overlay.setLoading(false);
  EXPECT_FALSE(overlay.layer()->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(presses, 2);
}
