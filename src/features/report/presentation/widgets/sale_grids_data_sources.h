#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/presentation/widgets/data_grid/grid_types.h"
#include "features/report/domain/entities/sale_report_entity.h"
#include "features/report/presentation/widgets/report_grids.h"

// The row adapters of the four sale grids. Each one adds up its rows and makes
// its grid rows once, in the constructor.
namespace report {

// Sales by date: one row per day; the date opens that day's drill-down.
class SaleDateDataSource : public grid::GridDataSource {
 public:
  SaleDateDataSource(const QList<SaleReportEntity>& rows, GridNavigator navigator, qint64 restaurantId);

  const QList<grid::GridRow>& rows() const override { return rows_; }
  grid::CellContent buildCell(int rowIndex, const grid::GridCell& cell) const override;
  grid::CellContent buildSummaryCell(const QString& summaryColumnName) const override;

  // Totals by column key; empty for no rows.
  const QVariantMap& computedStatistics() const { return statistics_; }

 private:
  GridNavigator navigator_;
  qint64 restaurantId_ = 0;
  QVariantMap statistics_;
  QList<grid::GridRow> rows_;
};

// Sales by product or by product set: one row per product (set); the name opens
// its drill-down for the filter's period.
class ProductRevenueDataSource : public grid::GridDataSource {
 public:
  const QList<grid::GridRow>& rows() const override { return rows_; }
  grid::CellContent buildCell(int rowIndex, const grid::GridCell& cell) const override;
  grid::CellContent buildSummaryCell(const QString& summaryColumnName) const override;

  const QVariantMap& computedStatistics() const { return statistics_; }

 protected:
  // productSet: no selling unit count, and totals left unrounded.
  ProductRevenueDataSource(const QList<SaleReportEntity>& rows, GridNavigator navigator, qint64 restaurantId,
                           const QString& startDate, const QString& endDate, bool productSet);

 private:
  grid::CellContent buildCellContent(const grid::GridCell& cell, const grid::GridRow& row) const;

  GridNavigator navigator_;
  qint64 restaurantId_ = 0;
  QString startDate_;
  QString endDate_;
  bool productSet_ = false;
  QVariantMap statistics_;
  QList<grid::GridRow> rows_;
};

class SaleProductDataSource : public ProductRevenueDataSource {
 public:
  SaleProductDataSource(const QList<SaleReportEntity>& rows, GridNavigator navigator, qint64 restaurantId,
                        const QString& startDate, const QString& endDate)
      : ProductRevenueDataSource(rows, std::move(navigator), restaurantId, startDate, endDate, false) {}
};

class SaleProductSetDataSource : public ProductRevenueDataSource {
 public:
  SaleProductSetDataSource(const QList<SaleReportEntity>& rows, GridNavigator navigator, qint64 restaurantId,
                           const QString& startDate, const QString& endDate)
      : ProductRevenueDataSource(rows, std::move(navigator), restaurantId, startDate, endDate, true) {}
};

// Deposits paid on orders: one row per deposit, no links.
class OrderDepositDataSource : public grid::GridDataSource {
 public:
  explicit OrderDepositDataSource(const QList<SaleReportEntity>& rows);

  const QList<grid::GridRow>& rows() const override { return rows_; }
  grid::CellContent buildCell(int rowIndex, const grid::GridCell& cell) const override;
  grid::CellContent buildSummaryCell(const QString& summaryColumnName) const override;

  const QVariantMap& computedStatistics() const { return statistics_; }

 private:
  QVariantMap statistics_;
  QList<grid::GridRow> rows_;
};

}  // namespace report
