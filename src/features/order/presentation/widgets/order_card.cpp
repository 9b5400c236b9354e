/*
 * Turns an order into a card and paints it. OrderCardContent::from() reduces the order to ready
 * texts, colours and tags, OrderCardPainter::paint() draws that content from header to footer, and
 * the OrderCard widget adds hover, press and the tapped signal. Painting leans on static caches
 * for laid-out lines, broken addresses and frame pixmaps, which have no locking and so expect a
 * single painting thread. Two of them hand out references that last until a later insertion drops
 * the entry, so callers use these at once.
 */
#include "features/order/presentation/widgets/order_card.h"

#include <QCache>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QStringList>
#include <QTextLayout>
#include <cmath>

#include "core/enums/order_status.h"
#include "core/enums/service_type.h"
#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "features/order/presentation/widgets/booking_time.h"
#include "features/order/presentation/widgets/order_glyphs.h"

namespace OrderCardTexts {

QString bookingTimeText(const QString& bookingTime, QDate today) {
  const std::optional<BookingTime> when = BookingTime::read(bookingTime);
  return when ? when->text(today) : QString();
}

QString totalPriceText(double totalPrice) {
  const double whole = std::trunc(totalPrice);
  // Casting a double outside the range of qint64 is undefined, so NaN, infinities and amounts from
  // 9.2e18 up, just under 2^63, become 0. The fraction is cut, not rounded: 45000.9 counts as
  // 45000.
  const qint64 amount = std::isfinite(whole) && std::fabs(whole) < 9.2e18 ? static_cast<qint64>(whole) : 0;
  return groupDigits(amount, QLatin1Char('.')) + QStringLiteral(" đ");
}

}  // namespace OrderCardTexts

OrderCardContent OrderCardContent::from(const BaseOrderEntity& order, QDate today) {
  OrderCardContent c;
  c.orderId = order.id;
  c.code = order.code;
  const QString customer = order.customerName.isEmpty() ? OrderCardTexts::walkInCustomer : order.customerName;

  const bool seated = order.type == ServiceTypes::tableBookingId || order.type == ServiceTypes::onsiteServiceId;
  const bool withTables = !order.tables.isEmpty();
  // A seated order with no tables listed goes to the other branch and is titled by its customer.
  if (seated && withTables) {
    // The first table decides the prefix for the whole list: A1 and A2, with type 1 on A1, give
    // the prefix "Bàn " and the title "A1, A2".
    c.titlePrefix = order.tables.first().type == 1 ? QStringLiteral("Bàn ") : QStringLiteral("Phòng ");
    QStringList names;
    names.reserve(order.tables.size());
    for (const TableEntity& table : order.tables) names.append(table.name);
    c.title = names.join(QStringLiteral(", "));
    c.middle = Middle::seated;
    c.guests = QString::number(order.slot.value_or(0));
    c.customer = customer;
  } else {
    c.title = customer;
    // A delivery without an address leaves middle at its default, as does an order of another type
    // that gets here.
    if (order.type == ServiceTypes::deliveryId && !order.address.isEmpty()) {
      c.middle = Middle::delivery;
      c.address = order.address;
      c.shippingTag = order.statusId == OrderStatus::of(OrderStatus::shipping).value;
    }
  }

  if (const std::optional<OrderStatus> status = OrderStatuses::fromId(static_cast<int>(order.statusId))) {
    c.statusLabel = status->label;
    c.statusColor = QColor::fromRgba(status->color);
    c.statusTextColor = QColor::fromRgba(status->textColor);
  } else {
    // An id with no known status still gives a complete card, in neutral theme colours. The border
    // follows, since borderColor() falls back to statusColor.
    c.statusLabel = OrderCardTexts::unknownStatus;
    c.statusColor = AppTheme::light().colors.surfaceContainerHigh;
    c.statusTextColor = AppTheme::light().colors.onSurfaceVariant;
  }

  if (const std::optional<BookingTime> when = BookingTime::read(order.bookingTime)) {
    // Compared by day: with today on the 10th, a booking on the 12th is ahead and one on the 9th
    // is earlier. A booking for today leaves the tag as it was, and an unreadable time leaves both
    // tag and text untouched.
    if (when->date > today) c.dateTag = DateTag::bookedAhead;
    if (when->date < today) c.dateTag = DateTag::earlierDay;
    c.timeText = when->text(today);
  }
  c.totalText = OrderCardTexts::totalPriceText(order.totalPrice);
  return c;
}

