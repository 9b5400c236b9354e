/*
 * Builds the shared pages and the LottieView as real widgets and checks their texts, their
 * animations and what their buttons do. The pages get their actions as callbacks, so a simulated
 * click and a counter show that a button is wired up. The LottieView tests cover both outcomes of
 * loading a file: it plays, or the still picture takes its place.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "core/presentation/pages/empty_page.h"
#include "core/presentation/pages/error_page.h"
#include "core/presentation/pages/loading_page.h"
#include "core/presentation/pages/not_found_page.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/lottie_view.h"

namespace {

// Searches children at every depth, so a text is found wherever the layout puts it. Comparing the
// full list also proves that the page shows no other KimoText.
QStringList textsOf(const QWidget& page) {
  QStringList texts;
  for (const KimoText* text : page.findChildren<KimoText*>()) texts << text->text();
  return texts;
}

}  // namespace

TEST(CommonPages, ShowTheirTextsAndAnimations) {
  LoadingPage loading;
  EmptyPage empty;
  EXPECT_EQ(textsOf(loading), QStringList{QStringLiteral("Đang tải, vui lòng chờ...")});
  EXPECT_EQ(textsOf(empty), QStringList{QStringLiteral("Không có dữ liệu")});
  ASSERT_NE(loading.animation(), nullptr);
  EXPECT_TRUE(loading.animation()->isAnimated());
  EXPECT_TRUE(empty.animation()->isAnimated());
  EXPECT_EQ(loading.animation()->size(), QSize(128, 128));
  EXPECT_EQ(loading.palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(CommonPages, ErrorPageShowsTheMessageAndRetries) {
  int retries = 0;
  ErrorPage page(QStringLiteral("Có lỗi xảy ra, vui lòng thử lại sau"), [&] { ++retries; });
  page.resize(1280, 800);
  page.show();
  EXPECT_TRUE(textsOf(page).contains(QStringLiteral("Có lỗi xảy ra, vui lòng thử lại sau")));
  EXPECT_EQ(page.retryButton()->text(), QStringLiteral("Thử lại"));
  EXPECT_EQ(page.retryButton()->variant(), KimoButtonVariant::primary);
  // With a window 1280 wide, 40 % is 512. The lower bound of 300 leaves room for the height of 800
  // to reduce it.
  EXPECT_TRUE(page.animation()->isAnimated());
  // 40 % of the window width, unless the page is too short for it.
  EXPECT_LE(page.animation()->width(), 512);
  EXPECT_GT(page.animation()->width(), 300);
  // The click is delivered before the call returns, so the counter can be read at once.
  QTest::mouseClick(page.retryButton(), Qt::LeftButton);
  EXPECT_EQ(retries, 1);
}

TEST(CommonPages, NotFoundPageGoesHome) {
  int homes = 0;
  NotFoundPage page([&] { ++homes; });
  page.show();
  EXPECT_TRUE(textsOf(page).contains(QStringLiteral("Trang không tồn tại, vui lòng thử lại sau")));
  EXPECT_EQ(page.homeButton()->text(), QStringLiteral("Quay về trang chủ"));
  QTest::mouseClick(page.homeButton(), Qt::LeftButton);
  EXPECT_EQ(homes, 1);
}

TEST(LottieView, AMissingOrBrokenFileShowsTheStillPicture) {
  QTemporaryDir dir;
  const QString broken = dir.filePath(QStringLiteral("broken.json"));
  const QString notLottie = dir.filePath(QStringLiteral("other.json"));
  {
    // The inner block closes the file, which writes out its buffer; without it the view could read
    // an empty file.
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"layers\": [");
  }
  {
    QFile f(notLottie);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"fr\": 0, \"layers\": []}");
  }
  // Three ways to fail: no such resource, JSON cut off in the middle, and valid JSON with a frame
  // rate of 0.
  for (const QString& path : {QStringLiteral(":/lotties/missing.json"), broken, notLottie}) {
    LottieView view(path, KimoGlyph::inbox);
    view.resize(64, 64);
    EXPECT_FALSE(view.isAnimated()) << path.toStdString();
    // Shows only that painting gives a picture, not which one.
    EXPECT_FALSE(view.grab().isNull());
  }
}

TEST(LottieView, PlaysTheShippedAnimations) {
  for (const QString& name :
       {QStringLiteral("loading"), QStringLiteral("empty"), QStringLiteral("error_404")}) {
    LottieView view(QStringLiteral(":/lotties/%1.json").arg(name), KimoGlyph::inbox);
    view.resize(120, 120);
    ASSERT_TRUE(view.isAnimated()) << name.toStdString();
    const QImage frame = view.grab().toImage();
    // Something was drawn: not every pixel is the same.
    bool varied = false;
    // Every fourth pixel in both directions is compared with the top left one, and both loops stop
    // at the first difference.
    for (int y = 0; y < frame.height() && !varied; y += 4) {
      for (int x = 0; x < frame.width() && !varied; x += 4) varied = frame.pixel(x, y) != frame.pixel(0, 0);
    }
    EXPECT_TRUE(varied) << name.toStdString();
  }
}
