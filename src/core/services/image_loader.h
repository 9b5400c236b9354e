#pragma once

#include <QCache>
#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;

// Pictures named by server URLs (product pictures, avatars, invoice photos, QR
// images), loaded over http(s) only and never with the session token, kept in
// an in-memory cache shared by the whole station.
class ImageLoader : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kMaxImageBytes = 10 * 1024 * 1024;
  static constexpr int kTimeoutMs = 30000;
  static constexpr int kCacheKilobytes = 64 * 1024;

  // network is not owned.
  explicit ImageLoader(QNetworkAccessManager* network, QObject* parent = nullptr);

  // An absolute http or https URL with a host.
  static bool isLoadable(const QUrl& url);

  // The decoded picture, or the null image when the URL is not loadable, the
  // request fails, the picture is too large or cannot be decoded. Failures are
  // not cached, so a later call tries again.
  QCoro::Task<QImage> load(QUrl url);
  // The picture when it is in the cache.
  std::optional<QImage> cached(const QUrl& url) const;
  void clear();

 private:
  QNetworkAccessManager* network_;
  QCache<QString, QImage> cache_;
};
