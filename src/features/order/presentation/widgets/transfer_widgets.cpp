/*
 * Supplies the drawing and layout pieces of the transfer dialog: glyphs, status and choice chips,
 * notice, loading and empty blocks, and a container that arranges children in rows. The chips
 * measure themselves with the same font they paint with, so their size hints fit their labels.
 * TransferFlow uses those hints when it wraps, or ignores them once setCells has given it a cell
 * size. Its measuring and its placing both go through arrange, which keeps the height promised to
 * the parent layout equal to the height used.
 */
#include "features/order/presentation/widgets/transfer_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>

#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/layout/kimo_empty_state.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"

namespace {

// Gives only the inner SVG elements; colour and stroke width are supplied at painting. The text
// has to stay Latin-1, as paintGlyph converts it with fromLatin1. A value outside the enum gives
// an empty string.
const char* shapes(TransferGlyph glyph) {
  switch (glyph) {
    case TransferGlyph::noMeals:
      return R"(<path d="M7 3v7.5M4.5 3v4.5a2.5 2.5 0 0 0 5 0V3M7 10.5V21"/>)"
             R"(<path d="M17 21V3c-2.2 1.2-3.5 3.6-3.5 7v3.5H17"/><path d="M3 3l18 18"/>)";
    case TransferGlyph::tableRestaurant:
      return R"(<path d="M2.5 8.5h19l-2 3h-15z"/><path d="M6 11.5L4.5 20M18 11.5l1.5 8.5M7 16h10"/>)";
    case TransferGlyph::tableBar:
      return R"(<ellipse cx="12" cy="6.5" rx="7.5" ry="2.5"/><path d="M12 9v11M8 20.5h8"/>)";
  }
  return "";
}

// Large glyphs get a relatively thinner stroke: 1.6 from a size of 32 up, 2.0 below.
double strokeFor(qreal size) { return size >= 32 ? 1.6 : 2.0; }

QColor tint(QColor color, qreal alpha) {
  color.setAlphaF(alpha);
  return color;
}

const QColor kAccent(0xF9, 0x66, 0x0C);
const QColor kAccentDark(0xC6, 0x53, 0x00);

}  // namespace

TransferGlyphView::TransferGlyphView(TransferGlyph glyph, int size, const QColor& color, QWidget* parent)
    : GlyphViewBase(size, color, parent), glyph_(glyph) {}

void TransferGlyphView::paintGlyph(QPainter& painter, const QRectF& rect) const {
  KimoIcons::paintShapes(painter, rect, QString::fromLatin1(shapes(glyph_)), color(), strokeFor);
}

// Wholeness is tested before rounding, so 2.0 gives "2" and 1.5 gives "1.5", but 2.96 gives "3.0"
// and not "3".
QString formatTransferQty(double quantity) {
  if (std::floor(quantity) == quantity) return QString::number(quantity, 'f', 0);
  return QString::number(quantity, 'f', 1);
}

// A status outside 1 to 7 still gets a readable label with its number: 9 becomes "Trạng thái 9" in
// grey.
TransferLineStatus transferLineStatus(qint64 status) {
  const QColor grey(0x75, 0x75, 0x75);
  const QColor amber(0xC6, 0x53, 0x00);
  const QColor teal(0x00, 0x73, 0x7A);
  switch (status) {
    case 1: return {QStringLiteral("Món mới"), grey};
    case 2: return {QStringLiteral("Chờ chế biến"), amber};
    case 3: return {QStringLiteral("Đang chế biến"), amber};
    case 4: return {QStringLiteral("Chờ lên món"), teal};
    case 5: return {QStringLiteral("Đã lên món"), QColor(0x38, 0x8E, 0x3C)};
    case 6: return {QStringLiteral("Đã huỷ"), grey};
    case 7: return {QStringLiteral("Đã Ting"), teal};
    default: return {QStringLiteral("Trạng thái %1").arg(status), grey};
  }
}

// Status chip.

