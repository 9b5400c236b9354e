#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "core/presentation/widgets/data_grid/grid_types.h"
#include "features/report/domain/entities/debt_report_entity.h"
#include "features/report/domain/entities/marketing_report_entity.h"
#include "features/report/domain/entities/return_product_report_entity.h"
#include "features/report/domain/entities/sale_report_entity.h"
#include "features/report/domain/entities/sepay_report_entity.h"
#include "features/report/domain/entities/shipping_report_entity.h"

class AppRouter;

namespace report {

// The rows a report grid is handed: a list of one family's records.
using ReportData = std::variant<QList<SaleReportEntity>, QList<DebtReportEntity>, QList<MarketingReportEntity>,
                                QList<ReturnProductReportEntity>, QList<SePayReportEntity>,
                                QList<ShippingReportEntity>>;
// The server's totals of a kind, when it sent them.
using ReportStatistics = std::variant<std::monostate, DebtStatisticsEntity, MarketingStatisticsEntity,
                                      ReturnProductStatisticsEntity, SePayStatisticsEntity>;

// What a grid's links do (the router's push, or a recorder in tests).
struct GridNavigator {
  // Pushes the named route with an argument map as its extra data.
  std::function<void(const QString& routeName, const QVariantMap& arguments)> pushNamed;
  // Pushes a location (path and query).
  std::function<void(const QString& location)> push;

  static GridNavigator of(AppRouter* router);
};

// Per kind: the columns, the stacked header rows, the summary row and the row
// adapter. Rows are taken as they are (QList shares, nothing is copied).

// Sales by date.
QList<grid::GridColumn> buildSaleDateColumns();
QList<grid::StackedHeaderRow> buildSaleDateStackedHeaders();
grid::SummaryRow buildSaleDateSummaryRows();
std::shared_ptr<grid::GridDataSource> makeSaleDateDataSource(const QList<SaleReportEntity>& rows,
                                                             GridNavigator navigator, qint64 restaurantId);

// Sales by product and by product set (one stacked header row for both).
QList<grid::GridColumn> buildSaleProductColumns();
QList<grid::GridColumn> buildSaleProductSetColumns();
QList<grid::StackedHeaderRow> buildSaleProductStackedHeaders();
grid::SummaryRow buildSaleProductSummaryRows();
grid::SummaryRow buildSaleProductSetSummaryRows();
std::shared_ptr<grid::GridDataSource> makeSaleProductDataSource(const QList<SaleReportEntity>& rows,
                                                                GridNavigator navigator, qint64 restaurantId,
                                                                const QString& startDate, const QString& endDate);
std::shared_ptr<grid::GridDataSource> makeSaleProductSetDataSource(const QList<SaleReportEntity>& rows,
                                                                   GridNavigator navigator,
                                                                   qint64 restaurantId,
                                                                   const QString& startDate,
                                                                   const QString& endDate);

// Order deposits (no stacked header row).
QList<grid::GridColumn> buildOrderDepositColumns();
QList<grid::StackedHeaderRow> buildOrderDepositStackedHeaders();
grid::SummaryRow buildOrderDepositSummaryRows();
std::shared_ptr<grid::GridDataSource> makeOrderDepositDataSource(const QList<SaleReportEntity>& rows,
                                                                 GridNavigator navigator);

// Customer debts.
QList<grid::GridColumn> buildDebtColumns();
QList<grid::StackedHeaderRow> buildDebtStackedHeaders();
grid::SummaryRow buildDebtSummaryRows();
std::shared_ptr<grid::GridDataSource> makeDebtDataSource(const QList<DebtReportEntity>& rows,
                                                         GridNavigator navigator,
                                                         std::optional<DebtStatisticsEntity> statistics,
                                                         qint64 restaurantId, const QString& startDate,
                                                         const QString& endDate);

// Campaigns and flash sales.
QList<grid::GridColumn> buildMarketingColumns();
QList<grid::StackedHeaderRow> buildMarketingStackedHeaders();
grid::SummaryRow buildMarketingSummaryRows();
std::shared_ptr<grid::GridDataSource> makeMarketingDataSource(
    const QList<MarketingReportEntity>& rows, std::optional<MarketingStatisticsEntity> statistics);

// Returned, returned-after-payment and cancelled products.
QList<grid::GridColumn> buildReturnProductColumns();
QList<grid::StackedHeaderRow> buildReturnProductStackedHeaders();
grid::SummaryRow buildReturnProductSummaryRows();
std::shared_ptr<grid::GridDataSource> makeReturnProductDataSource(
    const QList<ReturnProductReportEntity>& rows, std::optional<ReturnProductStatisticsEntity> statistics);

// SePay transactions.
QList<grid::GridColumn> buildSePayColumns();
QList<grid::StackedHeaderRow> buildSePayStackedHeaders();
grid::SummaryRow buildSePaySummaryRows();
std::shared_ptr<grid::GridDataSource> makeSePayDataSource(const QList<SePayReportEntity>& rows,
                                                          std::optional<SePayStatisticsEntity> statistics);

// Shipping-partner transactions (this family has no statistic record).
QList<grid::GridColumn> buildShippingColumns();
QList<grid::StackedHeaderRow> buildShippingStackedHeaders();
grid::SummaryRow buildShippingSummaryRows();
std::shared_ptr<grid::GridDataSource> makeShippingDataSource(const QList<ShippingReportEntity>& rows);

}  // namespace report
