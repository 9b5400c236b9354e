/*
 * Shows a picture from a URL, cropped to a fixed rounded box, with a placeholder whenever no
 * picture is loaded. setUrl settles at once for an empty or unloadable address or a cached
 * picture, and otherwise starts fetch, which finishes later. A generation number ties each fetch
 * to the setUrl call that began it, so a slow answer cannot replace the picture of a newer
 * address.
 */
#include "core/presentation/widgets/network_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

#include "core/services/image_loader.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"

namespace {

// Without a registered loader this is null, and setUrl then reports failed for any URL that is not
// empty.
ImageLoader* sharedLoader() { return sl.isRegistered<ImageLoader>() ? sl.get<ImageLoader>() : nullptr; }

// A framed picture with a mountain, crossed out.
void paintMissingPicture(QPainter& p, const QRectF& box) {
  // Everything is drawn in proportion to this side: a 100 x 60 box gives 60 * 0.4 = 24, and a
  // frame of 24 x 19.2.
  const qreal side = qMin(box.width(), box.height()) * 0.4;
  const QRectF frame(box.center().x() - side / 2, box.center().y() - side / 2, side, side * 0.8);
  const QColor ink(0xBD, 0xBD, 0xBD);
  p.setPen(QPen(ink, qMax<qreal>(1.5, side / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(frame, side / 10, side / 10);
  QPainterPath mountain;
  mountain.moveTo(frame.left() + side * 0.12, frame.bottom() - side * 0.12);
  mountain.lineTo(frame.left() + side * 0.42, frame.top() + side * 0.38);
  mountain.lineTo(frame.left() + side * 0.62, frame.top() + side * 0.55);
  mountain.lineTo(frame.left() + side * 0.74, frame.top() + side * 0.45);
  mountain.lineTo(frame.right() - side * 0.1, frame.bottom() - side * 0.12);
  p.drawPath(mountain);
  p.drawEllipse(QPointF(frame.right() - side * 0.28, frame.top() + side * 0.22), side * 0.07, side * 0.07);
  p.drawLine(QPointF(frame.left() - side * 0.08, frame.top() - side * 0.08),
             QPointF(frame.right() + side * 0.08, frame.bottom() + side * 0.08));
}

}  // namespace

NetworkImage::NetworkImage(QSize size, int cornerRadius, ImageLoader* loader, QWidget* parent)
    : QWidget(parent), size_(size), radius_(cornerRadius), loader_(loader ? loader : sharedLoader()) {
  setFixedSize(size_);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NetworkImage::setUrl(const QString& url) {
  url_ = url;
  image_ = QImage();
  // Raised before the early returns, so clearing the URL or hitting the cache also outdates a
  // fetch still under way.
  const quint64 generation = ++generation_;
  const QUrl parsed(url, QUrl::StrictMode);
  if (url.isEmpty() || !loader_ || !ImageLoader::isLoadable(parsed)) {
    setStatus(url.isEmpty() ? Status::none : Status::failed);
    update();
    return;
  }
  if (const std::optional<QImage> hit = loader_->cached(parsed)) {
    // The image is stored before the status changes, so a slot on statusChanged already finds the
    // new picture.
    image_ = *hit;
    setStatus(Status::loaded);
    update();
    return;
  }
  setStatus(Status::loading);
  update();
  startDetached(fetch(url, generation), QStringLiteral("network image"));
}

// The URL is taken by value, since a coroutine outlives the call and a reference could dangle
// after the first suspension.
QCoro::Task<void> NetworkImage::fetch(QString url, quint64 generation) {
  QPointer<NetworkImage> self(this);
  QPointer<ImageLoader> loader(loader_);
  const QImage image = co_await loader->load(QUrl(url, QUrl::StrictMode));
  // The widget may be gone after the wait, so self is tested before generation_, which is a
  // member, is read.
  if (!self || generation != generation_) co_return;
  image_ = image;
  setStatus(image.isNull() ? Status::failed : Status::loaded);
  update();
}

void NetworkImage::setStatus(Status status) {
  // Going from one cached picture to another stays at loaded and emits nothing; setUrl repaints by
  // its own update().
  if (status_ == status) return;
  status_ = status;
  Q_EMIT statusChanged();
}

void NetworkImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box = rect();
  QPainterPath clip;
  clip.addRoundedRect(box, radius_, radius_);
  p.setClipPath(clip);
  // The null check also keeps the scale below from dividing by a zero size.
  if (status_ != Status::loaded || image_.isNull()) {
    p.fillRect(box, kPlaceholder);
    paintMissingPicture(p, box);
    return;
  }
  // Crop to fill: scale until both sides cover the box, centre the rest.
  const QSizeF source = image_.size();
  // A 400 x 200 picture in a 100 x 100 box scales by max(0.25, 0.5) = 0.5, so 200 x 200 source
  // pixels are shown, starting at x = 100, y = 0.
  const qreal scale = qMax(box.width() / source.width(), box.height() / source.height());
  const QSizeF shown(box.width() / scale, box.height() / scale);
  const QRectF from((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2,
                    shown.width(), shown.height());
  p.drawImage(box, image_, from);
}
