/*
 * Stacks a glyph and two texts between equal stretches, which keeps the block vertically centred
 * when the widget is taller than its content. Everything is built once in the constructor; later
 * changes go through the two text accessors.
 */
#include "core/presentation/ui_kit/layout/kimo_empty_state.h"

#include <QVBoxLayout>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"

KimoEmptyState::KimoEmptyState(KimoGlyph glyph, const QString& title, const QString& subtitle,
                               QWidget* parent)
    : QWidget(parent) {
  const AppThemeData& theme = AppTheme::light();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 24);
  // Zero spacing leaves the explicit 12 and 8 px as the only gaps between the items.
  outer->setSpacing(0);
  outer->addStretch(1);

  auto* icon = new KimoIconView(glyph, 80, KimoColors::textSecondary, this);
  outer->addWidget(icon, 0, Qt::AlignHCenter);
  outer->addSpacing(12);

  title_ = new KimoText(title, KimoTextStyle::bodyMedium, this);
  title_->setTextStyle(theme.text.titleMedium.withWeight(600));
  title_->setTextAlign(Qt::AlignHCenter);
  outer->addWidget(title_);
  outer->addSpacing(8);

  subtitle_ = new KimoText(subtitle, KimoTextStyle::bodyMedium, this);
  subtitle_->setTextStyle(theme.text.bodyMedium.withColor(KimoColors::textSecondary));
  subtitle_->setTextAlign(Qt::AlignHCenter);
  outer->addWidget(subtitle_);
  outer->addStretch(1);
}
