/*
 * Builds the bar as one widget tree under the page and returns pointers to the parts the caller
 * still needs. Qt parents own everything, so the returned struct deletes nothing. The caller still
 * has to place the bar in its own layout and fill the subtitle.
 */
#include "features/report_detail/presentation/widgets/drill_down_app_bar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/surface.h"
#include "core/routes/app_router.h"
#include "core/theme/app_theme.h"
#include "features/report_detail/presentation/widgets/report_detail_export_button.h"

DrillDownAppBar buildDrillDownAppBar(QWidget* page, const QString& heading, AppRouter* router,
                                     ReportDetailExportButton* exportButton) {
  const AppThemeData& theme = AppTheme::light();
  DrillDownAppBar parts;
  parts.bar = new Surface(theme.appBarBackground, false, page);
  parts.bar->setMinimumHeight(64);
  auto* row = new QHBoxLayout(parts.bar);
  row->setContentsMargins(8, 8, 0, 8);
  row->setSpacing(0);
  parts.back = new KimoIconButton(KimoGlyph::arrowBack, 24, theme.appBarForeground, parts.bar);
  parts.back->setToolTip(QStringLiteral("Quay lại"));
  // The guarded pointer turns null if the router is destroyed before the button, and canPop keeps
  // a press on the first page from doing anything.
  parts.back->setOnPressed([router = QPointer<AppRouter>(router)] {
    if (router && router->canPop()) router->pop();
  });
  row->addWidget(parts.back);
  row->addSpacing(16);
  auto* titles = new QVBoxLayout();
  titles->setContentsMargins(0, 0, 0, 0);
  titles->setSpacing(4);
  parts.heading = new KimoText(heading, KimoTextStyle::nonSelectable, parts.bar);
  parts.heading->setTextStyle(TextStyle{18, 600, theme.appBarForeground});
  // Starts empty; the text is set later through parts.subtitle.
  parts.subtitle = new KimoText(QString(), KimoTextStyle::nonSelectable, parts.bar);
  parts.subtitle->setTextStyle(TextStyle{12, 400, theme.appBarForeground});
  titles->addWidget(parts.heading);
  titles->addWidget(parts.subtitle);
  // The stretch of 1 gives the titles all spare width, which pushes the export buttons to the
  // right edge.
  row->addLayout(titles, 1);
  // A null export button is allowed and simply leaves its place out.
  if (exportButton) {
    exportButton->setParent(parts.bar);
    row->addWidget(exportButton, 0, Qt::AlignVCenter);
  }
  row->addSpacing(16);
  return parts;
}
