#pragma once

#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QWidget>

class ImageLoader;

// A picture named by a server URL, cropped to fill its fixed size with rounded
// corners. A light grey box with a missing-picture mark stands in while it
// loads, when there is no URL, and when loading fails.
//
//   auto* picture = new NetworkImage(QSize(80, 80), 8);
//   picture->setUrl(product.avatar ? product.avatar->url : QString());
class NetworkImage : public QWidget {
  Q_OBJECT

 public:
  enum class Status { none, loading, loaded, failed };

  static inline const QColor kPlaceholder{0xEE, 0xEE, 0xEE};

  // loader: the station's shared one (from the locator) when not given.
  NetworkImage(QSize size, int cornerRadius = 0, ImageLoader* loader = nullptr, QWidget* parent = nullptr);

  // Starts loading; an empty URL shows the placeholder at once.
  void setUrl(const QString& url);
  QString url() const { return url_; }
  Status status() const { return status_; }
  QImage image() const { return image_; }

  QSize sizeHint() const override { return size_; }

 Q_SIGNALS:
  void statusChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QCoro::Task<void> fetch(QString url, quint64 generation);
  void setStatus(Status status);

  QSize size_;
  int radius_;
  ImageLoader* loader_;
  QString url_;
  QImage image_;
  Status status_ = Status::none;
  quint64 generation_ = 0;
};
