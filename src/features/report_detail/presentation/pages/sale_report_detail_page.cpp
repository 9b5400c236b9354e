/*
 * Builds the sale drill-down page, whose report type selects the heading, the load and the grid.
 * "product" and "product_set" show revenue lines with totals, and every other type shows receipts.
 * The constructor creates the widgets, connects the auth and report cubits, draws both once and
 * then starts one load. Report states go through onState(), which switches views and rebuilds the
 * grid when rows change; auth states only refresh the restaurant's name. A click on an order comes
 * back through openOrder() to the router.
 */
#include "features/report_detail/presentation/pages/sale_report_detail_page.h"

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
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/report_detail/presentation/widgets/drill_down_app_bar.h"
#include "features/report_detail/presentation/widgets/report_detail_export_button.h"
#include "features/report_detail/presentation/widgets/sale_detail_grids.h"

namespace {

// Both tests are exact and case-sensitive. The heading, the load and the grid all branch on them,
// so a new report type has to be added in all three places or it is treated as a receipt list.
bool isProduct(const QString& reportType) { return reportType == QLatin1String("product"); }
bool isProductSet(const QString& reportType) { return reportType == QLatin1String("product_set"); }

}  // namespace

QString SaleReportDetailPage::headingFor(const QString& reportType) {
  if (isProduct(reportType)) return QStringLiteral("Bảng kê chi tiết doanh thu mặt hàng theo hóa đơn");
  if (isProductSet(reportType)) return QStringLiteral("Bảng kê chi tiết doanh thu combo theo hóa đơn");
  return QStringLiteral("Bảng kê hóa đơn");
}

// Compares the raw strings, not the formatted ones; equal dates give one day, and any difference
// gives a period.
QString SaleReportDetailPage::dateLineFor(const QString& startDate, const QString& endDate) {
  if (startDate == endDate) return QStringLiteral("Ngày: ") + report_detail::formatDetailDate(startDate);
  return QStringLiteral("Từ ") + report_detail::formatDetailDate(startDate) + QStringLiteral(" đến ") +
         report_detail::formatDetailDate(endDate);
}

// Falls back to the first restaurant when the id is unknown: with ids 3 and 5 in the profile, 5
// gives its own name and 9 gives the name of 3. Without a profile the result is empty.
QString SaleReportDetailPage::restaurantNameFor(const std::optional<Profile>& profile, qint64 restaurantId) {
  // The empty check also protects the first() call at the end, which needs at least one element.
  if (!profile || profile->restaurantList.isEmpty()) return {};
  for (const RestaurantDto& restaurant : profile->restaurantList) {
    if (restaurant.id == restaurantId) return restaurant.name;
  }
  return profile->restaurantList.first().name;
}

