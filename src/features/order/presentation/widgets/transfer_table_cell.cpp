/*
 * Shows one table as a clickable card and settles in the constructor whether it can be picked. The
 * order id, order total and source flag become pickable_ and a caption there; painting and the
 * click handler later read those stored results. Selection is fixed at construction as well, so
 * showing another choice takes a new cell.
 */
#include "features/order/presentation/widgets/transfer_table_cell.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"

namespace {
const QColor kAccent(0xF9, 0x66, 0x0C);
}  // namespace

TransferTableCell::TransferTableCell(const TransferTableEntity& table, bool isSource, bool selected,
                                     std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), table_(table), selected_(selected), onPressed_(std::move(onPressed)) {
  // An id that is absent or below 1 counts as no open order, so an id of 0 gives the caption for a
  // table without one.
  const bool hasOrder = table.currentOrderId && *table.currentOrderId >= 1;
  pickable_ = hasOrder && !isSource;
  if (isSource) {
    caption_ = QStringLiteral("Bàn nguồn");
  } else if (!hasOrder) {
    caption_ = QStringLiteral("Bàn chưa có đơn");
  } else {
    caption_ = formatCurrency(table.currentOrderTotal) + QStringLiteral(" đ");
  }
  setText(table.name);
  setAttribute(Qt::WA_Hover);
  setCursor(pickable_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (!pickable_ || !onPressed_) return;
    // The call can destroy this cell and onPressed_ with it, so it runs on a local copy.
    auto action = onPressed_;  // picking rebuilds the grid
    action();
  });
}

void TransferTableCell::paintEvent(QPaintEvent*) {
  const AppThemeData& theme = AppTheme::light();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!pickable_) p.setOpacity(0.55);

  QColor fill = Qt::white;
  QColor border = theme.colors.outline;
  qreal width = 1.0;
  if (selected_ && pickable_) {
    fill = kAccent;
    fill.setAlphaF(0.08);
    border = kAccent;
    width = 2.0;
  } else if (!pickable_) {
    fill = theme.colors.surfaceContainer;
    border = theme.colors.surfaceContainerHigh;
  } else if (underMouse()) {
    border = kAccent;
  }
  // A pen is centred on its outline, so the box shrinks by half the border: 2 px wide means 1 px
  // in on each side, and nothing is clipped.
  const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
  p.setBrush(fill);
  p.setPen(QPen(border, width));
  p.drawRoundedRect(box, 8, 8);

  const QRect inner = rect().adjusted(12, 0, -12, 0);
  const QFont nameFont = theme.text.bodyMedium.withWeight(600).font();
  const QFont captionFont = theme.text.bodySmall.font();
  const QFontMetrics nameMetrics(nameFont);
  const QFontMetrics captionMetrics(captionFont);
  // Name, gap and caption are centred as one block: heights 20 and 16 in a 60 px cell give a total
  // of 40 and a top of 10.
  const int total = nameMetrics.height() + 4 + captionMetrics.height();
  const int top = (height() - total) / 2;
  p.setFont(nameFont);
  p.setPen(KimoColors::textPrimary);
  p.drawText(QRect(inner.left(), top, inner.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
             nameMetrics.elidedText(table_.name, Qt::ElideRight, inner.width()));
  p.setFont(captionFont);
  p.setPen(KimoColors::textSecondary);
  p.drawText(QRect(inner.left(), top + nameMetrics.height() + 4, inner.width(), captionMetrics.height()),
             Qt::AlignLeft | Qt::AlignVCenter,
             captionMetrics.elidedText(caption_, Qt::ElideRight, inner.width()));
}
