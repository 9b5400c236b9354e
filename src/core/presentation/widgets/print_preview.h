#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/services/print_layout.h"

// A printed layout on screen: laid out at the paper width (288) and scaled to
// the widget's width, on white, so that what is shown is what prints.
class PrintPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPaperWidth = 288;

  explicit PrintPreview(QWidget* parent = nullptr);

  // Shows another layout (none shows an empty white strip).
  void setPrintLayout(std::shared_ptr<const PrintLayout> layout);
  std::shared_ptr<const PrintLayout> printLayout() const { return layout_; }
  // Paints the layout again (a picture it shows has arrived).
  void refresh();
  // The layout's height at the paper width.
  int paperHeight() const { return paperHeight_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<const PrintLayout> layout_;
  int paperHeight_ = 0;
  QImage painted_;  // the layout at the widget's size, made when first needed
};
