#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/services/print_layout.h"

// A layout shown at the widget's own width, one logical pixel for one, on
// white; as tall as the layout is at that width.
class LayoutView : public QWidget {
  Q_OBJECT

 public:
  explicit LayoutView(QWidget* parent = nullptr);

  // Shows another layout (none shows nothing but white).
  void setLayoutShown(std::shared_ptr<const PrintLayout> layout);
  std::shared_ptr<const PrintLayout> layoutShown() const { return layout_; }
  // Paints the layout again (a picture it shows has arrived).
  void refresh();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<const PrintLayout> layout_;
  QImage painted_;  // the layout at the widget's size, made when first needed
};
