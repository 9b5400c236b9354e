/*
 * Fetches pictures over the network, decodes them and keeps them in a cost-limited cache keyed by
 * the fully encoded URL. A load passes the URL check, then the cache, and only then the network.
 * Loader and reply can both vanish while the coroutine waits, so both are checked afterwards.
 */
#include "core/services/image_loader.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

ImageLoader::ImageLoader(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), network_(network), cache_(kCacheKilobytes) {}

bool ImageLoader::isLoadable(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

std::optional<QImage> ImageLoader::cached(const QUrl& url) const {
  if (const QImage* image = cache_.object(url.toString(QUrl::FullyEncoded))) return *image;
  return std::nullopt;
}

void ImageLoader::clear() { cache_.clear(); }

QCoro::Task<QImage> ImageLoader::load(QUrl url) {
  if (!isLoadable(url)) co_return QImage();
  const QString key = url.toString(QUrl::FullyEncoded);
  if (const QImage* image = cache_.object(key)) co_return *image;

  QNetworkRequest request(url);
  // Redirects may not leave http(s) nor go from https to http; no credentials
  // or cookies go with the request.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
  request.setTransferTimeout(kTimeoutMs);

  QPointer<ImageLoader> self(this);
  QNetworkReply* reply = network_->get(request);
  QPointer<QNetworkReply> guard(reply);
  // The received count covers replies that declare no total. An abort shows up below as a reply
  // error and so gives the null image.
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
    if (received > kMaxImageBytes || total > kMaxImageBytes) reply->abort();
  });
  if (!reply->isFinished()) co_await qCoro(reply).waitForFinished();
  if (!guard) co_return QImage();
  reply->deleteLater();
  if (!self || reply->error() != QNetworkReply::NoError) co_return QImage();
  const QImage image = QImage::fromData(reply->readAll());
  if (image.isNull()) co_return QImage();
  // The cost is in KiB, like the cache's limit, and at least 1 so tiny pictures count: 1000x1000
  // at 4 bytes a pixel costs 4000000 / 1024 = 3906. The cache owns its copy.
  cache_.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
  co_return image;
}
