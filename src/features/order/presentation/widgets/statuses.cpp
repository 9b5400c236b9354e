#include "features/order/presentation/widgets/statuses.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

#include "core/enums/order_status.h"
#include "core/enums/service_type.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "features/order/presentation/widgets/detail_glyphs.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/status_item.h"

using namespace DetailPanel;

Statuses::Statuses(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->horizontalScrollBar()->setFixedHeight(4);
  scroll_->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  row_ = new QWidget;
  rowLayout_ = new QHBoxLayout(row_);
  rowLayout_->setContentsMargins(0, 2, 0, 2);
  rowLayout_->setSpacing(4);
  scroll_->setWidget(row_);
  layout->addWidget(scroll_);
}

Statuses::Statuses(int statusId, int serviceType, QWidget* parent) : Statuses(parent) {
  setStatus(statusId, serviceType);
}

QList<Statuses::Step> Statuses::stepsFor(int statusId, int serviceType) {
  const std::optional<OrderStatus> current = OrderStatus::fromValue(statusId);
  if (!current || current->member == OrderStatus::cancelled) return {};
  QList<Step> steps;
  if (current->step < 5) steps.append({{1}, QStringLiteral("Đã xác nhận")});
  steps.append({{11, 12, 13}, std::nullopt});
  if (serviceType == ServiceTypes::deliveryId) {
    steps.append({{2, 3}, QStringLiteral("Đã chế biến")});
  } else {
    steps.append({{7, 8, 9, 10}, std::nullopt});
  }
  if (SiteSettings::servesAtTables(serviceType)) {
    steps.append({{5}, std::nullopt});
  } else {
    steps.append({{4, 5}, std::nullopt});
  }
  return steps;
}

void Statuses::setStatus(int statusId, int serviceType) {
  const QList<Step> steps = stepsFor(statusId, serviceType);
  const bool sameShape = !items_.isEmpty() && steps == steps_;
  statusId_ = statusId;
  serviceType_ = serviceType;
  steps_ = steps;
  if (sameShape) {
    for (int i = 0; i < items_.size(); ++i) {
      items_[i]->setInputs(statusId, steps[i].statuses, serviceType, steps[i].title);
    }
    return;
  }

  clearLayout(rowLayout_);
  items_.clear();
  notice_ = nullptr;
  noticeText_.clear();

  const std::optional<OrderStatus> current = OrderStatus::fromValue(statusId);
  if (!current) {
    showNotice(QStringLiteral("Trạng thái không xác định"), false);
    return;
  }
  if (current->member == OrderStatus::cancelled) {
    showNotice(current->getLabel(serviceType), true);
    return;
  }
  scroll_->show();
  for (int i = 0; i < steps.size(); ++i) {
    if (i > 0) rowLayout_->addWidget(new DetailGlyphView(DetailGlyph::chevronRight, 12, Palette::grey));
    auto* item = new StatusItem(statusId, steps[i].statuses, serviceType, steps[i].title);
    items_.append(item);
    rowLayout_->addWidget(item);
  }
  rowLayout_->addStretch(1);
  scroll_->setFixedHeight(row_->sizeHint().height() + 4);
}

void Statuses::showNotice(const QString& label, bool cancelled) {
  const QColor ink = cancelled ? Palette::red : Palette::grey;
  auto* box = new FramedBox(cancelled ? Palette::paleRed : Palette::paleGrey, QColor(), 8);
  box->setFixedHeight(40);
  box->boxLayout()->setContentsMargins(8, 0, 8, 0);
  auto* line = new QHBoxLayout;
  line->setSpacing(6);
  line->addStretch(1);
  line->addWidget(new DetailGlyphView(DetailGlyph::close, 14, ink), 0, Qt::AlignVCenter);
  line->addWidget(text(label, 13, 700, ink), 0, Qt::AlignVCenter);
  line->addStretch(1);
  box->boxLayout()->addLayout(line);
  notice_ = box;
  noticeText_ = label;
  rowLayout_->addWidget(box, 1);
  scroll_->setFixedHeight(44);
}
