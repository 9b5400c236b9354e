/*
 * Builds a fixed-height bar whose background comes from the theme through the palette, with a
 * heading in a horizontal row.
 */
#include "core/presentation/widgets/top_bar.h"

#include <QHBoxLayout>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"

TopBar::TopBar(const QString& title, QWidget* parent) : QWidget(parent) {
  const AppThemeData& theme = AppTheme::light();
  setObjectName(QStringLiteral("topBar"));
  // Without this a plain widget leaves its background unpainted, and the palette colour set below
  // would not show.
  setAutoFillBackground(true);
  QPalette barPalette = palette();
  barPalette.setColor(QPalette::Window, theme.appBarBackground);
  setPalette(barPalette);
  setFixedHeight(56);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(16, 0, 16, 0);
  auto* heading = new KimoText(title, KimoTextStyle::nonSelectable, this);
  heading->setObjectName(QStringLiteral("topBarTitle"));
  heading->setTextStyle(TextStyle{18, 600, theme.appBarForeground});
  row_->addWidget(heading);
  // The stretch takes the free width, so widgets appended to the row later end up at the right.
  row_->addStretch();
}
