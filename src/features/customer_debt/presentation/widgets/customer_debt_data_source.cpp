/*
 * Builds the grid rows from the debts once, in the constructor, and serves cells and clicks from
 * those rows afterwards. Each row carries a 1-based number under stt, and that number, not the row
 * index, leads from a grid row back to its entity. spec() pairs a shared source with the column
 * layout, buildCell() picks the look of a value by its column key, and view() hands the matching
 * entity to the callback.
 */
#include "features/customer_debt/presentation/widgets/customer_debt_data_source.h"

#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"

namespace customer_debt {

namespace {
const QString kStt = QStringLiteral("stt");
const QString kPhone = QStringLiteral("phone");
const QString kName = QStringLiteral("name");
const QString kTotal = QStringLiteral("totalDebt");
const QString kAction = QStringLiteral("collectable");

grid::GridColumn column(const QString& key, const QString& label, std::optional<int> width) {
  grid::GridColumn c;
  c.key = key;
  c.label = label;
  c.width = width;
  c.headerWeight = 700;
  return c;
}
}  // namespace

CustomerDebtDataSource::CustomerDebtDataSource(QList<CustomerDebtEntity> debts,
                                               std::function<void(const CustomerDebtEntity&)> onView)
    : debts_(std::move(debts)), onView_(std::move(onView)) {
  rows_.reserve(debts_.size());
  for (qsizetype i = 0; i < debts_.size(); ++i) {
    const CustomerDebtEntity& debt = debts_.at(i);
    // The first debt gets stt 1, so the entity of a row sits at stt - 1 in debts_.
    rows_.append({{kStt, qint64(i + 1)},
                  {kPhone, debt.phone},
                  {kName, debt.fullName},
                  {kTotal, debt.totalAmountSum},
                  {kAction, debt.collectable}});
  }
}

QList<grid::GridColumn> CustomerDebtDataSource::columns() {
  return {column(kStt, QStringLiteral("STT"), 80), column(kPhone, QStringLiteral("Mã KH"), 160),
          column(kName, QStringLiteral("Tên khách hàng"), std::nullopt),
          column(kTotal, QStringLiteral("Tổng công nợ"), 200),
          column(kAction, QStringLiteral("Thao tác"), 150)};
}

grid::GridSpec CustomerDebtDataSource::spec(std::shared_ptr<CustomerDebtDataSource> source) {
  grid::GridSpec spec;
  spec.source = std::move(source);
  spec.columns = columns();
  spec.widthMode = grid::ColumnWidthMode::fill;
  spec.rowHeight = kRowHeight;
  spec.headerRowHeight = kRowHeight;
  return spec;
}

grid::CellContent CustomerDebtDataSource::buildCell(int, const grid::GridCell& cell) const {
  if (cell.columnName == kStt) return grid::CellContent::plain(cell.value.toString());
  if (cell.columnName == kPhone) {
    return grid::CellContent::plain(cell.value.toString(), Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (cell.columnName == kName) {
    grid::CellContent content =
        grid::CellContent::plain(cell.value.toString(), Qt::AlignLeft | Qt::AlignVCenter);
    // A name too long for its column is cut, so the tooltip repeats it in full.
    content.elide = true;
    content.toolTip = content.text;
    return content;
  }
  if (cell.columnName == kTotal) {
    grid::CellContent content = grid::CellContent::money(cell.value.toDouble());
    content.weight = 600;
    content.color = KimoColors::danger;
    return content;
  }
  return {};  // the action column holds a button
}

void CustomerDebtDataSource::view(int rowIndex) const {
  if (rowIndex < 0 || rowIndex >= rows_.size() || !onView_) return;
  // Reading stt from the row keeps the lookup right even if rows_ were ordered differently from
  // debts_. A value that is not a number converts to 0 and is stopped by the range check.
  const qint64 stt = grid::cellValue(rows_.at(rowIndex), kStt).toLongLong();
  if (stt < 1 || stt > debts_.size()) return;
  onView_(debts_.at(stt - 1));
}

}  // namespace customer_debt
