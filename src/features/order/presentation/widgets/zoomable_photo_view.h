#pragma once

#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;

// A photo that the user pans by dragging and zooms with the wheel (around the
// pointer) or a double click. It starts fitted inside the view.
class ZoomablePhotoView : public QGraphicsView {
  Q_OBJECT

 public:
  explicit ZoomablePhotoView(QWidget* parent = nullptr);

  void setImage(const QImage& image);
  bool hasImage() const;
  // Zoom relative to the fitted size (1 = fitted).
  qreal zoom() const { return zoom_; }
  void setZoom(qreal zoom);
  void fit();

  static constexpr qreal kMaxZoom = 8.0;

 Q_SIGNALS:
  // A click (without dragging) beside the photo.
  void backgroundClicked();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  qreal fittedScale() const;
  void applyZoom();

  QGraphicsPixmapItem* item_;
  qreal zoom_ = 1.0;
  QPoint pressedAt_;
};
