#pragma once

#include <QList>
#include <functional>

#include "core/presentation/widgets/data_grid/grid_types.h"
#include "features/customer_debt/domain/entities/debt_receipt_entity.h"

namespace customer_debt {

// One customer's debt receipts as grid rows: stt, code, restaurant, debtAt,
// totalAmount and the "collectable" action column, whose "Thu" collects the
// receipt of the row.
class DebtReceiptDataSource : public grid::GridDataSource {
 public:
  static constexpr int kRowHeight = 56;

  DebtReceiptDataSource(QList<DebtReceiptEntity> receipts,
                        std::function<void(const DebtReceiptEntity&)> onCollect);

  static QList<grid::GridColumn> columns();
  static grid::GridSpec spec(std::shared_ptr<DebtReceiptDataSource> source);
  // "dd/MM/yyyy" of the debt date text; empty when it is not a date.
  static QString debtDate(const QString& debtAt);

  const QList<grid::GridRow>& rows() const override { return rows_; }
  grid::CellContent buildCell(int rowIndex, const grid::GridCell& cell) const override;
  grid::CellContent buildSummaryCell(const QString&) const override { return {}; }

  bool isCollectable(int rowIndex) const;
  // What the row's "Thu" does: collects the receipt at the row's "stt" minus 1.
  void collect(int rowIndex) const;

 private:
  QList<DebtReceiptEntity> receipts_;
  std::function<void(const DebtReceiptEntity&)> onCollect_;
  QList<grid::GridRow> rows_;
};

}  // namespace customer_debt
