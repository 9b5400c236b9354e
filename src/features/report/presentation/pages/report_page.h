#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/routes/app_scope.h"
#include "features/report/presentation/cubit/report_cubit.h"
#include "features/report/presentation/widgets/report_filter.h"
#include "features/report/presentation/widgets/report_grid_table.h"

class AppRouter;
class KimoText;
class ReportExportButton;
class QVBoxLayout;

// What sets one report page apart from the others.
struct ReportPageSpec {
  // How the grid sits in the body.
  enum class Frame {
    table,     // ReportTable, with its outer margin
    insetBox,  // ReportGridTable in a box with a 12 px inset
    bare,      // ReportGridTable alone
  };

  QString objectName;
  QString title;
  QList<ReportType> kinds;  // the first one is the page's starting kind
  std::function<QCoro::Task<bool>(ReportCubit&)> fetch;
  // What the grid of a success state shows.
  std::function<report::ReportGridInputs(const ReportState&)> gridInputs;
  Frame frame = Frame::table;
  bool onSurface = true;
  // A kind change also clears the keyword.
  bool kindChangeClearsKeyword = true;
  // The first load clears the keyword (the sales page keeps the one held).
  bool firstLoadClearsKeyword = true;
};

// A report page: title and export buttons, the filter bar, and the status of
// the last load of the app-wide report holder (nothing, loading, the failure
// message or the grid). Every filter change is written into the holder and
// followed by a load of the page's family.
class ReportPage : public QWidget {
  Q_OBJECT

 public:
  enum class View { nothing, loading, failure, grid };

  static constexpr int kFilterHeight = 180;

  View view() const { return view_; }
  QString title() const { return spec_.title; }
  QList<ReportType> kinds() const { return spec_.kinds; }
  ReportFilter* filter() const { return filter_; }
  ReportExportButton* exportButton() const { return export_; }
  KimoText* failureText() const { return failureText_; }
  // The grid while the view is `grid`.
  report::ReportGridTable* gridTable() const;

 protected:
  // cubit and router come from the scope and the route; clock gives "now"
  // (the local clock when empty).
  ReportPage(ReportPageSpec spec, const AppScope& scope, AppRouter* router, ReportFilter::Clock clock,
             QWidget* parent);

 private:
  void render();
  void showView(View view, QWidget* content);
  void firstLoad();
  void loadReport(std::optional<ReportType> type, std::optional<QDateTime> start,
                  std::optional<QDateTime> end, std::optional<qint64> restaurantId,
                  std::optional<QString> keyword);

  ReportPageSpec spec_;
  AppScope scope_;
  QPointer<ReportCubit> cubit_;
  report::GridNavigator navigator_;
  ReportFilter::Clock clock_;
  View view_ = View::nothing;
  ReportFilter* filter_ = nullptr;
  ReportExportButton* export_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QWidget* content_ = nullptr;
  KimoText* failureText_ = nullptr;
  report::ReportGridTable* grid_ = nullptr;
  std::optional<report::ReportGridInputs> shownInputs_;
};
