#pragma once

#include <QList>
#include <functional>

#include "core/presentation/widgets/data_grid/grid_types.h"
#include "features/customer_debt/domain/entities/customer_debt_entity.h"

namespace customer_debt {

// The customer-debt list as grid rows: stt, phone, name, totalDebt and the
// "collectable" action column, whose "Xem" opens the customer of the row.
class CustomerDebtDataSource : public grid::GridDataSource {
 public:
  static constexpr int kRowHeight = 56;

  CustomerDebtDataSource(QList<CustomerDebtEntity> debts,
                         std::function<void(const CustomerDebtEntity&)> onView);

  static QList<grid::GridColumn> columns();
  static grid::GridSpec spec(std::shared_ptr<CustomerDebtDataSource> source);

  const QList<grid::GridRow>& rows() const override { return rows_; }
  grid::CellContent buildCell(int rowIndex, const grid::GridCell& cell) const override;
  grid::CellContent buildSummaryCell(const QString&) const override { return {}; }

  // What the row's "Xem" does: opens the customer at the row's "stt" minus 1.
  void view(int rowIndex) const;

 private:
  QList<CustomerDebtEntity> debts_;
  std::function<void(const CustomerDebtEntity&)> onView_;
  QList<grid::GridRow> rows_;
};

}  // namespace customer_debt
