/*
 * Plays a Lottie file by drawing the frame that belongs to the elapsed time, or draws a still
 * glyph when no animation could be loaded. The constructor loads the file and sets the timer from
 * its frame rate; the timer runs only while the widget is shown and does no more than ask for
 * repaints. Each paint works out the current frame and renders it into a reused image.
 */
#include "core/presentation/widgets/lottie_view.h"

#include <rlottie.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <cmath>

#include "core/theme/app_theme.h"

namespace {

// rlottie trusts its input; only hand it documents with the members it needs.
bool looksLikeLottie(const QByteArray& data) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return false;
  const QJsonObject root = doc.object();
  // A missing member reads as 0, so "fr", "w" and "h" must be present and positive. "ip" may be
  // absent, in which case "op" has to be above 0.
  return root.value(QLatin1String("layers")).isArray() && root.value(QLatin1String("fr")).toDouble() > 0 &&
         root.value(QLatin1String("op")).toDouble() > root.value(QLatin1String("ip")).toDouble() &&
         root.value(QLatin1String("w")).toDouble() > 0 && root.value(QLatin1String("h")).toDouble() > 0;
}

}  // namespace

LottieView::LottieView(const QString& path, KimoGlyph fallback, QWidget* parent)
    : QWidget(parent), path_(path), fallback_(fallback) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Loading comes first because it may replace the default rate of 30 that the interval is derived
  // from.
  load();
  // At 30 frames a second this is 1000 / 30, cut to 33 ms; rates above 62.5 are held at 16 ms.
  timer_.setInterval(static_cast<int>(std::max(16.0, 1000.0 / frameRate_)));
  connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  clock_.start();
}

// Defined here, where rlottie::Animation is a complete type, as the unique_ptr needs to delete it.
LottieView::~LottieView() = default;

void LottieView::load() {
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray data = file.readAll();
  if (!looksLikeLottie(data)) return;
  auto animation = rlottie::Animation::loadFromData(data.toStdString(), path_.toStdString(), "", false);
  // Zero frames would break the modulo in currentFrame, and a zero rate the division in the
  // constructor. The members are set only past this check, so a failed load keeps the defaults.
  if (!animation || animation->totalFrame() == 0 || !(animation->frameRate() > 0)) return;
  frames_ = animation->totalFrame();
  frameRate_ = animation->frameRate();
  animation_ = std::move(animation);
}

int LottieView::currentFrame() const {
  if (!animation_) return 0;
  const double seconds = clock_.elapsed() / 1000.0;
  // With 60 frames at 30 a second, 2.5 s gives 75 % 60 = frame 15. Late repaints skip frames and
  // do not slow the animation.
  return static_cast<int>(static_cast<size_t>(std::floor(seconds * frameRate_)) % frames_);
}

void LottieView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (animation_) timer_.start();
}

void LottieView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Only the timer stops; the clock runs on, so a view shown again resumes at the frame for the
  // full elapsed time.
  timer_.stop();
}

void LottieView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int side = std::min(width(), height());
  if (side <= 0) return;
  const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
  if (!animation_) {
    // Still picture: the glyph on a soft disc.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE3, 0xD1));
    p.drawEllipse(QRectF(square).adjusted(side * 0.12, side * 0.12, -side * 0.12, -side * 0.12));
    const qreal glyph = side * 0.42;
    KimoIcons::paint(
        p, QRectF(square.center().x() - glyph / 2 + 0.5, square.center().y() - glyph / 2 + 0.5, glyph, glyph),
        fallback_, KimoColors::primary);
    return;
  }
  const qreal dpr = devicePixelRatioF();
  const QSize pixels(static_cast<int>(side * dpr), static_cast<int>(side * dpr));
  if (buffer_.size() != pixels) {
    // rlottie writes premultiplied 32-bit ARGB, so the image must have this format for its pixels
    // to be drawn as they are.
    buffer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    buffer_.setDevicePixelRatio(dpr);
  }
  buffer_.fill(Qt::transparent);
  rlottie::Surface surface(reinterpret_cast<uint32_t*>(buffer_.bits()), static_cast<size_t>(buffer_.width()),
                           static_cast<size_t>(buffer_.height()),
                           static_cast<size_t>(buffer_.bytesPerLine()));
  animation_->renderSync(static_cast<size_t>(currentFrame()), surface);
  p.drawImage(square.topLeft(), buffer_);
}
