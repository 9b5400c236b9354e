/*
 * Drives a report page from a spec and the shared ReportCubit. A filter change goes through
 * loadReport(), which writes the filter into the cubit and starts the spec's fetch. The outcome
 * returns through stateChanged to render(), which picks the view for the status and swaps it in
 * with showView(). An existing grid is kept and updated only when its inputs differ, so unrelated
 * state changes do not disturb it.
 */
#include "features/report/presentation/pages/report_page.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/presentation/pages/loading_page.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "core/utils/start_detached.h"
#include "features/report/presentation/widgets/report_export_button.h"

namespace {

void fill(QWidget* widget, const QColor& colour) {
  // A plain child widget does not paint its Window colour unless auto fill is on, so both the flag
  // and the palette entry are needed.
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
}

// Decides whether the grid needs new inputs. A field added to ReportGridInputs that affects the
// display must be compared here too, or changes to it alone would leave the old grid standing.
bool sameInputs(const report::ReportGridInputs& a, const report::ReportGridInputs& b) {
  return a.reportType == b.reportType && a.data == b.data && a.statistics == b.statistics &&
         a.restaurantId == b.restaurantId && a.startDate == b.startDate && a.endDate == b.endDate;
}

QString dayText(const QDateTime& date) { return DateFormatter::format(date, QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// The spec and clock parameters are moved into members, so the body must read spec_ and clock_,
// never the emptied parameters.
ReportPage::ReportPage(ReportPageSpec spec, const AppScope& scope, AppRouter* router,
                       ReportFilter::Clock clock, QWidget* parent)
    : QWidget(parent),
      spec_(std::move(spec)),
      scope_(scope),
      cubit_(scope.report),
      navigator_(report::GridNavigator::of(router)),
      clock_(std::move(clock)) {
  const AppThemeData& theme = AppTheme::light();
  setObjectName(spec_.objectName);
  AppTheme::fillPageBackground(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("reportAppBar"));
  fill(bar, theme.appBarBackground);
  auto* barColumn = new QVBoxLayout(bar);
  barColumn->setContentsMargins(0, 0, 0, 0);
  barColumn->setSpacing(0);
  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(16, 8, 0, 0);
  titleRow->setSpacing(0);
  auto* heading = new KimoText(spec_.title, KimoTextStyle::nonSelectable, bar);
  heading->setObjectName(QStringLiteral("reportTitle"));
  heading->setTextStyle(theme.text.titleLarge.withColor(theme.appBarForeground));
  titleRow->addWidget(heading);
  titleRow->addStretch();
  export_ = new ReportExportButton(cubit_, bar);
  titleRow->addWidget(export_);
  titleRow->addSpacing(16);
  barColumn->addLayout(titleRow);

  filter_ = new ReportFilter(spec_.kinds, scope_, clock_, bar);
  filter_->setFixedHeight(kFilterHeight);
  barColumn->addWidget(filter_);
  column->addWidget(bar);
  auto* divider = new QWidget(this);
  divider->setFixedHeight(1);
  fill(divider, theme.divider);
  column->addWidget(divider);

  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("reportBody"));
  if (spec_.onSurface) fill(body_, theme.colors.surface);
  bodyLayout_ = new QVBoxLayout(body_);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  bodyLayout_->setSpacing(0);
  column->addWidget(body_, 1);

  filter_->setOnReportTypeChanged([this](ReportType type) {
    if (spec_.kindChangeClearsKeyword) {
      // An empty QString is a given value and clears the keyword, whereas std::nullopt in the
      // other branch leaves the held one in place.
      loadReport(type, std::nullopt, std::nullopt, std::nullopt, QString());
    } else {
      loadReport(type, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
  });
  filter_->setOnDateRangeChanged([this](const QDateTime& start, const QDateTime& end) {
    loadReport(std::nullopt, start, end, std::nullopt, std::nullopt);
  });
  filter_->setOnKeywordSubmitted([this](const QString& keyword) {
    loadReport(std::nullopt, std::nullopt, std::nullopt, std::nullopt, keyword);
  });
  filter_->setOnRestaurantChanged([this](const RestaurantDto& restaurant) {
    loadReport(std::nullopt, std::nullopt, std::nullopt, restaurant.id, std::nullopt);
  });

  // Connected only after the filter and body exist, because updateFilters() may emit at once and
  // render() uses both.
  if (cubit_) {
    connect(cubit_, &CubitBase::stateChanged, this, &ReportPage::render);
    // The page's own kind at once; everything else in the shared state stays.
    if (!spec_.kinds.isEmpty()) cubit_->updateFilters(spec_.kinds.first());
  }
  // Shows whatever the shared state already holds. If an earlier load left it at success, the grid
  // is built right away from the rows held; without a cubit the view stays empty.
  render();
  // After the first frame: today's report of the first restaurant.
  QTimer::singleShot(0, this, &ReportPage::firstLoad);
}

report::ReportGridTable* ReportPage::gridTable() const { return view_ == View::grid ? grid_ : nullptr; }

void ReportPage::firstLoad() {
  // Stays 0 when there is no auth cubit, no profile or an empty restaurant list. The 0 is still
  // passed as a given value, so it replaces the restaurant held in the state.
  qint64 restaurantId = 0;
  if (AuthCubit* auth = scope_.auth) {
    const std::optional<Profile>& profile = auth->state().profile;
    if (profile && !profile->restaurantList.isEmpty()) restaurantId = profile->restaurantList.first().id;
  }
  const std::optional<ReportType> kind =
      spec_.kinds.isEmpty() ? std::nullopt : std::optional<ReportType>(spec_.kinds.first());
  loadReport(kind, filter_->startDate(), filter_->endDate(), restaurantId,
             spec_.firstLoadClearsKeyword ? std::optional<QString>(QString()) : std::nullopt);
}

void ReportPage::loadReport(std::optional<ReportType> type, std::optional<QDateTime> start,
                            std::optional<QDateTime> end, std::optional<qint64> restaurantId,
                            std::optional<QString> keyword) {
  // The guarded pointer is null if the scope had no cubit or the cubit has been destroyed; filter
  // callbacks then do nothing.
  if (!cubit_) return;
  // Must come before the fetch, which reads its filter from the state. Dates become text here: 5
  // March 2024 is stored as "2024-03-05", and an absent date stays absent so the held one
  // survives.
  cubit_->updateFilters(type, start ? std::optional<QString>(dayText(*start)) : std::nullopt,
                        end ? std::optional<QString>(dayText(*end)) : std::nullopt, restaurantId, keyword);
  // The result is not awaited; success and failure both come back through stateChanged. A load
  // overtaken by a newer one emits nothing, so the page simply waits for the newer reply.
  startDetached(spec_.fetch(*cubit_), QStringLiteral("report ") + spec_.objectName);
}

void ReportPage::render() {
  const ReportState state = cubit_ ? cubit_->state() : ReportState();
  // Runs for every status, so the filter bar follows the shared kind and restaurant even while a
  // load is running or has failed.
  filter_->showFilters(state.selectedReportType, state.restaurantId);

  switch (state.status) {
    case BaseStatus::initial:
      if (view_ != View::nothing) showView(View::nothing, new QWidget);
      return;
    case BaseStatus::loading:
      if (view_ != View::loading) showView(View::loading, new LoadingPage);
      return;
    case BaseStatus::failure: {
      // The label is built only on entering this view, but its text is set on every pass, so a
      // second failure with another message replaces the first.
      if (view_ != View::failure) {
        failureText_ = new KimoText(QString(), KimoTextStyle::bodyMedium);
        failureText_->setObjectName(QStringLiteral("reportFailure"));
        failureText_->setTextAlign(Qt::AlignCenter);
        failureText_->setWordWrap(true);
        auto* centred = new QWidget;
        auto* layout = new QVBoxLayout(centred);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(failureText_, 0, Qt::AlignCenter);
        showView(View::failure, centred);
      }
      failureText_->setText(state.message);
      return;
    }
    case BaseStatus::success: break;
  }

  report::ReportGridInputs inputs = spec_.gridInputs(state);
  // Loading and failure views drop the grid, so this reuse applies to successive success states,
  // such as when only an export flag has changed.
  if (view_ == View::grid && grid_) {
    // Export flags and the like change the state, not the grid.
    if (!shownInputs_ || !sameInputs(*shownInputs_, inputs)) {
      grid_->setInputs(inputs);
      shownInputs_ = std::move(inputs);
    }
    return;
  }
  QWidget* content = nullptr;
  switch (spec_.frame) {
    case ReportPageSpec::Frame::table: {
      auto* table = new report::ReportTable(inputs, navigator_);
      grid_ = table->table();
      content = table;
      break;
    }
    case ReportPageSpec::Frame::insetBox: {
      auto* box = new QWidget;
      auto* layout = new QVBoxLayout(box);
      layout->setContentsMargins(12, 12, 12, 12);
      grid_ = new report::ReportGridTable(inputs, navigator_, box);
      layout->addWidget(grid_);
      content = box;
      break;
    }
    case ReportPageSpec::Frame::bare:
      grid_ = new report::ReportGridTable(inputs, navigator_);
      content = grid_;
      break;
  }
  // Moved only after the switch has built the grid from inputs, and before showView(), which keeps
  // shownInputs_ for the grid view and resets it for others.
  shownInputs_ = std::move(inputs);
  showView(View::grid, content);
}

// Swaps the body's single content widget. The new content arrives without a parent, and body_
// takes ownership of it here.
void ReportPage::showView(View view, QWidget* content) {
  if (content_) {
    content_->hide();
    // Deletion waits for the event loop, since this may run inside a call that began in the old
    // content. Hiding it first keeps both widgets from showing together meanwhile.
    content_->deleteLater();
  }
  if (view != View::grid) {
    // The grid lives inside the content being deleted, so the pointer is cleared before it can
    // dangle. Clearing the inputs with it keeps the two in step.
    grid_ = nullptr;
    shownInputs_.reset();
  }
  if (view != View::failure) failureText_ = nullptr;
  view_ = view;
  content_ = content;
  content_->setParent(body_);
  bodyLayout_->addWidget(content_);
  // setParent() leaves a widget hidden, so it has to be shown explicitly when the page is already
  // visible.
  content_->show();
}
