/*
 * Builds the debt ledger page for one customer and keeps it in step with its cubit. The
 * constructor lays out the app bar, the period line and a stack of four views, then connects
 * onState() and starts the single load. From then on each state change passes through onState(),
 * which picks the view for the status and refills the grid only when the ledger or its totals
 * differ. Export progress arrives through the same signal, because the export button shares the
 * cubit.
 */
#include "features/report_detail/presentation/pages/debt_report_detail_page.h"

#include <QHBoxLayout>
#include <QJsonValue>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/presentation/pages/loading_page.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/surface.h"
#include "core/routes/app_router.h"
#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "core/utils/json_readers.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/report_detail/presentation/widgets/debt_detail_grid.h"
#include "features/report_detail/presentation/widgets/drill_down_app_bar.h"
#include "features/report_detail/presentation/widgets/report_detail_export_button.h"

namespace {

// Wraps the text in a QJsonValue because toDateTime() is called with JSON values; the pattern puts
// the day first.
QString shownDate(const QString& date) {
  return DateFormatter::format(toDateTime(QJsonValue(date)), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QString DebtReportDetailPage::dateRangeText(const QString& startDate, const QString& endDate) {
  // Has to come before the equality test: two empty dates are equal and would otherwise be shown
  // as a single day.
  if (startDate.isEmpty() || endDate.isEmpty()) return {};
  if (startDate == endDate) return QStringLiteral("Ngày: ") + shownDate(startDate);
  return QStringLiteral("Từ ") + shownDate(startDate) + QStringLiteral(" đến ") + shownDate(endDate);
}

DebtReportDetailPage::DebtReportDetailPage(DebtReportDetailArgs args, AppRouter* router, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), router_(router) {
  setObjectName(QStringLiteral("DebtReportDetailPage"));
  cubit_ = sl.get<ReportDetailCubit>();
  // Makes the page the cubit's parent, so Qt deletes the cubit together with the page's other
  // children.
  cubit_->setParent(this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* page = new Surface(Qt::white, false, this);
  outer->addWidget(page);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // App bar: back, the heading over the customer's name, exports.
  ReportDetailExportRequest request;
  request.reportType = QStringLiteral("debt");
  request.startDate = args_.startDate;
  request.endDate = args_.endDate;
  request.restaurantId = args_.restaurantId;
  request.customerId = args_.customerId;
  // Created before the app bar, which takes the button as an argument. request is moved from here
  // and must not be read afterwards.
  export_ = new ReportDetailExportButton(cubit_, std::move(request), page);
  const DrillDownAppBar appBar = buildDrillDownAppBar(page, kHeading, router_, export_);
  back_ = appBar.back;
  heading_ = appBar.heading;
  // The bar's subtitle starts as a bare label; onState() fills in the customer's name when the
  // reply brings it.
  customer_ = appBar.subtitle;
  back_->setObjectName(QStringLiteral("debtReportDetailBack"));
  customer_->setObjectName(QStringLiteral("debtReportCustomer"));
  column->addWidget(appBar.bar);

  // The period.
  auto* dateRow = new QHBoxLayout();
  dateRow->setContentsMargins(24, 24, 24, 24);
  dateRow->setSpacing(8);
  dateRow->addWidget(new KimoIconView(KimoGlyph::calendar, 16, KimoColors::textPrimary, page));
  dateLine_ = new KimoText(dateRangeText(args_.startDate, args_.endDate), KimoTextStyle::bodyMedium, page);
  dateLine_->setTextStyle(TextStyle{14, 500, KimoColors::textPrimary});
  dateRow->addWidget(dateLine_, 1);  // the whole row, so the line never wraps
  column->addLayout(dateRow);

  // The status area.
  auto* statusFrame = new QWidget(page);
  auto* statusColumn = new QVBoxLayout(statusFrame);
  statusColumn->setContentsMargins(24, 12, 24, 12);
  content_ = new QStackedWidget(statusFrame);
  blank_ = new QWidget(content_);
  loading_ = new LoadingPage(content_);
  messageBox_ = new QWidget(content_);
  auto* messageColumn = new QVBoxLayout(messageBox_);
  message_ = new KimoText(QString(), KimoTextStyle::bodyMedium, messageBox_);
  message_->setTextAlign(Qt::AlignCenter);
  message_->setWordWrap(true);
  messageColumn->addStretch();
  messageColumn->addWidget(message_);
  messageColumn->addStretch();
  grid_ = new grid::DataGrid(content_);
  grid_->setObjectName(QStringLiteral("debtReportDetailGrid"));
  // The casts give all four entries the type QWidget*, without which the braced list has no single
  // element type to deduce.
  for (QWidget* view : {blank_, static_cast<QWidget*>(loading_), messageBox_, static_cast<QWidget*>(grid_)}) {
    content_->addWidget(view);
  }
  statusColumn->addWidget(content_);
  column->addWidget(statusFrame, 1);

  // Connected before the load starts, so the loading state is not missed. The direct call below
  // draws the current state first, and it needs every widget it touches to exist by now.
  connect(cubit_, &CubitBase::stateChanged, this, &DebtReportDetailPage::onState);
  onState();
  startDetached(
      cubit_->loadDebtReportDetails(args_.customerId, args_.startDate, args_.endDate, args_.restaurantId),
      QStringLiteral("DebtReportDetailPage.loadDebtReportDetails"));
}

// Runs before Qt deletes the child widgets and the cubit. Closing here makes a reply that is still
// pending return without emitting into a page that is being torn down.
DebtReportDetailPage::~DebtReportDetailPage() {
  if (cubit_) cubit_->close();
}

QWidget* DebtReportDetailPage::contentView() const { return content_->currentWidget(); }

void DebtReportDetailPage::onState() {
  const ReportDetailState& state = cubit_->state();
  // Placed ahead of the switch because the loading and failure branches return early; the name
  // therefore follows the state in every status.
  customer_->setText(state.debtAdditionalData ? state.debtAdditionalData->customerName : QString());
  switch (state.status) {
    case BaseStatus::initial: content_->setCurrentWidget(blank_); return;
    case BaseStatus::loading: content_->setCurrentWidget(loading_); return;
    // The grid and gridState_ are left as they are, so a later success with equal rows can show
    // the old grid again without a rebuild.
    case BaseStatus::failure:
      message_->setText(state.message);
      content_->setCurrentWidget(messageBox_);
      return;
    case BaseStatus::success: break;
  }
  // Export flags change the state too; the grid is built anew only for new rows.
  const bool sameRows = gridState_ && gridState_->debtReportDetails == state.debtReportDetails &&
                        gridState_->debtReportStatistic == state.debtReportStatistic;
  // gridState_ is empty until the first success, so even a ledger with no rows gets its columns
  // set once. Afterwards, when an export flips isExporting, rows and totals compare equal and the
  // grid is not reset. Any further state field passed to the grid must join this comparison.
  if (!sameRows) {
    // Captures a copy of the guarded router pointer and not the page, so a link does nothing once
    // the router is gone.
    const auto push = [router = router_](const QString& location) {
      if (router) router->push(location);
    };
    grid_->setSpec(
        report_detail::DebtDetailDataSource::spec(std::make_shared<report_detail::DebtDetailDataSource>(
            state.debtReportDetails, push, state.debtReportStatistic)));
    // Recorded only after setSpec(), so it describes what the grid really shows.
    gridState_ = state;
  }
  content_->setCurrentWidget(grid_);
}
