/*
 * Stacks an animation of constant size over a grey centred text in the base page's column.
 */
#include "core/presentation/pages/loading_page.h"

#include <QVBoxLayout>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/lottie_view.h"
#include "core/theme/app_theme.h"

LoadingPage::LoadingPage(QWidget* parent) : CommonPage(Qt::white, parent) {
  const AppThemeData& theme = AppTheme::light();
  // A share of 0 selects the fixed side, so the square stays 128 px whatever the window size.
  setAnimation(new LottieView(QStringLiteral(":/lotties/loading.json"), KimoGlyph::refresh, this), 0, 128);
  column()->addSpacing(24);
  auto* text = new KimoText(kText, KimoTextStyle::bodyMedium, this);
  text->setTextStyle(theme.text.bodyMedium.withColor(KimoColors::textSecondary));
  text->setTextAlign(Qt::AlignHCenter);
  column()->addWidget(text);
}
