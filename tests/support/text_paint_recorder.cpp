/*
 * Captures what a widget paints by posing as a paint device whose engine writes to lists instead
 * of pixels. The constructor renders the widget once; QPainter fetches the engine through
 * paintEngine(), and its draw calls fill runs_ and pictures_. Afterwards lines() joins the raw
 * runs without changing them.
 */
#include "support/text_paint_recorder.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <QWidget>
#include <cmath>

class TextPaintRecorder::Engine : public QPaintEngine {
 public:
  // Claiming all features keeps QPainter from emulating some of them through paths, which this
  // engine drops.
  explicit Engine(TextPaintRecorder* device) : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState& state) override {
    // Draw calls arrive in the painter's local coordinates, so the latest transform is kept to map
    // their boxes.
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }

  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    // The point given is on the baseline: at y 20 with ascent 12 and descent 4, the box runs from
    // 8 to 24.
    const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    device_->runs_.append({item.text(), transform_.mapRect(box)});
  }
  void drawPixmap(const QRectF& target, const QPixmap&, const QRectF&) override {
    device_->pictures_.append(transform_.mapRect(target));
  }
  void drawImage(const QRectF& target, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    device_->pictures_.append(transform_.mapRect(target));
  }
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}

 private:
  TextPaintRecorder* device_;
  QTransform transform_;
};

TextPaintRecorder::TextPaintRecorder(QWidget* widget)
    : size_(widget->size()),
      dpiX_(widget->logicalDpiX()),
      dpiY_(widget->logicalDpiY()),
      engine_(std::make_unique<Engine>(this)) {
  widget->render(this, QPoint(), QRegion(), QWidget::DrawChildren);
}

TextPaintRecorder::~TextPaintRecorder() = default;

QPaintEngine* TextPaintRecorder::paintEngine() const { return engine_.get(); }

int TextPaintRecorder::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // Pixels to millimetres by way of inches: 960 pixels at 96 dpi give 254 mm.
    case PdmWidthMM: return int(std::lround(size_.width() * 25.4 / dpiX_));
    case PdmHeightMM: return int(std::lround(size_.height() * 25.4 / dpiY_));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX: return dpiX_;
    case PdmDpiY:
    case PdmPhysicalDpiY: return dpiY_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
  }
}

QList<TextPaintRecorder::Run> TextPaintRecorder::lines() const {
  QList<Run> lines;
  for (const Run& run : runs_) {
    if (run.text.isEmpty()) continue;
    if (!lines.isEmpty()) {
      Run& last = lines.last();
      // Compared only with the last line built, in paint order. With equal bottoms, a run starting
      // at 50.4 joins one ending at 50, while one starting at 53 opens a new line.
      const bool sameLine = std::abs(last.box.bottom() - run.box.bottom()) < 2;
      if (sameLine && std::abs(last.box.right() - run.box.left()) < 1) {
        last.text += run.text;
        last.box = last.box.united(run.box);
        continue;
      }
    }
    lines.append(run);
  }
  return lines;
}
