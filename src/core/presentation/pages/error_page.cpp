/*
 * Fills the base page's column with animation, message and retry button, and leaves what a retry
 * does entirely to the caller's callback.
 */
#include "core/presentation/pages/error_page.h"

#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/lottie_view.h"
#include "core/theme/app_theme.h"

namespace {

KimoText* greyText(const QString& text, QWidget* parent) {
  auto* view = new KimoText(text, KimoTextStyle::bodyMedium, parent);
  view->setTextStyle(AppTheme::light().text.bodyMedium.withColor(KimoColors::textSecondary));
  view->setTextAlign(Qt::AlignHCenter);
  return view;
}

}  // namespace

ErrorPage::ErrorPage(const QString& message, std::function<void()> onRetry, QWidget* parent)
    : CommonPage(AppTheme::light().scaffoldBackground, parent) {
  // The share of 0.4 gives 512 px in a 1280 px wide window, less on a short page.
  setAnimation(new LottieView(QStringLiteral(":/lotties/error_404.json"), KimoGlyph::error, this), 0.4);
  column()->addSpacing(24);
  message_ = greyText(message, this);
  column()->addWidget(message_);
  column()->addSpacing(24);
  retry_ = new KimoButton(kRetry, KimoButtonVariant::primary, KimoButtonSize::medium, this);
  // The callback lives on in the button, so whatever it captures must outlive this page.
  retry_->setOnPressed(std::move(onRetry));
  column()->addWidget(retry_, 0, Qt::AlignHCenter);
}
