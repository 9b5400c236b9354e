/*
 * Stacks an optional top bar and one body text in a column without margins or gaps, so the bar
 * touches the page edges.
 */
#include "features/home/presentation/widgets/placeholder_page.h"

#include <QVBoxLayout>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/top_bar.h"
#include "core/theme/app_theme.h"

PlaceholderPage::PlaceholderPage(const QString& title, const QString& body, QWidget* parent)
    : QWidget(parent), title_(title) {
  const AppThemeData& theme = AppTheme::light();
  AppTheme::fillPageBackground(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // An empty title leaves the bar out altogether, and the body then fills the page.
  if (!title.isEmpty()) {
    column->addWidget(new TopBar(title, this));
  }
  body_ = new KimoText(body, KimoTextStyle::nonSelectable, this);
  body_->setObjectName(QStringLiteral("placeholderBody"));
  body_->setTextStyle(theme.text.bodyLarge.withColor(KimoColors::textSecondary));
  body_->setTextAlign(Qt::AlignCenter);
  // Stretch 1 lets the body take the height the bar leaves.
  column->addWidget(body_, 1);
}

QString PlaceholderPage::body() const { return body_->text(); }
