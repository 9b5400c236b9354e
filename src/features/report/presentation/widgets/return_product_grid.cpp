/*
 * Builds the grid for returned and cancelled products: its columns, header, summary row and data
 * source. The source does its work once, in the constructor, where it settles the totals and turns
 * each record into a row of cells keyed by column name. Afterwards the grid only reads:
 * buildCell() formats a value by its key and buildSummaryCell() looks up a total. Columns, rows
 * and summary are tied together by the key constants, so a key must be the same in all three.
 */
#include <QHash>
#include <cmath>
#include <unordered_map>

#include "features/report/presentation/widgets/report_cell_values.h"
#include "features/report/presentation/widgets/report_grids.h"

namespace report {

namespace {

using grid::CellContent;
using grid::GridCell;
using grid::GridRow;

const QString kStt = QStringLiteral("stt");
const QString kProductName = QStringLiteral("productName");
const QString kProductCategoryName = QStringLiteral("productCategoryName");
const QString kQuantity = QStringLiteral("quantity");
const QString kTotalPrice = QStringLiteral("totalPrice");
const QString kProductUnitName = QStringLiteral("productUnitName");

// Hashes a record field by field for the numbering map. It may use only fields that the record's
// equality also compares, otherwise equal records could land in different buckets and get separate
// numbers. The second call takes the first hash as its seed, which chains the two groups of
// fields.
struct RecordHash {
  size_t operator()(const ReturnProductReportEntity& r) const {
    const size_t head =
        qHashMulti(0, r.date, r.userName, r.code, r.orderId, r.totalAmountBeforeReturn,
                   r.totalAmountAfterReturn, r.totalAmountDifference, r.reasonReturn, r.productName);
    return qHashMulti(head, r.productUnitName, r.quantity, r.totalPrice, r.productCategoryName, r.startTime,
                      r.endTime, r.receiptCode, r.price, r.reason);
  }
};

// Whole quantities without decimals, others with two.
QString quantityText(double quantity) {
  // For example, 3.0 is shown as "3" and 2.5 as "2.50".
  return QString::number(quantity, 'f', std::trunc(quantity) == quantity ? 0 : 2);
}

// An empty optional means no total is known. The summary row shows it as zero, so the difference
// does not reach the screen.
struct ReturnProductTotals {
  std::optional<double> quantity;
  std::optional<double> totalPrice;
};

class ReturnProductDataSource final : public grid::GridDataSource {
 public:
  ReturnProductDataSource(const QList<ReturnProductReportEntity>& records,
                          std::optional<ReturnProductStatisticsEntity> statistics)
      : totals_(statistics ? fromStatistics(*statistics) : addUp(records)) {
    // Lines identical in every field share the number of the first of them.
    std::unordered_map<ReturnProductReportEntity, qint64, RecordHash> firstPosition;
    // Sized for the case where no two records are equal, which avoids rehashing while the map
    // fills.
    firstPosition.reserve(records.size());
    rows_.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
      const ReturnProductReportEntity& record = records[i];
      // try_emplace leaves an existing entry alone, so a repeated record gets the earlier number.
      // Records A, B, A, C are numbered 1, 2, 1, 4: the repeat still takes up a position, so C is
      // 4 and not 3.
      const qint64 number = firstPosition.try_emplace(record, qint64(i + 1)).first->second;
      rows_.append(GridRow{{kStt, number},
                           {kProductName, record.productName},
                           {kProductCategoryName, record.productCategoryName},
                           {kQuantity, record.quantity},
                           {kTotalPrice, record.totalPrice},
                           {kProductUnitName, record.productUnitName}});
    }
  }

  const QList<GridRow>& rows() const override { return rows_; }