TransferStatusChip::TransferStatusChip(qint64 status, QWidget* parent)
    : QWidget(parent), status_(transferLineStatus(status)) {
  setFont(AppTheme::light().text.labelSmall.font());
  // Fixed in both directions keeps a layout from stretching the chip beyond its size hint, which
  // would widen the tinted box too.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TransferStatusChip::sizeHint() const {
  const QFontMetrics metrics(font());
  // The extra 12 and 4 px leave 6 px at each side of the label and 2 px above and below it.
  return {metrics.horizontalAdvance(status_.label) + 12, metrics.height() + 4};
}

void TransferStatusChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(tint(status_.color, 0.10));
  p.drawRoundedRect(QRectF(rect()), 4, 4);
  p.setPen(status_.color);
  p.setFont(font());
  p.drawText(rect(), Qt::AlignCenter, status_.label);
}

// Choice chip.

TransferChoiceChip::TransferChoiceChip(const QString& label, bool selected, std::function<void()> onPressed,
                                       QWidget* parent)
    : QAbstractButton(parent), selected_(selected), onPressed_(std::move(onPressed)) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The weight is set here and not while painting because sizeHint measures with font(); a bold
  // label painted over a regular measure could be cut.
  setFont(AppTheme::light().text.bodyMedium.withWeight(selected ? 600 : 400).font());
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (!onPressed_) return;
    auto action = onPressed_;  // the action may rebuild the chips
    action();
  });
}

QSize TransferChoiceChip::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(text()) + 28, 34};
}

void TransferChoiceChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppThemeData& theme = AppTheme::light();
  const qreal border = selected_ ? 2.0 : 1.0;
  const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  QColor fill = selected_ ? tint(kAccent, 0.10) : QColor(Qt::white);
  // Hover and press tints apply only to an unselected chip, and a press wins over hover: 0.10
  // against 0.05.
  if (!selected_ && (underMouse() || isDown())) fill = tint(kAccent, isDown() ? 0.10 : 0.05);
  p.setBrush(fill);
  p.setPen(QPen(selected_ ? kAccent : theme.colors.outline, border));
  p.drawRoundedRect(box, 8, 8);
  p.setPen(selected_ ? kAccentDark : KimoColors::textPrimary);
  p.setFont(font());
  p.drawText(rect(), Qt::AlignCenter, text());
}

// Notice, loading, empty state.

