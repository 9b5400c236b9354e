/*
 * Shows a picture cropped to its shape, or a placeholder or progress ring while there is none.
 * setSource either settles at once (empty, unloadable or cached address) or starts a detached
 * fetch that ends in setImage or setFailed. The generation counter ties each fetch to the request
 * that started it, so late results are dropped. State changes go through refreshSpin, which
 * decides whether the animation runs. setShowsProgress only stores its flag, so set it before
 * loading starts.
 */
#include "features/order/presentation/widgets/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVariantAnimation>

#include "core/services/image_loader.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"

PictureBox::PictureBox(int width, int height, Shape shape, QWidget* parent)
    : QWidget(parent), shape_(shape), spin_(new QVariantAnimation(this)) {
  setFixedSize(width, height);
  spin_->setStartValue(0.0);
  spin_->setEndValue(360.0);
  spin_->setDuration(1000);
  // Loops without end, so refreshSpin has to stop it.
  spin_->setLoopCount(-1);
  connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

bool PictureBox::isSpinning() const { return spin_->state() == QAbstractAnimation::Running; }

// Runs the animation only for a visible box that loads with its ring on and no known fraction.
// Show and hide events call this too, so a hidden box costs no repaints.
void PictureBox::refreshSpin() {
  const bool spins = loading_ && showsProgress_ && !fraction_ && isVisible();
  if (spins && !isSpinning()) spin_->start();
  if (!spins) spin_->stop();
}

void PictureBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refreshSpin();
}

void PictureBox::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  refreshSpin();
}

void PictureBox::setPlaceholder(DetailGlyph glyph, const QColor& glyphColor, const QColor& fill,
                                int glyphSize) {
  glyph_ = glyph;
  glyphColor_ = glyphColor;
  fill_ = fill;
  glyphSize_ = glyphSize;
  update();
}

void PictureBox::setFrame(const QColor& frame, qreal radius) {
  frame_ = frame;
  radius_ = radius;
  update();
}

void PictureBox::setSource(const QString& url, ImageLoader* loader) {
  source_ = url;
  // Raised before any early return, so even an empty address invalidates a running fetch. If A
  // gets 1 and B then gets 2, A's late result finds 1 != 2 and is dropped.
  const quint64 generation = ++generation_;
  if (!loader && sl.isRegistered<ImageLoader>()) loader = sl.get<ImageLoader>();
  const QUrl address(url, QUrl::StrictMode);
  // An empty address is no failure: clear leaves isFailed false and emits nothing, while an
  // unloadable one goes through setFailed, which emits a null image.
  if (url.isEmpty()) {
    clear();
    return;
  }
  if (!loader || !ImageLoader::isLoadable(address)) {
    setFailed();
    return;
  }
  if (const std::optional<QImage> hit = loader->cached(address)) {
    setImage(*hit);
    return;
  }
  // Has to precede the fetch: should that finish at once, a later setLoading would overwrite its
  // result.
  setLoading();
  startDetached(fetch(url, loader, generation), QStringLiteral("picture"));
}

QCoro::Task<void> PictureBox::fetch(QString url, ImageLoader* loader, quint64 generation) {
  QPointer<PictureBox> self(this);
  const QImage image = co_await loader->load(QUrl(url, QUrl::StrictMode));
  // The box may be deleted during the wait, so self is tested before the member generation_ is
  // read.
  if (!self || generation != generation_) co_return;
  if (image.isNull()) {
    setFailed();
  } else {
    setImage(image);
  }
}

// Leaves image_ alone, so an earlier picture stays on show, without a ring, until the new one
// arrives.
void PictureBox::setLoading(std::optional<qreal> fraction) {
  loading_ = true;
  failed_ = false;
  fraction_ = fraction;
  refreshSpin();
  update();
}

void PictureBox::setImage(const QImage& image) {
  // A picture set directly also outdates a running fetch, which could otherwise replace it later.
  ++generation_;
  image_ = image;
  loading_ = false;
  failed_ = image.isNull();
  refreshSpin();
  update();
  Q_EMIT imageChanged(image_);
}

void PictureBox::setFailed() {
  image_ = QImage();
  loading_ = false;
  failed_ = true;
  refreshSpin();
  update();
  Q_EMIT imageChanged(image_);
}

void PictureBox::clear() {
  image_ = QImage();
  loading_ = false;
  failed_ = false;
  refreshSpin();
  update();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the box before release does not count as a click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
  QWidget::mouseReleaseEvent(event);
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath clip;
  if (shape_ == Shape::circle) {
    clip.addEllipse(box);
  } else {
    clip.addRoundedRect(box, radius_, radius_);
  }

  p.save();
  p.setClipPath(clip);
  if (!image_.isNull()) {
    // Cropped to fill.
    const QSizeF scaled = QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                        scaled.width(), scaled.height());
    p.drawImage(target, image_);
  } else {
    p.fillRect(box, fill_);
    if (loading_ && showsProgress_) {
      const qreal ring = std::min<qreal>(22, std::min(box.width(), box.height()) / 2);
      const QRectF arc(box.center().x() - ring / 2, box.center().y() - ring / 2, ring, ring);
      p.setPen(QPen(QColor(0, 0, 0, 30), 2.5));
      p.drawEllipse(arc);
      p.setPen(QPen(glyphColor_, 2.5, Qt::SolidLine, Qt::RoundCap));
      // Qt counts arcs in sixteenths of a degree, counter-clockwise when positive. A fraction of
      // 0.25 gives -1440, a quarter turn clockwise from the top.
      const int span =
          fraction_ ? static_cast<int>(-360 * 16 * std::clamp<qreal>(*fraction_, 0, 1)) : -90 * 16;
      p.drawArc(arc, 90 * 16, span);
    } else {
      const QRectF glyph(box.center().x() - glyphSize_ / 2.0, box.center().y() - glyphSize_ / 2.0, glyphSize_,
                         glyphSize_);
      DetailGlyphs::paint(p, glyph, glyph_, glyphColor_);
    }
  }
  // Lifts the clip before the frame is drawn, as it would cut off the outer half of the line. The
  // frame colour starts out invalid, so there is no frame until setFrame.
  p.restore();

  if (frame_.isValid()) {
    p.setPen(QPen(frame_, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
  }
}
