/*
 * Checks the picture loader against a local fake server: what it sends, what it keeps and what it
 * refuses. Loading a URL gives the decoded image and keeps it for the next request, while failures
 * come back as the null image and are not kept. Tests tell a kept picture from a fetched one by
 * counting the requests the server saw.
 */
#include "core/services/image_loader.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>

#include "core/storage/shared_prefs.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/test_images.h"
#include "support/test_prefs.h"

namespace {

QByteArray png(const QColor& color, QSize size = QSize(6, 4)) { return solidPng(color, size); }

class ImageLoaderTest : public ::testing::Test {
 protected:
  // A session token is stored first, so that its absence from the request headers means something.
  ImageLoaderTest() : loader_(&network_) { SharedPrefs::setAccessToken(QStringLiteral("secret-token")); }

  QUrl url(const QString& path) const { return server_.baseUrl().resolved(QUrl(path)); }

  TestPrefs prefs_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ImageLoader loader_;
};

}  // namespace

TEST_F(ImageLoaderTest, LoadsWithoutTheSessionTokenAndKeepsThePicture) {
  server_.on("GET", "/img/p1.png", FakeReply::withRaw(200, png(Qt::red), "image/png"));
  const QImage image = runTask(loader_.load(url("/img/p1.png")));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(6, 4));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
  const RecordedRequest request = *server_.lastRequest("GET", "/img/p1.png");
  EXPECT_FALSE(request.hasHeader("Authorization"));
  EXPECT_FALSE(request.hasHeader("Cookie"));

  EXPECT_TRUE(loader_.cached(url("/img/p1.png")).has_value());
  EXPECT_FALSE(runTask(loader_.load(url("/img/p1.png"))).isNull());
  // The count is still 1 after two loads, so the second was answered from the kept picture.
  EXPECT_EQ(server_.count("GET", "/img/p1.png"), 1);
  loader_.clear();
  EXPECT_FALSE(loader_.cached(url("/img/p1.png")).has_value());
}

TEST_F(ImageLoaderTest, FailuresGiveTheNullImageAndAreTriedAgain) {
  server_.on("GET", "/img/missing.png", FakeReply::error(404, "not found"));
  EXPECT_TRUE(runTask(loader_.load(url("/img/missing.png"))).isNull());
  EXPECT_TRUE(runTask(loader_.load(url("/img/missing.png"))).isNull());
  // Two loads make two requests, because a failed one leaves nothing behind that would block a
  // retry.
  EXPECT_EQ(server_.count("GET", "/img/missing.png"), 2);

  server_.on("GET", "/img/broken.png", FakeReply::withRaw(200, "not a picture", "image/png"));
  // A 200 status and an image content type are not enough; the bytes have to decode as well.
  EXPECT_TRUE(runTask(loader_.load(url("/img/broken.png"))).isNull());
  EXPECT_FALSE(loader_.cached(url("/img/broken.png")).has_value());

  const QByteArray huge(ImageLoader::kMaxImageBytes + 1024, 'x');
  server_.on("GET", "/img/huge.png", FakeReply::withRaw(200, huge, "image/png"));
  EXPECT_TRUE(runTask(loader_.load(url("/img/huge.png"))).isNull());
}

TEST_F(ImageLoaderTest, OnlyHttpAndHttpsAreFetched) {
  for (const QString& text :
       {QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://example.com/a.png"),
        QStringLiteral("data:image/png;base64,AAAA"), QStringLiteral("/img/relative.png"),
        QStringLiteral("qrc:/logo.png"), QStringLiteral("http:///nohost.png"), QString()}) {
    EXPECT_FALSE(ImageLoader::isLoadable(QUrl(text))) << text.toStdString();
    EXPECT_TRUE(runTask(loader_.load(QUrl(text))).isNull()) << text.toStdString();
  }
  // These URLs are turned down before a request is made, including the relative path and the http
  // URL without a host.
  EXPECT_TRUE(server_.requests().isEmpty());
  // QUrl lowers the case of the scheme when parsing, so capitals make no difference.
  EXPECT_TRUE(ImageLoader::isLoadable(QUrl("HTTPS://cdn.kimo.vn/p/1.jpg")));
}
