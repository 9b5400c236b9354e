#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/presentation/widgets/data_grid/grid_types.h"
#include "features/report_detail/domain/entities/product_revenue_detail_entity.h"
#include "features/report_detail/domain/entities/sale_report_detail_entity.h"

// The grids of the sale drill-down page: the receipts of a day or period, and
// one product's or combo's revenue receipt by receipt.
namespace report_detail {

// Opens the order behind a receipt, by its id.
using OpenOrder = std::function<void(qint64 orderId)>;

// "dd/MM/yyyy" of a date text; empty when it does not read.
QString formatDetailDate(const QString& date);
// "HH:mm" of a date-time or clock text; empty when it does not read.
QString formatDetailTime(const QString& time);
// The service label of an order type; anything unknown is take-away.
QString saleDetailServiceLabel(qint64 type);

// The receipt grid's 23 columns.
QList<grid::GridColumn> buildSaleDetailDateColumns();

// One row per receipt; the receipt code opens its order.
class SaleDetailDateDataSource : public grid::GridDataSource {
 public:
  SaleDetailDateDataSource(QList<SaleReportDetailEntity> details, OpenOrder openOrder);

  const QList<grid::GridRow>& rows() const override { return rows_; }
  grid::CellContent buildCell(int rowIndex, const grid::GridCell& cell) const override;
  grid::CellContent buildSummaryCell(const QString& summaryColumnName) const override;

 private:
  QList<SaleReportDetailEntity> details_;
  OpenOrder openOrder_;
  QList<grid::GridRow> rows_;
};

// One row per line of one product's or combo's receipts, with a totals row of
// the server's totals when it sent them.
class RevenueDetailDataSource : public grid::GridDataSource {
 public:
  const QList<grid::GridRow>& rows() const override { return rows_; }
  grid::CellContent buildCell(int rowIndex, const grid::GridCell& cell) const override;
  grid::CellContent buildSummaryCell(const QString& summaryColumnName) const override;

  QList<grid::GridColumn> columns() const;
  // Over the totals columns; none without totals.
  std::optional<grid::SummaryRow> summaryRow() const;

 protected:
  RevenueDetailDataSource(QList<ProductRevenueDetailEntity> lines,
                          std::optional<ProductRevenueStatisticEntity> statistic, OpenOrder openOrder,
                          bool productSet);

 private:
  QList<ProductRevenueDetailEntity> lines_;
  std::optional<ProductRevenueStatisticEntity> statistic_;
  OpenOrder openOrder_;
  bool productSet_;
  QList<grid::GridRow> rows_;
};

class ProductRevenueDetailDataSource : public RevenueDetailDataSource {
 public:
  ProductRevenueDetailDataSource(QList<ProductRevenueDetailEntity> lines,
                                 std::optional<ProductRevenueStatisticEntity> statistic, OpenOrder openOrder)
      : RevenueDetailDataSource(std::move(lines), std::move(statistic), std::move(openOrder), false) {}
};

// The combo grid: no selling-unit column, other headings.
class ProductSetRevenueDetailDataSource : public RevenueDetailDataSource {
 public:
  ProductSetRevenueDetailDataSource(QList<ProductRevenueDetailEntity> lines,
                                    std::optional<ProductRevenueStatisticEntity> statistic,
                                    OpenOrder openOrder)
      : RevenueDetailDataSource(std::move(lines), std::move(statistic), std::move(openOrder), true) {}
};

// Everything the page hands the grid view.
grid::GridSpec saleDetailDateGrid(const QList<SaleReportDetailEntity>& details, OpenOrder openOrder);
grid::GridSpec productRevenueGrid(const QList<ProductRevenueDetailEntity>& lines,
                                  const std::optional<ProductRevenueStatisticEntity>& statistic,
                                  OpenOrder openOrder);
grid::GridSpec productSetRevenueGrid(const QList<ProductRevenueDetailEntity>& lines,
                                     const std::optional<ProductRevenueStatisticEntity>& statistic,
                                     OpenOrder openOrder);

}  // namespace report_detail
