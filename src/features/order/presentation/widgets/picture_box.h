#pragma once

#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QWidget>
#include <optional>

#include "features/order/presentation/widgets/detail_glyphs.h"

class ImageLoader;
class QVariantAnimation;

// A picture cropped to fill a circle or a rounded box, with a placeholder
// (a glyph on a fill) until an image is given or when loading fails, and an
// optional progress ring while it loads. Pictures named by URLs come through
// the station's shared image loader.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  enum class Shape { circle, rounded };

  PictureBox(int width, int height, Shape shape, QWidget* parent = nullptr);

  void setPlaceholder(DetailGlyph glyph, const QColor& glyphColor, const QColor& fill, int glyphSize);
  void setFrame(const QColor& frame, qreal radius = 4);
  // Shows a progress ring while loading (a fraction when known) instead of the placeholder.
  void setShowsProgress(bool shows) { showsProgress_ = shows; }

  // Loads the picture at an http(s) address; an empty or other address shows the placeholder.
  // loader: the station's shared one (from the locator) when not given.
  void setSource(const QString& url, ImageLoader* loader = nullptr);
  QString source() const { return source_; }

  void setLoading(std::optional<qreal> fraction = std::nullopt);
  void setImage(const QImage& image);
  void setFailed();
  void clear();
  bool isSpinning() const;

  bool hasImage() const { return !image_.isNull(); }
  bool isLoading() const { return loading_; }
  bool isFailed() const { return failed_; }

 Q_SIGNALS:
  void clicked();
  // The picture arrived (null when loading failed).
  void imageChanged(const QImage& image);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void refreshSpin();
  QCoro::Task<void> fetch(QString url, ImageLoader* loader, quint64 generation);

  Shape shape_;
  DetailGlyph glyph_ = DetailGlyph::image;
  QColor glyphColor_{0x9E, 0x9E, 0x9E};
  QColor fill_{0xEE, 0xEF, 0xF1};
  int glyphSize_ = 20;
  QColor frame_;
  qreal radius_ = 4;
  bool showsProgress_ = false;
  bool loading_ = false;
  bool failed_ = false;
  std::optional<qreal> fraction_;
  QImage image_;
  QString source_;
  quint64 generation_ = 0;
  QVariantAnimation* spin_;  // turns the ring while the size is unknown
};
