#pragma once

#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;

// A rendered print shown whole inside the view, which the user zooms with the
// wheel between half and twice that size and pans by dragging.
class PreviewImageView : public QGraphicsView {
  Q_OBJECT

 public:
  static constexpr qreal kMinZoom = 0.5;
  static constexpr qreal kMaxZoom = 2.0;

  explicit PreviewImageView(QWidget* parent = nullptr);

  void setImage(const QImage& image);
  QSize imageSize() const;
  // Relative to the fitted size (1 = the whole image fits); kept in range.
  qreal zoom() const { return zoom_; }
  void setZoom(qreal zoom);
  // The image's size on screen now, in logical pixels.
  QSizeF shownSize() const;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  qreal fittedScale() const;
  void applyZoom();

  QGraphicsPixmapItem* item_;
  qreal zoom_ = 1.0;
};
