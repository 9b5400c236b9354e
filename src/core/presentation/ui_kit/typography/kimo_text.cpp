/*
 * A label that keeps its full text apart from what QLabel currently displays, so the text can be
 * cut again whenever the width, font or line limit changes. Setters store their value and pass
 * through applyStyle() or refreshShownText(), which hand the resulting text to QLabel. Rich text
 * bypasses this path: while span_ is set, nothing is elided and the size hints are QLabel's own.
 */
#include "core/presentation/ui_kit/typography/kimo_text.h"

#include <QResizeEvent>
#include <QTextLayout>
#include <algorithm>

namespace {

// Lays the text out in `width` and cuts it after `maxLines` lines with "…".
QString elide(const QString& text, const QFont& font, int width, int maxLines) {
  if (maxLines <= 0 || width <= 0) return text;
  const QFontMetrics fm(font);
  if (maxLines == 1) return fm.elidedText(text, Qt::ElideRight, width);
  QTextLayout layout(text, font);
  layout.beginLayout();
  QString result;
  int lines = 0;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    ++lines;
    const QString piece = text.mid(line.textStart(), line.textLength());
    if (lines == maxLines) {
      // The last allowed line takes all the remaining text, with whitespace runs reduced to single
      // spaces, so "…" appears only if that remainder does not fit the width.
      const QString rest = text.mid(line.textStart());
      result += fm.elidedText(rest.simplified(), Qt::ElideRight, width);
      break;
    }
    result += piece;
  }
  layout.endLayout();
  return result;
}

}  // namespace

KimoText::KimoText(const QString& text, KimoTextStyle style, QWidget* parent)
    : QLabel(parent), fullText_(text), slot_(style) {
  // QLabel would otherwise detect markup by itself and render tags found in ordinary text.
  setTextFormat(Qt::PlainText);
  setForegroundRole(QPalette::WindowText);  // also inside buttons, whose role is ButtonText
  setWordWrap(true);
  setSlot(style);
  applyStyle();
  refreshShownText();
}

void KimoText::setText(const QString& text) {
  fullText_ = text;
  // Has to come before the refresh, which returns early while a span is set.
  span_.reset();
  setTextFormat(Qt::PlainText);
  refreshShownText();
}

void KimoText::setTextSpan(const QString& html) {
  // Outside the selectable slot the markup is stored as ordinary text, and its tags show
  // literally.
  if (slot_ != KimoTextStyle::bodyMedium) {
    setText(html);
    return;
  }
  span_ = html;
  setTextFormat(Qt::RichText);
  // Calls the base class so that fullText_ survives; text() still returns it, and setSlot() can
  // restore it.
  QLabel::setText(html);
  updateGeometry();
}

void KimoText::setSlot(KimoTextStyle style) {
  slot_ = style;
  if (style == KimoTextStyle::bodyMedium) {
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    setContextMenuPolicy(Qt::DefaultContextMenu);
  } else {
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    unsetCursor();
    // Rich text is limited to the selectable slot, so leaving that slot drops the span and brings
    // back the last plain text.
    if (span_) setText(fullText_);
  }
}

void KimoText::setTextStyle(const std::optional<TextStyle>& style) {
  textStyle_ = style;
  applyStyle();
}

void KimoText::setFontWeight(std::optional<int> weight) {
  fontWeight_ = weight;
  applyStyle();
}

void KimoText::setColor(const QColor& color) {
  color_ = color;
  applyStyle();
}

void KimoText::setTextAlign(Qt::Alignment align) { setAlignment(align); }

void KimoText::setMaxLines(int maxLines) {
  // Negative limits become 0, meaning no limit. Wrapping is turned off for exactly one line, where
  // elision alone handles the overflow.
  maxLines_ = std::max(0, maxLines);
  setWordWrap(maxLines_ != 1);
  refreshShownText();
}

TextStyle KimoText::effectiveStyle() const {
  // fontWeight_ is kept while a full style hides it, and applies again once that style is cleared.
  if (textStyle_) return *textStyle_;
  TextStyle base{14, 400, {}};
  if (fontWeight_) base.weight = *fontWeight_;
  return base;
}

void KimoText::applyStyle() {
  const TextStyle style = effectiveStyle();
  setFont(style.font());
  const QColor colour = color_.isValid() ? color_ : style.color;
  if (colour.isValid()) {
    QPalette p = palette();
    for (auto role : {QPalette::WindowText, QPalette::Text}) {
      p.setColor(QPalette::Active, role, colour);
      p.setColor(QPalette::Inactive, role, colour);
      p.setColor(QPalette::Disabled, role, colour);
    }
    setPalette(p);
  } else {
    // A default palette removes the colours set earlier, so the label inherits its parent's again.
    setPalette(QPalette());
  }
  refreshShownText();
}

void KimoText::refreshShownText(bool geometryChanged) {
  // Refreshing now would replace the rich text with fullText_.
  if (span_) return;
  const int width = contentsRect().width();
  QLabel::setText(maxLines_ > 0 && width > 0 ? elide(fullText_, font(), width, maxLines_) : fullText_);
  if (geometryChanged) updateGeometry();
}

int KimoText::linesFor(int width) const {
  if (width <= 0) return 1;
  QTextLayout layout(fullText_, font());
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    ++lines;
  }
  layout.endLayout();
  // Empty text still counts as one line, so the height never collapses to zero.
  return std::max(1, lines);
}

QSize KimoText::sizeHint() const {
  if (maxLines_ <= 0 || span_) return QLabel::sizeHint();
  const QFontMetrics fm(font());
  const QMargins m = contentsMargins();
  const int fullWidth = fm.horizontalAdvance(fullText_) + 1;
  // The hint asks for the whole text on one line if possible: 200 px of text with a limit of 3
  // gives a width of 201 and normally one line, not three.
  const int lines = maxLines_ == 1 ? 1 : std::min(maxLines_, linesFor(fullWidth));
  return {fullWidth + m.left() + m.right(), lines * fm.lineSpacing() + m.top() + m.bottom()};
}

QSize KimoText::minimumSizeHint() const {
  if (maxLines_ <= 0 || span_) return QLabel::minimumSizeHint();
  const QFontMetrics fm(font());
  const QMargins m = contentsMargins();
  // Lets a layout shrink the label down to one letter and "…", while a text narrower than that
  // needs only its own width.
  const int width = std::min(fm.horizontalAdvance(fullText_), fm.horizontalAdvance(QStringLiteral("W…")));
  return {width + m.left() + m.right(), fm.lineSpacing() + m.top() + m.bottom()};
}

bool KimoText::hasHeightForWidth() const {
  if (maxLines_ == 1) return false;
  return QLabel::hasHeightForWidth() || maxLines_ > 1;
}

int KimoText::heightForWidth(int width) const {
  if (maxLines_ <= 1 || span_) return QLabel::heightForWidth(width);
  const QMargins m = contentsMargins();
  const int inner = width - m.left() - m.right();
  const QFontMetrics fm(font());
  // With a limit of 2, text that wraps to 5 lines, 20 px line spacing and margins of 12 and 8, the
  // height is 2 * 20 + 20 = 60.
  return std::min(maxLines_, linesFor(inner)) * fm.lineSpacing() + m.top() + m.bottom();
}

void KimoText::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  // Elision depends on the width alone, so height changes are ignored. The size hints are measured
  // from fullText_, so a new width does not alter them and no geometry update is requested.
  if (maxLines_ > 0 && event->size().width() != event->oldSize().width()) refreshShownText(false);
}
