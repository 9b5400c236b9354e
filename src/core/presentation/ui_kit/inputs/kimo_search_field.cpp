/*
 * Lays out a glyph, a frameless QLineEdit and a clear button in a row and paints the rounded frame
 * around them itself. Typing and clearing both run through notifyChanged, which emits changed and
 * then calls the stored callback; Enter does the same with submitted. Text set from code updates
 * the clear button but is not reported as a change.
 */
#include "core/presentation/ui_kit/inputs/kimo_search_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/theme/app_theme.h"

KimoSearchField::KimoSearchField(const QString& hint, QWidget* parent) : QWidget(parent) {
  const AppThemeData& theme = AppTheme::light();
  // Hover events repaint the field on enter and leave, which the hover border in paintEvent needs.
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);

  auto* glyph = new KimoIconView(KimoGlyph::search, 20, theme.colors.onSurfaceVariant, this);
  row->addWidget(glyph);

  edit_ = new QLineEdit(this);
  edit_->setFrame(false);
  edit_->setStyleSheet(QStringLiteral(
      "border: none; background: transparent; padding: 0px; selection-background-color: #FFA366; "
      "selection-color: #212121;"));
  edit_->setFont(theme.text.bodyMedium.font());
  edit_->setPlaceholderText(hint);
  edit_->installEventFilter(this);
  row->addWidget(edit_, 1);

  clear_ = new KimoIconButton(KimoGlyph::close, 16, theme.colors.onSurfaceVariant, this);
  // Pressing the button leaves the focus, and so the caret, in the line edit.
  clear_->setFocusPolicy(Qt::NoFocus);
  clear_->hide();
  row->addWidget(clear_);

  // textChanged fires for changes from code too, so the button follows them; textEdited fires for
  // the user's edits alone.
  connect(edit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { clear_->setVisible(!text.isEmpty()); });
  connect(edit_, &QLineEdit::textEdited, this, &KimoSearchField::notifyChanged);
  connect(edit_, &QLineEdit::returnPressed, this, [this] {
    const QString text = edit_->text();
    Q_EMIT submitted(text);
    if (onSubmitted_) onSubmitted_(text);
  });
  // QLineEdit::clear() does not emit textEdited, so the change is reported by hand, once the field
  // is already empty.
  clear_->setOnPressed([this] {
    edit_->clear();
    notifyChanged(QString());
  });
  setFocusProxy(edit_);
}

QString KimoSearchField::text() const { return edit_->text(); }

void KimoSearchField::setText(const QString& text) { edit_->setText(text); }

void KimoSearchField::setHint(const QString& hint) { edit_->setPlaceholderText(hint); }

void KimoSearchField::setOnChanged(std::function<void(const QString&)> onChanged) {
  onChanged_ = std::move(onChanged);
}

void KimoSearchField::setOnSubmitted(std::function<void(const QString&)> onSubmitted) {
  onSubmitted_ = std::move(onSubmitted);
}

void KimoSearchField::notifyChanged(const QString& text) {
  Q_EMIT changed(text);
  if (onChanged_) onChanged_(text);
}

QSize KimoSearchField::sizeHint() const { return {240, std::max(40, QWidget::sizeHint().height())}; }

bool KimoSearchField::eventFilter(QObject* watched, QEvent* event) {
  // The focus belongs to edit_ but the frame is drawn here, so this widget must repaint on focus
  // changes.
  if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
  return QWidget::eventFilter(watched, event);
}

void KimoSearchField::paintEvent(QPaintEvent*) {
  const AppThemeData& theme = AppTheme::light();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool focused = edit_->hasFocus();
  // Half a pixel inward puts a 1 px line on whole pixels: at 240 wide the frame runs from 0.5 to
  // 239.5.
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(frame, 8, 8);
  p.fillPath(outline, isEnabled() ? QColor(Qt::white) : theme.colors.surfaceContainer);
  QColor border = focused ? theme.inputFocusedBorder : theme.inputBorder;
  if (!focused && underMouse()) border = QColor(0x9E, 0x9E, 0x9E);
  p.setPen(QPen(border, focused ? 1.5 : 1.0));
  p.drawPath(outline);
}
