/*
 * Builds a centred column with an optional glyph over a wrapping message. The message starts
 * empty, and the owner fills it through message().
 */
#include "core/presentation/widgets/failure_box.h"

#include <QVBoxLayout>

#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"

FailureBox::FailureBox(bool withGlyph, QWidget* parent)
    : Surface(AppTheme::light().scaffoldBackground, false, parent) {
  const AppThemeData& theme = AppTheme::light();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(32, 32, 32, 32);
  // This stretch and the equal one at the end share the spare height, which keeps the content in
  // the middle.
  column->addStretch(1);
  if (withGlyph) {
    column->setSpacing(12);
    column->addWidget(new KimoIconView(KimoGlyph::error, 40, theme.colors.error, this), 0, Qt::AlignHCenter);
  }
  message_ = new KimoText({}, KimoTextStyle::bodyMedium, this);
  message_->setTextStyle(theme.text.bodyLarge.withColor(KimoColors::textSecondary));
  message_->setTextAlign(Qt::AlignHCenter);
  message_->setWordWrap(true);
  column->addWidget(message_);
  column->addStretch(1);
}