QString OrderCardContent::dateTagText() const {
  switch (dateTag) {
    case DateTag::bookedAhead: return OrderCardTexts::bookedAhead;
    case DateTag::earlierDay: return OrderCardTexts::earlierDay;
    case DateTag::none: break;
  }
  return {};
}

QColor OrderCardContent::borderColor() const {
  // An earlier day overrides the status colour, so an old booking stands out whatever its status
  // is.
  return dateTag == DateTag::earlierDay ? AppTheme::light().colors.error : statusColor;
}

// Painting.

namespace {

constexpr qreal kPad = 12;
constexpr int kIcon = 16;
const QColor kBlue{0x3B, 0x82, 0xF6};

// The fonts are declared before their metrics because members are initialised in declaration
// order, and each metric reads its finished font.
struct Fonts {
  QFont prefix, title, code, badge, body, address, tag, time, total, guests;
  QFontMetricsF prefixM, titleM, codeM, badgeM, bodyM, addressM, tagM, timeM, totalM, guestsM;

  static QFont make(int px, int weight) { return TextStyle{px, weight, {}}.font(); }
  Fonts()
      : prefix(make(13, 400)),
        title(make(15, 700)),
        code(make(12, 400)),
        badge(make(12, 600)),
        body(make(13, 400)),
        address(make(12, 400)),
        tag(make(11, 600)),
        time(make(13, 400)),
        total(make(18, 700)),
        guests(make(13, 600)),
        prefixM(prefix),
        titleM(title),
        codeM(code),
        badgeM(badge),
        bodyM(body),
        addressM(address),
        tagM(tag),
        timeM(time),
        totalM(total),
        guestsM(guests) {}
};

const Fonts& fonts() {
  // Built on the first call and kept until exit. The font addresses therefore stay fixed, which
  // LineKey needs, as it compares and hashes fonts by pointer.
  static const Fonts f;
  return f;
}

struct LineKey {
  QString text;
  const QFont* font;  // one of fonts()
  int width;          // the width elided to; -1 for the whole text
  bool operator==(const LineKey&) const = default;
};

size_t qHash(const LineKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.text, quintptr(key.font), key.width);
}

// One-line texts laid out once and kept across frames: shaping the cards'
// texts again on every scroll frame was the dearest part of painting them. The
// least recently used one goes when room is needed, one at a time.
const QStaticText& laidOut(const QString& text, const QFont& font, qreal elideTo = -1) {
  static QCache<LineKey, QStaticText> cache(8192);
  // Widths are floored to whole pixels so that nearly equal ones share an entry: 53.2 and 53.9
  // both become 53, and the elided text still fits either. A negative elideTo becomes -1, the key
  // of the uncut text.
  const LineKey key{text, &font, elideTo < 0 ? -1 : int(std::floor(elideTo))};
  if (const QStaticText* found = cache.object(key)) return *found;
  auto* line =
      new QStaticText(key.width < 0 ? text : QFontMetricsF(font).elidedText(text, Qt::ElideRight, key.width));
  // Plain text is set explicitly, since automatic detection could read markup in a customer or
  // table name as formatting.
  line->setTextFormat(Qt::PlainText);
  line->setPerformanceHint(QStaticText::AggressiveCaching);
  // Prepared for this font and no transform; drawing with another font would force a new layout,
  // so callers set the same font on the painter first.
  line->prepare(QTransform(), font);
  // The cache takes ownership. At the default cost of 1 per entry, the new line cannot exceed the
  // limit, so it is still there for the return.
  cache.insert(key, line);
  return *line;
}

