/*
 * Lays out an order's progress as a horizontal row of StatusItem widgets in a scroll area, or as a
 * single notice box when the status is unknown or cancelled. setStatus gets the steps from
 * stepsFor and compares them with the present ones: equal steps are updated in place, others make
 * it clear the row and build it again. fitSteps then wraps labels until the row fits the width,
 * and runs again on a resize. Fades over both edges follow the scroll bar.
 */
#include "features/order/presentation/widgets/statuses.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "core/enums/order_status.h"
#include "core/enums/service_type.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "features/order/presentation/widgets/detail_glyphs.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/status_item.h"

using namespace DetailPanel;

namespace {

// White fading to transparent towards the row, over one edge of the steps.
class EdgeFade : public QWidget {
 public:
  EdgeFade(bool left, QWidget* parent) : QWidget(parent), left_(left) {
    // Lies over the scroll area, so mouse events must pass through to the steps below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(18);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient gradient(left_ ? QPointF(0, 0) : QPointF(width(), 0),
                             left_ ? QPointF(width(), 0) : QPointF(0, 0));
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(rect(), gradient);
  }

 private:
  bool left_;
};

}  // namespace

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
  rowLayout_->setSpacing(3);
  scroll_->setWidget(row_);
  layout->addWidget(scroll_);

  // The fades are outside the layout, so refreshFades places them by hand. They must exist before
  // the scroll bar signals are connected, since refreshFades uses both.
  fadeLeft_ = new EdgeFade(true, this);
  fadeRight_ = new EdgeFade(false, this);
  QScrollBar* bar = scroll_->horizontalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, [this] { refreshFades(); });
  // The range can change while the value stays, for example when the row outgrows the viewport
  // with the bar at 0.
  connect(bar, &QScrollBar::rangeChanged, this, [this] { refreshFades(); });
  refreshFades();
}

void Statuses::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitSteps();
  refreshFades();
}

void Statuses::fitSteps() {
  // A notice has no steps, so the height set by showNotice stays.
  if (items_.isEmpty()) return;
  // Labels break between words, the widest first and no more than needed,
  // rather than the row cutting its last step.
  for (StatusItem* item : items_) item->setWrap(StatusItem::Wrap::none);
  QList<StatusItem*> widest = items_;
  std::stable_sort(widest.begin(), widest.end(), [](const StatusItem* a, const StatusItem* b) {
    return a->sizeHint().width() > b->sizeHint().width();
  });
  for (StatusItem::Wrap wrap : {StatusItem::Wrap::longLabels, StatusItem::Wrap::every}) {
    for (StatusItem* item : widest) {
      // The row is measured again before each wrap, so wrapping stops as soon as it fits. The
      // second pass changes labels only if the row is still too wide after longLabels was set on
      // the whole list; if that is not enough either, the row scrolls.
      if (rowWidth() <= scroll_->width()) break;
      item->setWrap(wrap);
    }
  }
  int height = 0;
  for (StatusItem* item : items_) height = std::max(height, item->sizeHint().height());
  // Room for the row and for the thin scroll bar when the steps still do not fit.
  scroll_->setFixedHeight(height + 4 + scroll_->horizontalScrollBar()->height());
}

int Statuses::rowWidth() const {
  const QMargins margins = rowLayout_->contentsMargins();
  int width = margins.left() + margins.right();
  int widgets = 0;
  for (int i = 0; i < rowLayout_->count(); ++i) {
    // The trailing stretch has no widget and is skipped. Four steps and three chevrons make seven
    // widgets, which adds 6 gaps of 3, or 18 pixels.
    if (const QWidget* widget = rowLayout_->itemAt(i)->widget()) {
      width += widget->sizeHint().width();
      ++widgets;
    }
  }
  return width + rowLayout_->spacing() * std::max(0, widgets - 1);
}

void Statuses::refreshFades() {
  const QScrollBar* bar = scroll_->horizontalScrollBar();
  const int height = scroll_->viewport()->height();
  fadeLeft_->setGeometry(0, scroll_->y(), fadeLeft_->width(), height);
  fadeRight_->setGeometry(width() - fadeRight_->width(), scroll_->y(), fadeRight_->width(), height);
  // A fade shows while there is more to scroll to on its side: with a range of 0 to 50, value 0
  // shows the right one, 50 the left one and 20 both. A notice shows neither.
  fadeLeft_->setVisible(notice_ == nullptr && bar->value() > bar->minimum());
  fadeRight_->setVisible(notice_ == nullptr && bar->value() < bar->maximum());
  fadeLeft_->raise();
  fadeRight_->raise();
}

Statuses::Statuses(int statusId, int serviceType, QWidget* parent) : Statuses(parent) {
  setStatus(statusId, serviceType);
}

QList<Statuses::Step> Statuses::stepsFor(int statusId, int serviceType) {
  const std::optional<OrderStatus> current = OrderStatus::fromValue(statusId);
  if (!current || current->member == OrderStatus::cancelled) return {};
  QList<Step> steps;
  // From step 5 on the confirmation step is dropped, so an order goes from four steps to three and
  // setStatus builds the row again.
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
  // A notice leaves items_ empty, so it is built afresh even when the old and new step lists are
  // both empty.
  const bool sameShape = !items_.isEmpty() && steps == steps_;
  statusId_ = statusId;
  serviceType_ = serviceType;
  steps_ = steps;
  if (sameShape) {
    for (int i = 0; i < items_.size(); ++i) {
      // The service type goes along because different types can share the same steps, while the
      // labels depend on the type.
      items_[i]->setInputs(statusId, steps[i].statuses, serviceType, steps[i].title);
    }
    fitSteps();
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
  for (int i = 0; i < steps.size(); ++i) {
    if (i > 0) {
      auto* chevron = new DetailGlyphView(DetailGlyph::chevronRight, 10, Palette::grey);
      rowLayout_->addWidget(chevron);
      // A child added to an already visible parent stays hidden until it is shown.
      chevron->show();
    }
    auto* item = new StatusItem(statusId, steps[i].statuses, serviceType, steps[i].title);
    items_.append(item);
    rowLayout_->addWidget(item);
    item->show();
  }
  rowLayout_->addStretch(1);
  for (StatusItem* item : items_) {
    if (item->phase() == StatusItem::Phase::current) {
      // Scrolling is put off to the event loop, since the new row has no final geometry yet.
      // Another setStatus may remove the item before then, hence the guarded pointers.
      QPointer<QScrollArea> scroll(scroll_);
      QPointer<StatusItem> current(item);
      QTimer::singleShot(0, this, [scroll, current] {
        if (scroll && current) scroll->ensureWidgetVisible(current, 24, 0);
      });
    }
  }
  // Comes last because rowWidth counts the widgets already in the layout.
  fitSteps();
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
  box->show();
  // The 40 pixel box plus the row's margins of 2 above and below.
  scroll_->setFixedHeight(44);
}
