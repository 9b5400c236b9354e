/*
 * Loads pictures from a local fake server into a NetworkImage, then reads back its status and
 * painted pixels. Solid colours tell which answer was drawn, and delayed replies keep the loading
 * state open long enough to check it. The loader is given the network manager, so the fixture
 * declares the manager first and destroys it after the loader.
 */
#include "core/presentation/widgets/network_image.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>

#include "core/services/image_loader.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/test_images.h"

namespace {

class NetworkImageTest : public ::testing::Test {
 protected:
  NetworkImageTest() : loader_(&network_) {}

  QString url(const QString& path) const { return server_.baseUrl().resolved(QUrl(path)).toString(); }
  static QColor centre(NetworkImage& view) {
    return view.grab().toImage().pixelColor(view.width() / 2, view.height() / 2);
  }

  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ImageLoader loader_;
};

}  // namespace

TEST_F(NetworkImageTest, PlaceholderUntilThePictureArrivesCroppedToFill) {
  server_.on("GET", "/a.png", FakeReply::withRaw(200, solidPng(Qt::red, QSize(40, 10)), "image/png").after(80));
  NetworkImage view(QSize(80, 80), 8, &loader_);
  EXPECT_EQ(view.status(), NetworkImage::Status::none);
  EXPECT_EQ(view.grab().toImage().pixelColor(40, 4), NetworkImage::kPlaceholder);

  view.setUrl(url("/a.png"));
  // The status changes inside setUrl, before any event is processed.
  EXPECT_EQ(view.status(), NetworkImage::Status::loading);
  EXPECT_EQ(view.grab().toImage().pixelColor(40, 4), NetworkImage::kPlaceholder);
  ASSERT_TRUE(waitUntil([&] { return view.status() == NetworkImage::Status::loaded; }));
  EXPECT_EQ(centre(view), QColor(Qt::red));
  EXPECT_EQ(view.grab().toImage().pixelColor(4, 40), QColor(Qt::red)) << "a wide picture fills the height";
}

TEST_F(NetworkImageTest, FailureShowsThePlaceholderAndALaterUrlWins) {
  server_.on("GET", "/slow.png", FakeReply::withRaw(200, solidPng(Qt::red, QSize(8, 8)), "image/png").after(150));
  server_.on("GET", "/fast.png", FakeReply::withRaw(200, solidPng(Qt::blue, QSize(8, 8)), "image/png"));
  server_.on("GET", "/gone.png", FakeReply::error(404, "gone"));
  NetworkImage view(QSize(80, 80), 8, &loader_);
  view.setUrl(url("/gone.png"));
  ASSERT_TRUE(waitUntil([&] { return view.status() == NetworkImage::Status::failed; }));
  EXPECT_EQ(view.grab().toImage().pixelColor(40, 4), NetworkImage::kPlaceholder);

  view.setUrl(url("/slow.png"));
  view.setUrl(url("/fast.png"));
  ASSERT_TRUE(waitUntil([&] {
    // Counting the slow request makes sure it was really sent; otherwise no late answer could come
    // to replace the picture.
    return server_.count("GET", "/slow.png") == 1 && view.status() == NetworkImage::Status::loaded;
  }));
  // A condition that is never met turns this into a plain wait of 250 ms, longer than the slow
  // reply's delay of 150 ms.
  waitUntil([] { return false; }, 250);  // the slow answer arrives meanwhile
  EXPECT_EQ(view.url(), url("/fast.png"));
  EXPECT_EQ(centre(view), QColor(Qt::blue));
}