SaleReportDetailPage::SaleReportDetailPage(SaleReportDetailArgs args, AppRouter* router, AuthCubit* auth,
                                           QWidget* parent)
    : QWidget(parent), args_(std::move(args)), router_(router), auth_(auth) {
  setObjectName(QStringLiteral("SaleReportDetailPage"));
  cubit_ = sl.get<ReportDetailCubit>();
  // The page becomes the owner, so the cubit is deleted with it.
  cubit_->setParent(this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* page = new Surface(Qt::white, false, this);
  outer->addWidget(page);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // App bar: back, heading over the restaurant, exports.
  ReportDetailExportRequest request;
  request.reportType = args_.reportType;
  request.startDate = args_.startDate;
  request.endDate = args_.endDate;
  request.restaurantId = args_.restaurantId;
  // Always set here, so the export query carries product_id for each report type, receipt lists
  // included.
  request.productId = args_.productId;
  export_ = new ReportDetailExportButton(cubit_, std::move(request), page);
  const DrillDownAppBar appBar = buildDrillDownAppBar(page, headingFor(args_.reportType), router_, export_);
  back_ = appBar.back;
  heading_ = appBar.heading;
  // Must be assigned before refreshRestaurant() runs below, since that writes to it.
  restaurant_ = appBar.subtitle;
  column->addWidget(appBar.bar);

  // The day or the period.
  auto* dateRow = new QHBoxLayout();
  dateRow->setContentsMargins(12, 24, 12, 24);
  dateRow->setSpacing(8);
  dateRow->addWidget(new KimoIconView(KimoGlyph::calendar, 16, KimoColors::textPrimary, page));
  dateLine_ = new KimoText(dateLineFor(args_.startDate, args_.endDate), KimoTextStyle::bodyMedium, page);
  dateLine_->setTextStyle(TextStyle{14, 500, KimoColors::textPrimary});
  dateRow->addWidget(dateLine_, 1);
  column->addLayout(dateRow);

  // The status view.
  content_ = new QStackedWidget(page);
  content_->setContentsMargins(12, 12, 12, 12);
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
  // All entries are cast to QWidget* so that the list has one element type. The stack shows the
  // first view added, blank_, until onState() chooses.
  for (QWidget* view : {blank_, static_cast<QWidget*>(loading_), messageBox_, static_cast<QWidget*>(grid_)}) {
    content_->addWidget(view);
  }
  column->addWidget(content_, 1);

  // auth may be null, in which case the name stays empty. With an auth cubit the name is updated
  // whenever its state changes, so a profile that arrives after the page opened is still picked
  // up.
  if (auth_) connect(auth_, &CubitBase::stateChanged, this, &SaleReportDetailPage::refreshRestaurant);
  refreshRestaurant();
  // Connecting before the load lets the page react to the loading state that the loader emits as
  // soon as it is called.
  connect(cubit_, &CubitBase::stateChanged, this, &SaleReportDetailPage::onState);
  onState();

  const SaleReportDetailArgs& a = args_;
  // The two revenue loads fill productRevenueDetails and its totals, while the last one fills
  // reportDetails. onState() reads the matching field by the same tests, so the two chains must
  // stay aligned.
  if (isProduct(a.reportType)) {
    startDetached(cubit_->loadProductRevenueDetails(a.startDate, a.endDate, a.restaurantId, a.productId),
                  QStringLiteral("SaleReportDetailPage.loadProductRevenueDetails"));
  } else if (isProductSet(a.reportType)) {
    startDetached(cubit_->loadProductSetRevenueDetails(a.startDate, a.endDate, a.restaurantId, a.productId),
                  QStringLiteral("SaleReportDetailPage.loadProductSetRevenueDetails"));
  } else {
    startDetached(cubit_->loadReportDetails(a.startDate, a.endDate, a.restaurantId, a.productId),
                  QStringLiteral("SaleReportDetailPage.loadReportDetails"));
  }
}

// The cubit is still alive here, because Qt deletes children only after this body. Once closed, it
// drops the results of a running load or export.
SaleReportDetailPage::~SaleReportDetailPage() {
  if (cubit_) cubit_->close();
}

QWidget* SaleReportDetailPage::contentView() const { return content_->currentWidget(); }

// Passes an empty profile when there is no auth cubit, which leads to an empty label.
void SaleReportDetailPage::refreshRestaurant() {
  restaurant_->setText(
      restaurantNameFor(auth_ ? auth_->state().profile : std::optional<Profile>{}, args_.restaurantId));
}

void SaleReportDetailPage::onState() {
  const ReportDetailState& state = cubit_->state();
  switch (state.status) {
    case BaseStatus::initial: content_->setCurrentWidget(blank_); return;
    case BaseStatus::loading: content_->setCurrentWidget(loading_); return;
    // Returns without touching the grid, so its last content and gridState_ still belong together.
    case BaseStatus::failure:
      message_->setText(state.message);
      content_->setCurrentWidget(messageBox_);
      return;
    case BaseStatus::success: break;
  }
  // Export flags change the state too; the grid is built anew only for new rows.
  const bool sameRows = gridState_ && gridState_->reportDetails == state.reportDetails &&
                        gridState_->productRevenueDetails == state.productRevenueDetails &&
                        gridState_->productRevenueStatistic == state.productRevenueStatistic;
  // The first success always gets here because gridState_ is still empty, even if no rows came.
  // Later, an export that only changes its flags leaves all three compared fields equal, and the
  // grid is not rebuilt under the user.
  if (!sameRows) {
    // The grid keeps this callback, so it holds a guarded pointer: a call after the page is
    // destroyed finds null and does nothing.
    const auto open = [page = QPointer<SaleReportDetailPage>(this)](qint64 orderId) {
      if (page) page->openOrder(orderId);
    };
    // Products and combos read the same state fields. They cannot mix, because args_.reportType
    // picks one load in the constructor and the same type picks the grid here.
    if (isProduct(args_.reportType)) {
      grid_->setSpec(report_detail::productRevenueGrid(state.productRevenueDetails,
                                                       state.productRevenueStatistic, open));
    } else if (isProductSet(args_.reportType)) {
      grid_->setSpec(report_detail::productSetRevenueGrid(state.productRevenueDetails,
                                                          state.productRevenueStatistic, open));
    } else {
      grid_->setSpec(report_detail::saleDetailDateGrid(state.reportDetails, open));
    }
    // Saved after the grid has been set, as the baseline for the next comparison.
    gridState_ = state;
  }
  content_->setCurrentWidget(grid_);
}

// Order 42 opens "/orders/detail?id=42"; without a router the click is ignored.
void SaleReportDetailPage::openOrder(qint64 orderId) {
  if (router_) router_->push(QStringLiteral("/orders/detail?id=") + QString::number(orderId));
}