qreal advance(const QString& text, const QFont& font) { return laidOut(text, font).size().width(); }

// Draws a one-line text with its top at `top`, cut with "…" to `width`.
qreal drawLine(QPainter& p, const QFont& font, const QColor& color, qreal x, qreal top, qreal width,
               const QString& text) {
  // Returning 0 leaves the caller's x where it was when there is no room.
  if (width <= 0) return 0;
  const QStaticText* line = &laidOut(text, font);
  // The whole text is measured first, and an elided variant is looked up or made just for a text
  // that does not fit. Both variants stay cached under their own keys.
  if (line->size().width() > width) line = &laidOut(text, font, width);
  p.setFont(font);
  p.setPen(color);
  p.drawStaticText(QPointF(x, top), *line);
  return line->size().width();
}

// A small rounded tag; returns its width.
qreal drawTag(QPainter& p, qreal x, qreal top, const QString& text, const QColor& fg, const QColor& bg,
              std::optional<OrderGlyph> glyph = std::nullopt, const QColor& glyphColor = {}) {
  const Fonts& f = fonts();
  const qreal height = 18;
  const qreal glyphWidth = glyph ? 14 + 4 : 0;
  // Padding of 8 on each side, plus 14 for the glyph and 4 for its gap when there is one.
  // tagWidth() repeats this sum for tags without a glyph and must follow a change here.
  const qreal width = 8 + glyphWidth + advance(text, f.tag) + 8;
  QPainterPath path;
  path.addRoundedRect(QRectF(x, top, width, height), 4, 4);
  p.fillPath(path, bg);
  if (glyph) OrderGlyphs::paint(p, QPointF(x + 8, top + 2), *glyph, glyphColor, 14);
  p.setFont(f.tag);
  p.setPen(fg);
  p.drawStaticText(QPointF(x + 8 + glyphWidth, top + (height - f.tagM.height()) / 2), laidOut(text, f.tag));
  return width;
}

constexpr qreal kShadow = 3;

// The card's frame at the origin, with room for the shadow around it.
QPixmap paintFrame(QSizeF size, const QColor& border, OrderCardPainter::Look look, qreal ratio) {
  const QSizeF full(size.width() + 2 * kShadow, size.height() + 2 * kShadow);
  // The pixmap is sized in device pixels while painting stays in logical ones: a 200 x 100 card at
  // ratio 2 needs 206 x 106 logical, so 412 x 212 device pixels.
  QPixmap pm((full * ratio).toSize());
  pm.setDevicePixelRatio(ratio);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF rect(QPointF(kShadow, kShadow), size);
  // Soft shadow, a little deeper under the pointer.
  const int layers = look.hovered ? 3 : 2;
  // The largest layer is painted first. The faint layers add up where they overlap, which makes
  // the shadow denser close to the card.
  for (int i = layers; i >= 1; --i) {
    QPainterPath shadow;
    shadow.addRoundedRect(rect.adjusted(-i * 0.5, i * 0.8, i * 0.5, i * 1.2), 4 + i, 4 + i);
    p.fillPath(shadow, QColor(0, 0, 0, look.hovered ? 12 : 9));
  }
  const QRectF box = rect.adjusted(0.25, 0.25, -0.25, -0.25);
  QPainterPath frame;
  frame.addRoundedRect(box, 4, 4);
  QColor background = Qt::white;
  // Pressed is tested before hovered, because both are normally set while the button is held over
  // the card.
  if (look.pressed) background = QColor(0xF4, 0xF5, 0xF7);
  else if (look.hovered) background = QColor(0xFC, 0xFC, 0xFD);
  p.fillPath(frame, background);
  p.setPen(QPen(border, look.hovered || look.focused ? 1.2 : 0.5));
  p.drawPath(frame);
  if (look.focused) {
    QPainterPath ring;
    // The ring lies 2 pixels outside the card and half its 1.5-pixel pen adds 0.75, so it reaches
    // 2.75 and fits in the 3-pixel margin.
    ring.addRoundedRect(rect.adjusted(-2, -2, 2, 2), 6, 6);
    p.setPen(QPen(AppTheme::light().colors.primary, 1.5));
    p.drawPath(ring);
  }
  return pm;
}

