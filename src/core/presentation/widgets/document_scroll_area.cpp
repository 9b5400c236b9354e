/*
 * Shows a document at the viewport's width less its margins and scrolls it vertically. A new
 * document and a resize both end in fit, which pins the view to the width available and the height
 * the layout needs there. That height sets the range of the area's hidden scroll bar, which the
 * visible bar mirrors.
 */
#include "core/presentation/widgets/document_scroll_area.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/presentation/widgets/layout_view.h"

DocumentScrollArea::DocumentScrollArea(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("documentHolder"));
  holder->setStyleSheet(QStringLiteral("QWidget#documentHolder { background: white; }"));
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(kInset, kInset, kInset, kInset);
  view_ = new LayoutView(holder);
  column->addWidget(view_);
  column->addStretch(1);
  // The holder needs its layout before it is handed over; the area owns it from here on.
  setWidget(holder);
  setWidgetResizable(true);

  // The visible bar follows the area's own, hidden one; the wheel still
  // reaches the hidden one.
  bar_ = new QScrollBar(Qt::Vertical, this);
  QScrollBar* own = verticalScrollBar();
  connect(own, &QScrollBar::rangeChanged, bar_, [this, own](int minimum, int maximum) {
    bar_->setRange(minimum, maximum);
    bar_->setPageStep(own->pageStep());
    bar_->setSingleStep(own->singleStep());
    bar_->setVisible(maximum > minimum);
  });
  // The two bars feed each other without looping, since setValue emits nothing when the value is
  // unchanged.
  connect(own, &QScrollBar::valueChanged, bar_, &QScrollBar::setValue);
  connect(bar_, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
  bar_->setVisible(false);
}

void DocumentScrollArea::setDocument(std::shared_ptr<const PrintLayout> layout) {
  view_->setLayoutShown(std::move(layout));
  fit();
}

void DocumentScrollArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  fit();
  // At most 16 - 4 = 12 pixels, so the bar stays inside the right margin and clear of the
  // document.
  const int barWidth = std::min(bar_->sizeHint().width(), kInset - 4);
  bar_->setGeometry(width() - barWidth, 0, barWidth, height());
  bar_->raise();
}

void DocumentScrollArea::fit() {
  // A viewport 400 wide leaves 400 - 2 * 16 = 368 for the document. With no room left the view
  // keeps its last size.
  const int width = viewport()->width() - 2 * kInset;
  if (width > 0) view_->setFixedSize(width, view_->heightForWidth(width));
}