  // The row index is not needed, because each cell carries its own value and column name. Keys
  // without a branch, such as the number and the unit, are shown as plain text with the default
  // alignment.
  CellContent buildCell(int, const GridCell& cell) const override {
    const QString& key = cell.columnName;
    CellContent content;
    if (key == kQuantity) {
      content =
          CellContent::plain(quantityText(cells::number(cell.value)), Qt::AlignRight | Qt::AlignVCenter);
    } else if (key == kTotalPrice) {
      content = CellContent::money(cells::number(cell.value));
    } else if (key == kProductName) {
      content = CellContent::plain(cell.value.toString(), Qt::AlignLeft | Qt::AlignVCenter);
      // This gives the name the look of a link only; no click action is attached, and this source
      // receives no navigator.
      content.color = grid::linkBlue;
      content.underline = true;
    } else if (key == kProductCategoryName) {
      content = CellContent::plain(cell.value.toString(), Qt::AlignLeft | Qt::AlignVCenter);
    } else {
      content = CellContent::plain(cell.value.toString());
    }
    return cells::elided(std::move(content));
  }

  CellContent buildSummaryCell(const QString& summaryColumnName) const override {
    if (summaryColumnName == kQuantity) {
      // With no records and no server totals the quantity is empty, and the row shows "0" rather
      // than a blank.
      return CellContent::summaryText(totals_.quantity ? realToString(*totals_.quantity)
                                                       : QStringLiteral("0"));
    }
    if (summaryColumnName == kTotalPrice) return CellContent::summaryMoney(totals_.totalPrice.value_or(0));
    return cells::noTotal();
  }

 private:
  // Server totals replace the sums over the rows completely. The quantity falls back to the count,
  // and the price to the amount difference; if both candidates are missing, the total stays empty
  // and the rows are not added up instead.
  static ReturnProductTotals fromStatistics(const ReturnProductStatisticsEntity& statistics) {
    ReturnProductTotals totals;
    if (statistics.quantity) {
      totals.quantity = statistics.quantity;
    } else if (statistics.count) {
      totals.quantity = double(*statistics.count);
    }
    totals.totalPrice = statistics.totalPrice ? statistics.totalPrice : statistics.totalAmountDifference;
    return totals;
  }

  static ReturnProductTotals addUp(const QList<ReturnProductReportEntity>& records) {
    // Returns empty totals. Below, both optionals must start at 0.0, since the loop adds to them
    // by dereferencing.
    if (records.isEmpty()) return {};
    ReturnProductTotals totals{0.0, 0.0};
    for (const ReturnProductReportEntity& record : records) {
      *totals.quantity += record.quantity;
      *totals.totalPrice += record.totalPrice;
    }
    return totals;
  }

  ReturnProductTotals totals_;
  QList<GridRow> rows_;
};

}  // namespace

QList<grid::GridColumn> buildReturnProductColumns() {
  return {
      cells::column(kStt, QStringLiteral("STT"), 80),
      cells::column(kProductName, QStringLiteral("Tên sản phẩm")),
      cells::column(kProductCategoryName, QStringLiteral("Danh mục"), 200),
      cells::column(kQuantity, QStringLiteral("Số lượng"), 120),
      cells::column(kTotalPrice, QStringLiteral("Thành tiền"), 150),
      cells::column(kProductUnitName, QStringLiteral("ĐVT"), 100),
  };
}

// The group label spans only the two numeric columns, named here by their keys.
QList<grid::StackedHeaderRow> buildReturnProductStackedHeaders() {
  return cells::oneStackedHeader({kQuantity, kTotalPrice}, QStringLiteral("Số liệu"));
}

grid::SummaryRow buildReturnProductSummaryRows() {
  return {{kStt, kProductName, kProductCategoryName, kQuantity, kTotalPrice, kProductUnitName}};
}

std::shared_ptr<grid::GridDataSource> makeReturnProductDataSource(
    const QList<ReturnProductReportEntity>& rows, std::optional<ReturnProductStatisticsEntity> statistics) {
  return std::make_shared<ReturnProductDataSource>(rows, statistics);
}

}  // namespace report