const QPixmap& framePixmap(QSizeF size, const QColor& border, OrderCardPainter::Look look, qreal ratio) {
  struct Key {
    qint64 width, height;
    QRgb border;
    int look;
    qint64 ratio;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    QPixmap pixmap;
  };
  // A few sizes and colours are in use at a time; the oldest entry goes first.
  static QList<Entry> cache;
  // Sizes and ratio are compared in hundredths as integers, which avoids exact comparison of
  // doubles: a ratio of 1.25 becomes 125. The look becomes a bit mask, so hovered and focused
  // together give 5. Anything new that paintFrame() depends on must join the key, or a stale frame
  // would be drawn.
  const Key key{qRound64(size.width() * 100), qRound64(size.height() * 100), border.rgba(),
                (look.hovered ? 1 : 0) | (look.pressed ? 2 : 0) | (look.focused ? 4 : 0), qRound64(ratio * 100)};
  for (const Entry& entry : cache) {
    if (entry.key == key) return entry.pixmap;
  }
  // Room is made before appending, so the list holds at most 64 entries and the entry returned
  // below is not the one removed.
  if (cache.size() >= 64) cache.removeFirst();
  cache.append({key, paintFrame(size, border, look, ratio)});
  return cache.last().pixmap;
}

// Used to reserve room for a date tag before it is drawn.
qreal tagWidth(const QString& text) { return 16 + advance(text, fonts().tag); }

void drawDateTag(QPainter& p, qreal x, qreal top, const OrderCardContent& c) {
  if (c.dateTag == OrderCardContent::DateTag::none) return;
  const QColor colour =
      c.dateTag == OrderCardContent::DateTag::bookedAhead ? AppTheme::light().colors.primary : AppTheme::light().colors.error;
  QColor faint = colour;
  faint.setAlphaF(0.1);
  drawTag(p, x, top, c.dateTagText(), colour, faint);
}

// The address broken into at most two lines for a width, the second cut with "…".
QStringList addressLines(const QString& text, qreal width) {
  const Fonts& f = fonts();
  QTextLayout layout(text, f.address);
  QTextOption option;
  // Wraps between words where possible and inside a word when that word alone is wider than the
  // line.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QList<QTextLine> lines;
  while (lines.size() < 2) {
    QTextLine line = layout.createLine();
    // An invalid line means the text is used up, so a short address gives a single line.
    if (!line.isValid()) break;
    line.setLineWidth(width);
    lines.append(line);
  }
  layout.endLayout();
  QStringList parts;
  for (int i = 0; i < lines.size(); ++i) {
    const QTextLine& line = lines.at(i);
    QString part = text.mid(line.textStart(), line.textLength());
    const bool last = i == lines.size() - 1;
    // Text remains after the last line, so that line is rebuilt from its start to the end of the
    // address and elided. Eliding just the part that fitted would add no "…".
    if (last && line.textStart() + line.textLength() < text.size()) {
      part = f.addressM.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
    }
    // An earlier line loses the space it was broken at.
    parts.append(last ? part : part.trimmed());
  }
  return parts;
}

