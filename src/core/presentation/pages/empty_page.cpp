/*
 * Stacks the animation, a 24 px gap, the grey centred text and a closing 24 px gap in the base
 * page's column.
 */
#include "core/presentation/pages/empty_page.h"

#include <QVBoxLayout>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/lottie_view.h"
#include "core/theme/app_theme.h"

EmptyPage::EmptyPage(QWidget* parent) : CommonPage(AppTheme::light().scaffoldBackground, parent) {
  const AppThemeData& theme = AppTheme::light();
  // The share of 0.3 makes a 384 px square in a 1280 px wide window, if the height allows.
  setAnimation(new LottieView(QStringLiteral(":/lotties/empty.json"), KimoGlyph::inbox, this), 0.3);
  column()->addSpacing(24);
  auto* text = new KimoText(kText, KimoTextStyle::bodyMedium, this);
  text->setTextStyle(theme.text.bodyLarge.withColor(KimoColors::textSecondary));
  text->setTextAlign(Qt::AlignHCenter);
  column()->addWidget(text);
  column()->addSpacing(24);
}
