/*
 * Shows a fixed text and one button under the animation; the page does no navigation itself but
 * runs the callback it was given.
 */
#include "core/presentation/pages/not_found_page.h"

#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/lottie_view.h"
#include "core/theme/app_theme.h"

NotFoundPage::NotFoundPage(std::function<void()> onGoHome, QWidget* parent)
    : CommonPage(AppTheme::light().scaffoldBackground, parent) {
  // Shares its animation file with the error page but passes a different glyph.
  setAnimation(new LottieView(QStringLiteral(":/lotties/error_404.json"), KimoGlyph::search, this), 0.4);
  column()->addSpacing(24);
  auto* text = new KimoText(kText, KimoTextStyle::bodyMedium, this);
  text->setTextStyle(AppTheme::light().text.bodyMedium.withColor(KimoColors::textSecondary));
  text->setTextAlign(Qt::AlignHCenter);
  column()->addWidget(text);
  column()->addSpacing(24);
  home_ = new KimoButton(kHome, KimoButtonVariant::primary, KimoButtonSize::medium, this);
  // The button keeps the callback, so what it captures must outlive the page.
  home_->setOnPressed(std::move(onGoHome));
  column()->addWidget(home_, 0, Qt::AlignHCenter);
}
