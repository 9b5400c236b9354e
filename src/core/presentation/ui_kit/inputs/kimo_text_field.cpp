/*
 * Implements a text input with a floating label, a hint, an error line and a hand-painted frame.
 * The constructor builds either a QLineEdit (line_) or a QPlainTextEdit (multi_), and the other
 * methods test line_ or go through editor() to reach it. User edits end in handleEdited, which
 * emits changed and calls the stored callback. Whether the label floats follows from text and
 * focus, so changes to these are followed by refreshHint or update to bring the hint and the
 * painting back in line.
 */
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"

namespace {

constexpr int kOuterPad = 8;  // space above and below the field
constexpr int kInnerPad = 12;
constexpr qreal kRadius = 8.0;

const char* kEditorSheet =
    "border: none; background: transparent; padding: 0px; margin: 0px; "
    "selection-background-color: #FFA366; selection-color: #212121; lineedit-password-character: 8226;";

}  // namespace

// A maxLines below 1 counts as 1, so 0 gives the single-line editor.
KimoTextField::KimoTextField(const QString& label, const QString& hint, int maxLines, QWidget* parent)
    : QWidget(parent), label_(label), hint_(hint), maxLines_(std::max(1, maxLines)) {
  const AppThemeData& theme = AppTheme::light();
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, kOuterPad, 0, kOuterPad);
  outer->setSpacing(4);

  box_ = new QWidget(this);
  auto* boxLayout = new QVBoxLayout(box_);
  // The extra pixel left and right keeps the editor clear of the frame's line, which is drawn just
  // inside the box.
  boxLayout->setContentsMargins(kInnerPad + 1, kInnerPad, kInnerPad + 1, kInnerPad);
  const QFont font = theme.text.bodyMedium.font();
  const int lineHeight = QFontMetrics(font).lineSpacing();
  if (maxLines_ == 1) {
    line_ = new QLineEdit(box_);
    line_->setStyleSheet(QString::fromLatin1(kEditorSheet));
    line_->setFont(font);
    line_->setFrame(false);
    line_->setFixedHeight(lineHeight + 2);
    line_->installEventFilter(this);
    boxLayout->addWidget(line_);
    formatting_ = new LineEditFormatting(line_);
    connect(formatting_, &LineEditFormatting::edited, this, &KimoTextField::handleEdited);
    connect(line_, &QLineEdit::returnPressed, this, [this] {
      const QString text = line_->text();
      Q_EMIT submitted(text);
      if (onSubmitted_) onSubmitted_(text);
    });
    connect(line_, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
  } else {
    multi_ = new QPlainTextEdit(box_);
    multi_->setStyleSheet(QString::fromLatin1(kEditorSheet));
    multi_->setFont(font);
    multi_->setFrameShape(QFrame::NoFrame);
    // Without the margin the first line starts at the editor's corner, where the resting label is
    // drawn.
    multi_->document()->setDocumentMargin(0);
    // With a line spacing of 20 and 3 lines the editor is 64 px high; longer text scrolls.
    multi_->setFixedHeight(lineHeight * maxLines_ + 4);
    multi_->setTabChangesFocus(true);
    multi_->installEventFilter(this);
    boxLayout->addWidget(multi_);
    connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
      QString text = multi_->toPlainText();
      // QPlainTextEdit has no length limit of its own, so it is applied after the edit: with a
      // limit of 5, "hello world" becomes "hello". Signals are blocked because setPlainText would
      // run this handler again, and the caret is moved to the end because setPlainText sends it to
      // the start.
      if (maxLength_ && text.size() > *maxLength_) {
        const QSignalBlocker block(multi_);
        text.truncate(*maxLength_);
        multi_->setPlainText(text);
        multi_->moveCursor(QTextCursor::End);
      }
      update();
      handleEdited(text);
    });
  }
  outer->addWidget(box_);

  errorView_ = new KimoText({}, KimoTextStyle::nonSelectable, this);
  errorView_->setTextStyle(theme.text.bodySmall.withColor(theme.inputErrorBorder));
  errorView_->setContentsMargins(kInnerPad, 0, kInnerPad, 0);
  errorView_->hide();
  outer->addWidget(errorView_);

  setFocusProxy(editor());
  refreshHint();
}

QWidget* KimoTextField::editor() const { return line_ ? static_cast<QWidget*>(line_) : multi_; }

QString KimoTextField::text() const { return line_ ? line_->text() : multi_->toPlainText(); }

void KimoTextField::setText(const QString& text) {
  if (line_) {
    line_->setText(text);
  } else {
    // The textChanged handler would report this as a user edit, so it is kept quiet; the hint and
    // the repaint follow below.
    const QSignalBlocker block(multi_);
    multi_->setPlainText(text);
  }
  refreshHint();
  update();
}

void KimoTextField::setLabel(const QString& label) {
  label_ = label;
  refreshHint();
  update();
}

void KimoTextField::setHint(const QString& hint) {
  hint_ = hint;
  refreshHint();
}

void KimoTextField::setMaxLength(std::optional<int> maxLength) {
  maxLength_ = maxLength;
  // 32767 is QLineEdit's own default, so an empty limit restores it. The multi-line editor instead
  // reads maxLength_ in its textChanged handler.
  if (line_) line_->setMaxLength(maxLength ? *maxLength : 32767);
}

