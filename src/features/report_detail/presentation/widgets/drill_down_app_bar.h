#pragma once

#include <QString>

class AppRouter;
class KimoIconButton;
class KimoText;
class QWidget;
class ReportDetailExportButton;

// The app bar of a drill-down page: back (pops the router), the heading over
// a small second line, then the export buttons.
struct DrillDownAppBar {
  QWidget* bar = nullptr;
  KimoIconButton* back = nullptr;
  KimoText* heading = nullptr;
  KimoText* subtitle = nullptr;
};

// exportButton is placed in the bar (and reparented to it).
DrillDownAppBar buildDrillDownAppBar(QWidget* page, const QString& heading, AppRouter* router,
                                     ReportDetailExportButton* exportButton);
