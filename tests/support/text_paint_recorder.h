#pragma once

#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>
#include <memory>

class QWidget;

// Paints a widget into a device that keeps what was drawn instead of pixels:
// each line of text as one run (its text and its box in the widget's
// coordinates) and the boxes of the pixmaps and images drawn, in paint order.
class TextPaintRecorder : public QPaintDevice {
 public:
  struct Run {
    QString text;
    QRectF box;  // from the left of the first glyph to the advance of the last one
  };

  // Renders widget (and its children) once, at the widget's own resolution.
  explicit TextPaintRecorder(QWidget* widget);
  ~TextPaintRecorder() override;

  const QList<Run>& runs() const { return runs_; }
  const QList<QRectF>& pictures() const { return pictures_; }
  // The runs whose text is not empty, joined where one continues another on the same line.
  QList<Run> lines() const;

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  class Engine;
  friend class Engine;

  QSize size_;
  int dpiX_;
  int dpiY_;
  std::unique_ptr<Engine> engine_;
  QList<Run> runs_;
  QList<QRectF> pictures_;
};