// Does nothing on the multi-line editor. The hints guide input methods such as on-screen keyboards
// and do not filter keys, so a number field still needs a formatter or validator to refuse
// letters.
void KimoTextField::setKeyboardType(KeyboardType type) {
  if (!line_) return;
  line_->setEchoMode(type == KeyboardType::password ? QLineEdit::Password : QLineEdit::Normal);
  switch (type) {
    case KeyboardType::number: line_->setInputMethodHints(Qt::ImhDigitsOnly); break;
    case KeyboardType::phone: line_->setInputMethodHints(Qt::ImhDialableCharactersOnly); break;
    case KeyboardType::email: line_->setInputMethodHints(Qt::ImhEmailCharactersOnly); break;
    case KeyboardType::password: line_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData); break;
    default: line_->setInputMethodHints(Qt::ImhNone); break;
  }
}

void KimoTextField::addInputFormatter(TextInputFormatter formatter) {
  if (formatting_) formatting_->addFormatter(std::move(formatter));
}

void KimoTextField::setValidator(QValidator* validator) {
  // The line edit does not take ownership of the validator. While its verdict is not Acceptable,
  // Enter emits no returnPressed and so no submitted.
  if (line_) line_->setValidator(validator);
}

void KimoTextField::setOnChanged(std::function<void(const QString&)> onChanged) {
  onChanged_ = std::move(onChanged);
}

void KimoTextField::setOnSubmitted(std::function<void(const QString&)> onSubmitted) {
  onSubmitted_ = std::move(onSubmitted);
}

void KimoTextField::setErrorText(const QString& error) {
  error_ = error;
  errorView_->setText(error);
  errorView_->setVisible(!error.isEmpty());
  update();
}

void KimoTextField::handleEdited(const QString& text) {
  Q_EMIT changed(text);
  if (onChanged_) onChanged_(text);
}

bool KimoTextField::labelFloats() const { return !text().isEmpty() || editor()->hasFocus(); }

void KimoTextField::refreshHint() {
  // With a label resting inside the field the hint waits until the label floats.
  const QString shown = label_.isEmpty() || labelFloats() ? hint_ : QString();
  if (line_)
    line_->setPlaceholderText(shown);
  else
    multi_->setPlaceholderText(shown);
}

bool KimoTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    // Gaining or losing focus on an empty field makes the label float or rest, which changes both
    // the hint and the painting.
    refreshHint();
    update();
  }
  return QWidget::eventFilter(watched, event);
}

void KimoTextField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(event);
}

QRectF KimoTextField::frameRect() const { return QRectF(box_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5); }

void KimoTextField::paintEvent(QPaintEvent*) {
  const AppThemeData& theme = AppTheme::light();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = frameRect();
  const bool focused = editor()->hasFocus();
  const bool hasError = !error_.isEmpty();

  // Disabled wins over error, error over focus and focus over hover.
  QColor border = theme.inputBorder;
  if (hasError)
    border = theme.inputErrorBorder;
  else if (focused)
    border = theme.inputFocusedBorder;
  else if (underMouse() && isEnabled())
    border = QColor(0x9E, 0x9E, 0x9E);
  if (!isEnabled()) border = theme.colors.outlineVariant;

  QPainterPath outline;
  outline.addRoundedRect(frame, kRadius, kRadius);
  p.fillPath(outline, isEnabled() ? QColor(Qt::white) : theme.colors.surfaceContainer);

  QFont small = theme.text.bodySmall.font();
  const QFontMetricsF smallMetrics(small);
  const bool floating = !label_.isEmpty() && labelFloats();
  QRectF notch;
  if (floating) {
    const qreal w = smallMetrics.horizontalAdvance(label_);
    // The gap leaves 4 px on each side of the label: with frame.left() at 0.5 and a 30 px label,
    // the text runs from 12.5 to 42.5 and the notch from 8.5 to 46.5.
    notch = QRectF(frame.left() + kInnerPad - 4, frame.top() - 1, w + 8, 2);
  }
  p.save();
  if (floating) {
    QPainterPath clip;
    clip.addRect(QRectF(rect()));
    QPainterPath gap;
    gap.addRect(notch.adjusted(0, -2, 0, 2));
    // The clip cuts the notch out of the outline but not out of the fill above; restore() lifts it
    // so the label can be drawn there.
    p.setClipPath(clip.subtracted(gap));
  }
  p.setPen(QPen(border, focused && !hasError ? 1.5 : 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(outline);
  p.restore();

  if (label_.isEmpty()) return;
  QColor labelColour = KimoColors::textSecondary;
  if (hasError)
    labelColour = theme.inputErrorBorder;
  else if (focused)
    labelColour = theme.colors.primary;
  if (!isEnabled()) labelColour = QColor(0x9E, 0x9E, 0x9E);
  p.setPen(labelColour);
  if (floating) {
    p.setFont(small);
    // Puts the label across the top line: with an ascent of 12 the baseline is 5 px below the line
    // and the text rises up to 7 px above it, within the kOuterPad space.
    const qreal baseline = frame.top() + smallMetrics.ascent() / 2.0 - 1;
    p.drawText(QPointF(frame.left() + kInnerPad, baseline), label_);
  } else {
    p.setFont(theme.text.bodyMedium.font());
    // The editor's geometry is relative to box_, so the box's position is added. The resting label
    // then lies where typed text will appear, on the first line in a multi-line field.
    const QRect area = editor()->geometry().translated(box_->pos());
    p.drawText(QRectF(area).adjusted(line_ ? 1 : 0, 0, 0, 0),
               Qt::AlignLeft | (line_ ? Qt::AlignVCenter : Qt::AlignTop), label_);
  }
}
