/*
 * Shows a version line that is filled in one event loop turn after construction. The default
 * constructor delegates to the one taking a reader, so both share the same deferred read and
 * formatting.
 */
#include "core/presentation/widgets/app_version_widget.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config/environment.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"

AppVersionWidget::AppVersionWidget(QWidget* parent)
    : AppVersionWidget([]() -> std::optional<QString> { return Environment::appVersion(); }, parent) {}

AppVersionWidget::AppVersionWidget(VersionReader reader, QWidget* parent) : QWidget(parent) {
  const AppThemeData& theme = AppTheme::light();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  label_ = new KimoText({}, KimoTextStyle::nonSelectable, this);
  QColor faint = theme.colors.onSurface;
  faint.setAlphaF(0.6);
  label_->setTextStyle(theme.text.bodySmall.withColor(faint));
  label_->setTextAlign(Qt::AlignHCenter);
  label_->hide();
  layout->addWidget(label_);

  // The version is read after the widget is built, as a package query would be.
  QTimer::singleShot(0, this, [this, reader = std::move(reader)] {
    // An empty reader, a reader that throws and one that returns nothing all leave this unset, and
    // textFor() turns that into the N/A text.
    std::optional<QString> version;
    try {
      if (reader) version = reader();
    } catch (...) {
      version.reset();
    }
    label_->setText(textFor(version));
    label_->show();
  });
}

// isVisibleTo() ignores whether the widget itself is on screen, so the text is available after the
// read even if the widget was never shown.
QString AppVersionWidget::text() const { return label_->isVisibleTo(this) ? label_->text() : QString(); }

QString AppVersionWidget::textFor(const std::optional<QString>& version) {
  // A version of only spaces counts as unknown.
  if (!version || version->trimmed().isEmpty()) return QStringLiteral("Version: N/A");
  return QStringLiteral("Version: %1-prod").arg(*version);
}
