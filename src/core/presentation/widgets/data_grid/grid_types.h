#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// The pieces of a data grid: columns, stacked header rows, one summary row and
// a row adapter that turns its rows into cell contents on demand.
namespace grid {

// One cell of a grid row: the key of its column and its raw value.
struct GridCell {
  QString columnName;
  QVariant value;
};
using GridRow = QList<GridCell>;

// The value of the first cell of the row under the key, or an invalid variant.
QVariant cellValue(const GridRow& row, const QString& columnName);

struct GridColumn {
  QString key;    // unique within its grid
  QString label;  // may hold a line break
  std::optional<int> width;         // fixed, logical pixels
  std::optional<int> minimumWidth;  // kept in both width modes
  std::optional<int> maximumWidth;  // kept in both width modes
  int headerWeight = 800;
  int headerPixelSize = 0;  // 0: the theme's body text size
};

// A label above a run of adjacent columns, named by their keys.
struct StackedHeaderCell {
  QStringList columnKeys;
  QString label;
  int weight = 800;
  int pixelSize = 0;  // 0: the theme's body text size
};
using StackedHeaderRow = QList<StackedHeaderCell>;

// One summary row at the bottom: one summary cell per named column, drawn by
// the adapter (GridDataSource::buildSummaryCell).
struct SummaryRow {
  QStringList columnNames;
};

// Fit: each column as wide as its header and the rows in view need (at least
// its minimum), scrolling sideways. Fill: fixed columns keep their width, the
// others share the rest of the view within their minimum and maximum.
enum class ColumnWidthMode { fitToContent, fill };

// What one body or summary cell shows.
struct CellContent {
  QString text;
  Qt::Alignment alignment = Qt::AlignCenter;
  int weight = 500;
  int pixelSize = 0;      // 0: the theme's body text size
  QColor color;           // invalid: the theme's text colour
  QColor background;      // invalid: none
  bool underline = false;
  bool elide = false;     // one line ending in an ellipsis (otherwise words wrap)
  // Numbers and links: one line, never wrapped; the column widens to hold it
  // (within its bounds), and past them the text is cut at its end.
  bool oneLine = false;
  QMargins padding{8, 0, 8, 0};
  std::optional<bool> checked;   // a read-only check box in place of the text
  std::function<void()> onTap;   // a tap on the cell runs it (links)
  QString toolTip;               // shown when the pointer rests on the cell

  // Blue, underlined text that runs the tap.
  static CellContent link(const QString& text, std::function<void()> onTap,
                          Qt::Alignment alignment = Qt::AlignCenter);
  // CurrencyFormatter text of the value, right-aligned.
  static CellContent money(double value);
  // A text that reads as a number stays on one line.
  static CellContent plain(const QString& text, Qt::Alignment alignment = Qt::AlignCenter);
  // Summary cells: bold (700) with an inset of 8 on every side.
  static CellContent summaryMoney(double value);
  static CellContent summaryCount(qint64 value);
  static CellContent summaryText(const QString& text, Qt::Alignment alignment = Qt::AlignCenter);
};

inline const QColor linkBlue{0x21, 0x96, 0xF3};

// True for a number as the grids write it: an optional sign, digits grouped
// with "," and an optional fraction ("-1,250,000", "3.0").
bool looksLikeNumber(const QString& text);

// The row adapter of one grid. Rows are made once (usually in the
// constructor); cell contents are asked for only for the cells in view.
class GridDataSource {
 public:
  virtual ~GridDataSource() = default;
  virtual const QList<GridRow>& rows() const = 0;
  // The content of one cell of the row at rowIndex (the whole row is rows()[rowIndex]).
  virtual CellContent buildCell(int rowIndex, const GridCell& cell) const = 0;
  // The content of the summary cell of the named summary column.
  virtual CellContent buildSummaryCell(const QString& summaryColumnName) const = 0;
};

// Everything one grid view shows.
struct GridSpec {
  std::shared_ptr<GridDataSource> source;
  QList<GridColumn> columns;
  QList<StackedHeaderRow> stackedHeaders;
  std::optional<SummaryRow> summary;
  ColumnWidthMode widthMode = ColumnWidthMode::fill;
  int rowHeight = 50;
  int headerRowHeight = 60;
};

}  // namespace grid