QWidget* transferNotice(KimoGlyph glyph, const QString& text, const QColor& color, QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("transferNotice"));
  // The object name in the selector keeps the border and background off child frames. HexArgb is
  // needed because the default colour name drops the alpha, which would make both tints opaque.
  box->setStyleSheet(
      QStringLiteral("QFrame#transferNotice { background: %1; border: 1px solid %2;"
                     " border-radius: 8px; }")
          .arg(tint(color, 0.06).name(QColor::HexArgb), tint(color, 0.28).name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(8);
  row->addWidget(new KimoIconView(glyph, 16, color, box), 0, Qt::AlignTop);
  auto* label = new KimoText(text, KimoTextStyle::nonSelectable, box);
  label->setTextStyle(AppTheme::light().text.bodySmall.withColor(color));
  label->setMaxLines(3);
  row->addWidget(label, 1);
  return box;
}

QWidget* transferLoading(QWidget* parent) {
  auto* holder = new QWidget(parent);
  holder->setObjectName(QStringLiteral("transferLoading"));
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(48, 48, 48, 48);
  layout->addWidget(new KimoSpinner(32, KimoColors::primary, 3.0, holder), 0, Qt::AlignCenter);
  return holder;
}

KimoEmptyState* transferEmptyState(TransferGlyph glyph, const QString& title, const QString& subtitle,
                                   QWidget* parent) {
  auto* empty = new KimoEmptyState(KimoGlyph::inbox, title, subtitle, parent);
  // Same block, with the glyph of the transfer screens.
  if (auto* kitGlyph = empty->findChild<KimoIconView*>()) {
    // Size and colour are read from the kit's glyph while it still exists. replaceWidget hands
    // back the old layout item, which the caller must delete, and leaves the old widget alive,
    // hence the two deletions.
    auto* glyphView = new TransferGlyphView(glyph, kitGlyph->iconSize(), kitGlyph->color(), empty);
    delete empty->layout()->replaceWidget(kitGlyph, glyphView);
    delete kitGlyph;
  }
  return empty;
}

// Flow.

TransferFlow::TransferFlow(int spacing, QWidget* parent) : QWidget(parent), spacing_(spacing) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag a parent layout would not ask for heightForWidth, and wrapped rows would get
  // the height of the size hint.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// A maxWidth of 0 or less selects wrapping by size hints. This call moves nothing itself: children
// already placed take the new cell size at the next addItem or resize.
void TransferFlow::setCells(int maxWidth, int height) {
  cellMaxWidth_ = maxWidth;
  cellHeight_ = height;
  updateGeometry();
}

// Takes ownership through the parent. setParent hides a widget, so it has to be shown again, and
// all children are arranged at once because adding one need not cause a resize event.
void TransferFlow::addItem(QWidget* child) {
  child->setParent(this);
  items_.append(child);
  child->show();
  arrange(width(), true);
  updateGeometry();
}

// Deletion waits for the event loop, so the children are hidden now and dropped from items_, which
// keeps arrange from placing them again.
void TransferFlow::clear() {
  for (QWidget* child : items_) {
    child->hide();
    child->deleteLater();  // the tap that asked for the change may come from a child
  }
  items_.clear();
  updateGeometry();
}

// With apply false nothing moves and only the height is worked out. No children, or a width not
// yet known, gives 0.
int TransferFlow::arrange(int width, bool apply) const {
  if (items_.isEmpty() || width <= 0) return 0;
  if (cellMaxWidth_ > 0) {
    // Rounding up keeps a cell within the maximum: width 500, spacing 8 and maximum 160 give 508 /
    // 168 = 3.02, so 4 columns of (500 - 24) / 4 = 119 px.
    const int columns =
        std::max(1, static_cast<int>(std::ceil(double(width + spacing_) / (cellMaxWidth_ + spacing_))));
    const double cell = double(width - (columns - 1) * spacing_) / columns;
    const int rows = (static_cast<int>(items_.size()) + columns - 1) / columns;
    if (apply) {
      for (int i = 0; i < items_.size(); ++i) {
        const int column = i % columns;
        const int row = i / columns;
        // Both edges are rounded from exact positions so that errors don't add up. Width 101 with
        // 3 columns and spacing 8 gives cells of 28, 29 and 28 px, and the last one ends at 101.
        const int x = qRound(column * (cell + spacing_));
        const int right = qRound(column * (cell + spacing_) + cell);
        items_.at(i)->setGeometry(x, row * (cellHeight_ + spacing_), right - x, cellHeight_);
      }
    }
    return rows * cellHeight_ + (rows - 1) * spacing_;
  }
  int x = 0;
  int y = 0;
  int line = 0;
  for (QWidget* child : items_) {
    const QSize size = child->sizeHint();
    // Three 90 x 34 chips in 200 px with spacing 8: the third would start at 196 and end at 286,
    // so it moves to y = 42 and the height is 76. The x > 0 test keeps a child wider than the row
    // from leaving an empty row before it; it is narrowed to the width instead.
    if (x > 0 && x + size.width() > width) {
      x = 0;
      y += line + spacing_;
      line = 0;
    }
    if (apply) child->setGeometry(x, y, std::min(size.width(), width), size.height());
    x += size.width() + spacing_;
    line = std::max(line, size.height());
  }
  return y + line;
}

int TransferFlow::heightForWidth(int width) const { return arrange(width, false); }

// 480 is just a starting width for the hint; the height is the one that belongs to it.
QSize TransferFlow::sizeHint() const { return {480, heightForWidth(480)}; }

// Layouts ask heightForWidth for the height; the minimum is one row, whatever the width now.
QSize TransferFlow::minimumSizeHint() const {
  int width = 0;
  int height = cellHeight_;
  for (const QWidget* child : items_) {
    width = std::max(width, cellMaxWidth_ > 0 ? 0 : child->sizeHint().width());
    if (cellMaxWidth_ <= 0) height = std::max(height, child->sizeHint().height());
  }
  return {width, items_.isEmpty() ? 0 : height};
}

void TransferFlow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(event->size().width(), true);
}
