/*
 * Centres a column between two equal stretches and keeps its square animation in proportion to the
 * window, recomputing the side when the page is set up, resized or shown.
 */
#include "core/presentation/pages/common_page.h"

#include <QVBoxLayout>
#include <algorithm>

#include "core/presentation/widgets/lottie_view.h"

CommonPage::CommonPage(const QColor& background, QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, background);
  setPalette(p);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 16, 16, 16);
  outer->addStretch(1);
  column_ = new QVBoxLayout;
  column_->setSpacing(0);
  outer->addLayout(column_);
  outer->addStretch(1);
}

void CommonPage::setAnimation(LottieView* animation, double windowShare, int fixedSide) {
  animation_ = animation;
  windowShare_ = windowShare;
  fixedSide_ = fixedSide;
  column_->addWidget(animation, 0, Qt::AlignHCenter);
  fitAnimation();
}

// The 32 is the top and bottom margin together. In a 1280 px window a share of 0.3 asks for 384
// px; if the page is 400 px high and the rest of the column takes 100, only 268 remain, so the
// side becomes 268. It never goes below 48.
void CommonPage::fitAnimation() {
  if (!animation_) return;
  if (windowShare_ <= 0) {
    animation_->setFixedSize(fixedSide_, fixedSide_);
    return;
  }
  int side = static_cast<int>(window()->width() * windowShare_);
  // Leave room for the texts and button below on short pages.
  const int rest = height() - 32 - (column_->sizeHint().height() - animation_->height());
  if (isVisible() && rest > 0) side = std::min(side, rest);
  side = std::max(48, side);
  if (animation_->width() != side) animation_->setFixedSize(side, side);
}

void CommonPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitAnimation();
}

void CommonPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitAnimation();
}
