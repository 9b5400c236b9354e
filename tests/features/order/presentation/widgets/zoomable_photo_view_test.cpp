/*
 * Sends synthetic wheel and mouse events to a photo view and reads back its zoom, which is
 * relative to the fitted size, and its report of clicks beside the photo.
 */
#include "features/order/presentation/widgets/zoomable_photo_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// Sends a single event for all notches; Qt counts the angle in eighths of a degree, so 120 is one
// 15-degree notch and the sign gives the direction.
void wheel(ZoomablePhotoView& view, int notches) {
  const QPointF at = view.viewport()->rect().center();
  QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view.viewport(), &event);
}

}  // namespace

TEST(ZoomablePhotoViewTest, StartsFittedAndZoomsWithTheWheelWithinLimits) {
  ZoomablePhotoView view;
  view.resize(400, 300);
  view.show();
  QImage photo(800, 300, QImage::Format_RGB32);
  photo.fill(Qt::darkGreen);
  view.setImage(photo);
  EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
  EXPECT_NEAR(view.transform().m11(), 0.5, 1e-6);  // 800 wide in 400

  // Each notch multiplies by 1.2, so two give 1.44; the larger turns then run into the upper limit
  // and back to the fitted size, the lower limit.
  wheel(view, 2);
  EXPECT_NEAR(view.zoom(), 1.44, 1e-6);
  wheel(view, 40);
  EXPECT_DOUBLE_EQ(view.zoom(), ZoomablePhotoView::kMaxZoom);
  wheel(view, -60);
  EXPECT_DOUBLE_EQ(view.zoom(), 1.0);

  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.viewport()->rect().center());
  EXPECT_GT(view.zoom(), 1.0);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.viewport()->rect().center());
  EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
}

TEST(ZoomablePhotoViewTest, AClickBesideThePhotoIsReported) {
  ZoomablePhotoView view;
  view.resize(400, 300);
  view.show();
  QImage photo(800, 300, QImage::Format_RGB32);
  photo.fill(Qt::darkGreen);
  view.setImage(photo);  // fitted: 400 x 150, centred, with bands above and below
  QSignalSpy beside(&view, &ZoomablePhotoView::backgroundClicked);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.viewport()->rect().center());
  EXPECT_EQ(beside.count(), 0);
  // The 150-pixel photo leaves about 75 pixels free above it in the 300-pixel view, so y = 10 is
  // outside.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(200, 10));
  EXPECT_EQ(beside.count(), 1);
}
