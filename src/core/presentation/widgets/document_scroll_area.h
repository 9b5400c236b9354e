#pragma once

#include <QScrollArea>
#include <memory>

#include "core/services/print_layout.h"

class LayoutView;
class QScrollBar;

// A document on white that scrolls, 16 pixels in from every side. Its scroll
// bar lies over the right margin and takes no width from the document.
class DocumentScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr int kInset = 16;

  explicit DocumentScrollArea(QWidget* parent = nullptr);

  void setDocument(std::shared_ptr<const PrintLayout> layout);
  LayoutView* view() const { return view_; }
  QScrollBar* overlayBar() const { return bar_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fit();

  LayoutView* view_ = nullptr;
  QScrollBar* bar_ = nullptr;
};