// The address on at most two lines, the second cut with "…"; returns the lines drawn.
int drawAddress(QPainter& p, qreal x, qreal top, qreal width, const QString& text) {
  const Fonts& f = fonts();
  // Broken once per text and width, like the one-line texts.
  static QCache<QPair<QString, int>, QStringList> broken(2048);
  const QPair<QString, int> key(text, int(std::floor(width)));
  const QStringList* found = broken.object(key);
  if (!found) {
    // Broken at the floored width from the key, not at the exact one, so the result is right for
    // every width that shares the entry.
    auto* lines = new QStringList(addressLines(text, key.second));
    broken.insert(key, lines);
    found = lines;
  }
  p.setFont(f.address);
  p.setPen(KimoColors::textPrimary);
  const qreal lineHeight = f.addressM.height();
  for (int i = 0; i < found->size(); ++i) {
    p.drawStaticText(QPointF(x, top + i * lineHeight), laidOut(found->at(i), f.address));
  }
  return static_cast<int>(found->size());
}

}  // namespace

namespace OrderCardPainter {

void paint(QPainter& p, const QRectF& rect, const OrderCardContent& c, Look look) {
  const AppThemeData& theme = AppTheme::light();
  const Fonts& f = fonts();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // The frame (shadow, background, border) comes from a cache: it only
  // depends on the size, the border colour and the look.
  const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  // The pixmap is shifted up and left by the shadow margin so that the card's own edge lands on
  // rect. Without a device the ratio falls back to 1.
  p.drawPixmap(rect.topLeft() - QPointF(kShadow, kShadow), framePixmap(rect.size(), c.borderColor(), look, ratio));
  p.setRenderHint(QPainter::Antialiasing);

  const qreal left = rect.left() + kPad;
  const qreal right = rect.right() - kPad;
  const qreal inner = right - left;
  const QColor secondary = theme.colors.secondary;
  const QColor muted = KimoColors::textSecondary;

  // Header: status badge on the right, title and code on the left.
  const qreal top = rect.top() + kPad;
  // The badge takes at most 55% of the inner width, leaving room for the title. On a card 160 wide
  // the inner width is 136, so the badge stops at 74.8 and the title keeps 136 - 74.8 - 8 = 53.2.
  const qreal badgeWidth = std::min(inner * 0.55, advance(c.statusLabel, f.badge) + 16);
  const qreal badgeHeight = 22;
  const QRectF badge(right - badgeWidth, top, badgeWidth, badgeHeight);
  QPainterPath badgePath;
  badgePath.addRoundedRect(badge, 5, 5);
  p.fillPath(badgePath, c.statusColor);
  drawLine(p, f.badge, c.statusTextColor, badge.left() + 8, top + (badgeHeight - f.badgeM.height()) / 2,
           badgeWidth - 16, c.statusLabel);

  const qreal titleWidth = badge.left() - 8 - left;
  const qreal titleTop = top + 1;
  qreal x = left;
  if (!c.titlePrefix.isEmpty()) {
    // The smaller prefix is moved down by the difference in ascent so that it shares the title's
    // baseline.
    const qreal prefixTop = titleTop + f.titleM.ascent() - f.prefixM.ascent();
    x += drawLine(p, f.prefix, muted, x, prefixTop, titleWidth, c.titlePrefix);
  }
  drawLine(p, f.title, KimoColors::textPrimary, x, titleTop, left + titleWidth - x, c.title);
  const qreal codeTop = titleTop + f.titleM.height() + 2;
  drawLine(p, f.code, theme.colors.outline.darker(150), left, codeTop, titleWidth, c.code);

  // Middle.
  const qreal middleTop = codeTop + f.codeM.height() + 6;
  switch (c.middle) {
    case OrderCardContent::Middle::seated: {
      const qreal lineHeight = 20;
      const qreal textTop = middleTop + (lineHeight - f.bodyM.height()) / 2;
      x = left;
      OrderGlyphs::paint(p, QPointF(x, middleTop + 2), OrderGlyph::guests, secondary, kIcon);
      x += kIcon + 4;
      x += drawLine(p, f.guests, KimoColors::textPrimary, x, textTop, right - x, c.guests) + 8;
      p.fillRect(QRectF(x, middleTop + 3, 1, 14), theme.colors.outline);
      x += 1 + 8;
      OrderGlyphs::paint(p, QPointF(x, middleTop + 2), OrderGlyph::person, secondary, kIcon);
      x += kIcon + 4;
      // The tag's width and an 8-pixel gap are set aside before the customer's name is drawn, so a
      // long name is cut and does not push the tag out.
      const qreal tag = c.dateTag == OrderCardContent::DateTag::none ? 0 : tagWidth(c.dateTagText()) + 8;
      x += drawLine(p, f.body, KimoColors::textPrimary, x, textTop, right - x - tag, c.customer) + 8;
      drawDateTag(p, x, middleTop + 1, c);
      break;
    }
    case OrderCardContent::Middle::delivery: {
      OrderGlyphs::paint(p, QPointF(left, middleTop), OrderGlyph::location, kBlue, kIcon);
      const int lines = drawAddress(p, left + kIcon + 4, middleTop, inner - kIcon - 4, c.address);
      // The tags move down with the number of address lines drawn; at least one line's height is
      // kept.
      const qreal tagsTop = middleTop + std::max(1, lines) * f.addressM.height() + 3;
      x = left;
      if (c.shippingTag) {
        x += drawTag(p, x, tagsTop, OrderCardTexts::shipping, KimoColors::textPrimary,
                     theme.colors.surfaceContainerHigh, OrderGlyph::delivery, kBlue) +
             6;
      }
      drawDateTag(p, x, tagsTop, c);
      break;
    }
    case OrderCardContent::Middle::dateOnly:
      drawDateTag(p, left, middleTop + 1, c);
      break;
  }

  // Footer: booking time on the left, total on the right.
  const qreal footerBottom = rect.bottom() - kPad;
  const qreal totalTop = footerBottom - f.totalM.height();
  // The total is measured and drawn uncut. The booking time gets what remains to its left, less a
  // 12-pixel gap, and is elided if needed.
  const qreal totalWidth = advance(c.totalText, f.total);
  p.setFont(f.total);
  p.setPen(theme.colors.primary);
  // The clock and the time are placed from the total's baseline, so texts of 18 and 13 pixels sit
  // on one line.
  const qreal baseline = totalTop + f.totalM.ascent();
  p.drawStaticText(QPointF(right - totalWidth, totalTop), laidOut(c.totalText, f.total));
  OrderGlyphs::paint(p, QPointF(left, baseline - f.timeM.ascent() + (f.timeM.height() - kIcon) / 2),
                     OrderGlyph::clock, secondary, kIcon);
  drawLine(p, f.time, muted, left + kIcon + 6, baseline - f.timeM.ascent(),
           right - totalWidth - 12 - (left + kIcon + 6), c.timeText);
  p.restore();
}

}  // namespace OrderCardPainter

OrderCard::OrderCard(const BaseOrderEntity& order, QWidget* parent)
    : OrderCard(order, QDate::currentDate(), parent) {}

OrderCard::OrderCard(const BaseOrderEntity& order, QDate today, QWidget* parent)
    : QWidget(parent), content_(OrderCardContent::from(order, today)) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(OrderCardPainter::kHeight);
  setMinimumWidth(160);
}

void OrderCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The focus flag is passed as false, so this widget does not show the focus ring.
  OrderCardPainter::paint(p, QRectF(rect()), content_, {hovered_, pressed_, false});
}

void OrderCard::mousePressEvent(QMouseEvent* event) {
  // Other buttons go to the base class, which ignores the event so that a parent can handle it.
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  update();
}

void OrderCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const bool inside = rect().contains(event->position().toPoint());
  const bool wasPressed = pressed_;
  // The pressed state is cleared even when the release falls outside the card, which cancels the
  // tap. The signal comes last, after the card's own state is settled.
  pressed_ = false;
  update();
  if (wasPressed && inside) Q_EMIT tapped(content_.orderId);
}

void OrderCard::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

// pressed_ is left alone here, so a press dragged off the card and back still counts as a tap on
// release.
void OrderCard::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}
