#include "core/presentation/widgets/data_grid/data_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <numeric>

#include "core/presentation/widgets/data_grid/grid_header_view.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "core/presentation/widgets/data_grid/grid_painter.h"
#include "support/async_test.h"
#include "support/paint_probe.h"

using namespace grid;

namespace {

// A small adapter: rows of texts under the given keys; the "link" column runs
// a tap that records its row, the "done" column is a check box ("1" ticked).
class TextSource : public GridDataSource {
 public:
  TextSource(QStringList keys, QList<QStringList> texts, std::map<QString, QString> totals = {})
      : totals_(std::move(totals)) {
    for (const QStringList& line : texts) {
      GridRow row;
      for (int i = 0; i < keys.size() && i < line.size(); ++i) row.append({keys[i], line[i]});
      rows_.append(row);
    }
  }

  const QList<GridRow>& rows() const override { return rows_; }

  CellContent buildCell(int rowIndex, const GridCell& cell) const override {
    askedRows.append(rowIndex);
    const QString text = cell.value.toString();
    if (cell.columnName == QLatin1String("link")) {
      return CellContent::link(text, [this, rowIndex] { tapped.append(rowIndex); });
    }
    if (cell.columnName == QLatin1String("done")) {
      CellContent box;
      box.checked = text == QLatin1String("1");
      return box;
    }
    return CellContent::plain(text);
  }

  CellContent buildSummaryCell(const QString& name) const override {
    askedTotals.append(name);
    const auto found = totals_.find(name);
    return found == totals_.end()
               ? CellContent::summaryText(QStringLiteral("-"))
               : CellContent::summaryText(found->second, Qt::AlignRight | Qt::AlignVCenter);
  }

  mutable QList<int> askedRows;
  mutable QStringList askedTotals;
  mutable QList<int> tapped;

 private:
  std::map<QString, QString> totals_;
  QList<GridRow> rows_;
};

// Three link rows whose tap runs the action.
class ActionSource : public GridDataSource {
 public:
  explicit ActionSource(std::function<void()> action) : action_(std::move(action)) {
    for (int i = 0; i < 3; ++i)
      rows_.append(GridRow{{QStringLiteral("link"), QStringLiteral("DH%1").arg(i)}});
  }
  const QList<GridRow>& rows() const override { return rows_; }
  CellContent buildCell(int, const GridCell& cell) const override {
    return CellContent::link(cell.value.toString(), action_);
  }
  CellContent buildSummaryCell(const QString&) const override { return {}; }

 private:
  std::function<void()> action_;
  QList<GridRow> rows_;
};

GridColumn column(const QString& key, std::optional<int> width = {}, std::optional<int> minimum = {},
                  std::optional<int> maximum = {}) {
  GridColumn made;
  made.key = key;
  made.label = key;
  made.width = width;
  made.minimumWidth = minimum;
  made.maximumWidth = maximum;
  return made;
}

QList<QStringList> numberedRows(int count, int columns) {
  QList<QStringList> rows;
  for (int r = 0; r < count; ++r) {
    QStringList line;
    for (int c = 0; c < columns; ++c) line.append(QStringLiteral("r%1c%2").arg(r).arg(c));
    rows.append(line);
  }
  return rows;
}

// Shows the grid with a body viewport of exactly the given size.
void showWithViewport(DataGrid& grid, int viewportWidth, int height) {
  grid.resize(viewportWidth + 2, height);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  // Widen the grid by what its vertical scroll bar takes.
  ASSERT_TRUE(waitUntil([&] {
    const int missing = viewportWidth - grid.body()->viewport()->width();
    if (missing != 0) grid.resize(grid.width() + missing, height);
    return missing == 0;
  }));
}

QList<int> widthsOf(const DataGrid& grid) {
  QList<int> widths;
  for (int c = 0; c < grid.model()->columnCount(); ++c) widths.append(grid.columnWidth(c));
  return widths;
}

int sum(const QList<int>& values) { return std::accumulate(values.begin(), values.end(), 0); }

QPoint inGrid(const DataGrid& grid, const QWidget* part, QPoint point) { return part->mapTo(&grid, point); }

void sendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
  QMouseEvent event(type, pos, target->mapToGlobal(pos),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

TEST(DataGridFill, FixedColumnsKeepTheirWidthAndTheRestShareTheViewWithinTheirBounds) {
  struct Case {
    int viewport;
    QList<int> widths;  // fixed 80, minimum 150, maximum 120, free
  };
  const QList<Case> cases = {
      {1000, {80, 400, 120, 400}},  // the maximum caps one share, the others grow
      {400, {80, 150, 85, 85}},     // the minimum holds one share, the others shrink
      {700, {80, 250, 120, 250}},
  };
  auto source = std::make_shared<TextSource>(QStringList{"a", "b", "c", "d"}, numberedRows(3, 4));
  DataGrid grid(
      GridSpec{.source = source,
               .columns = {column("a", 80), column("b", {}, 150), column("c", {}, {}, 120), column("d")},
               .widthMode = ColumnWidthMode::fill});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewport);
    showWithViewport(grid, c.viewport, 400);
    EXPECT_EQ(widthsOf(grid), c.widths);
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
  }
}

TEST(DataGridFill, ColumnsWiderThanTheViewKeepTheirMinimumAndScrollSideways) {
  auto source = std::make_shared<TextSource>(QStringList{"a", "b", "c"}, numberedRows(3, 3));
  DataGrid grid(GridSpec{.source = source,
                         .columns = {column("a", 200), column("b", {}, 300), column("c", {}, 250)},
                         .summary = SummaryRow{{"a", "b", "c"}},
                         .widthMode = ColumnWidthMode::fill});
  showWithViewport(grid, 600, 400);
  EXPECT_EQ(widthsOf(grid), (QList<int>{200, 300, 250}));
  ASSERT_TRUE(waitUntil([&] { return grid.horizontalScrollBar()->isVisible(); }));
  EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 150);
  // The bar sits under the summary row.
  EXPECT_GT(grid.horizontalScrollBar()->y(), grid.summaryBar()->y());
}

TEST(DataGridFill, AVerticalScrollBarThatAppearsTakesItsWidthFromTheSharedColumns) {
  auto source = std::make_shared<TextSource>(QStringList{"a", "b"}, numberedRows(200, 2));
  DataGrid grid(GridSpec{.source = source, .columns = {column("a", 100), column("b")}});
  grid.resize(602, 500);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  ASSERT_TRUE(waitUntil([&] { return grid.body()->verticalScrollBar()->isVisible(); }));
  const int viewport = grid.body()->viewport()->width();
  EXPECT_LT(viewport, 600);
  EXPECT_EQ(widthsOf(grid), (QList<int>{100, viewport - 100}));
}

TEST(DataGridFit, ColumnsTakeTheWidthOfTheirHeaderAndTheRowsInViewWithinTheirBounds) {
  const QString wide = QStringLiteral("Một dòng chữ rất dài trong ô");
  const QString wider = QStringLiteral("Một dòng chữ còn dài hơn thế rất nhiều nữa, ở dưới xa");
  QList<QStringList> rows = numberedRows(40, 5);
  rows[1][1] = wide;
  rows[30][1] = wider;  // far below the rows in view at first
  GridColumn header = column("e");
  header.label = QStringLiteral("Một tiêu đề\nhai dòng khá dài");
  auto source = std::make_shared<TextSource>(QStringList{"a", "b", "c", "d", "e"}, rows);
  DataGrid grid(GridSpec{
      .source = source,
      .columns = {column("a", 90), column("b"), column("c", {}, 170), column("d", {}, {}, 30), header},
      .widthMode = ColumnWidthMode::fitToContent});
  showWithViewport(grid, 500, 400);

  const QFontMetrics body(paint::font(500, 0));
  const QFontMetrics bold(paint::font(800, 0));
  EXPECT_EQ(grid.columnWidth(0), 90);
  EXPECT_GE(grid.columnWidth(1), body.horizontalAdvance(wide) + 16);
  EXPECT_LT(grid.columnWidth(1), body.horizontalAdvance(wider) + 16);
  EXPECT_EQ(grid.columnWidth(2), 170);
  EXPECT_EQ(grid.columnWidth(3), 30);
  EXPECT_GE(grid.columnWidth(4), bold.horizontalAdvance(QStringLiteral("hai dòng khá dài")) + 16);
  EXPECT_LT(grid.columnWidth(4), bold.horizontalAdvance(header.label) + 16);
  EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());

  // A taller view brings the far row into view, and its column widens.
  grid.resize(grid.width(), 60 + 50 * 34);
  ASSERT_TRUE(waitUntil([&] { return grid.columnWidth(1) >= body.horizontalAdvance(wider) + 16; }));
  EXPECT_EQ(grid.columnWidth(2), 170);
}

TEST(DataGridFit, CellContentsAreBuiltOnlyForRowsInView) {
  auto source = std::make_shared<TextSource>(QStringList{"a", "b"}, numberedRows(5000, 2));
  for (const ColumnWidthMode mode : {ColumnWidthMode::fill, ColumnWidthMode::fitToContent}) {
    source->askedRows.clear();
    DataGrid grid(GridSpec{.source = source, .columns = {column("a"), column("b")}, .widthMode = mode});
    showWithViewport(grid, 400, 600);
    grid.grab();
    ASSERT_FALSE(source->askedRows.isEmpty());
    EXPECT_LT(*std::max_element(source->askedRows.begin(), source->askedRows.end()), 20);

    source->askedRows.clear();
    grid.body()->verticalScrollBar()->setValue(50 * 3000);
    grid.grab();
    ASSERT_FALSE(source->askedRows.isEmpty());
    EXPECT_GE(*std::min_element(source->askedRows.begin(), source->askedRows.end()), 2990);
    EXPECT_LT(*std::max_element(source->askedRows.begin(), source->askedRows.end()), 3020);
  }
}

TEST(DataGridHeader, StackedCellsSpanTheirColumnsAndUncoveredColumnsReachTheTop) {
  auto source =
      std::make_shared<TextSource>(QStringList{"date", "x", "y", "z", "p", "q"}, numberedRows(3, 6));
  StackedHeaderRow stacked{{.columnKeys = {"x", "y", "z"}, .label = "Doanh thu"},
                           {.columnKeys = {"p", "q"}, .label = "Thanh toán"}};
  QList<GridColumn> columns;
  for (const char* key : {"date", "x", "y", "z", "p", "q"}) columns.append(column(key, 120));
  DataGrid grid(GridSpec{.source = source, .columns = columns, .stackedHeaders = {stacked}});
  showWithViewport(grid, 500, 400);
  GridHeaderView* header = grid.header();

  EXPECT_EQ(header->height(), 120);
  EXPECT_EQ(grid.body()->rowHeight(0), 50);
  EXPECT_EQ(header->stackedCellRect(0, 0), QRect(120, 0, 360, 60));
  EXPECT_EQ(header->stackedCellRect(0, 1), QRect(480, 0, 240, 60));
  EXPECT_EQ(header->columnHeaderRect(0), QRect(0, 0, 120, 120));  // "date" has nothing above it
  EXPECT_EQ(header->columnHeaderRect(2), QRect(240, 60, 120, 60));

  // Inside a span no line parts the columns; below it, in the column headers, one does.
  const QImage painted = header->viewport()->grab().toImage();
  EXPECT_EQ(painted.pixelColor(239, 30), QColor(Qt::white));
  EXPECT_EQ(painted.pixelColor(239, 70), paint::lineColor);
  // The uncovered column has no line across it between the two header rows.
  EXPECT_EQ(painted.pixelColor(10, 59), QColor(Qt::white));
  EXPECT_EQ(painted.pixelColor(130, 59), paint::lineColor);

  grid.horizontalScrollBar()->setValue(100);
  EXPECT_EQ(header->stackedCellRect(0, 0), QRect(20, 0, 360, 60));
  EXPECT_EQ(header->columnHeaderRect(0).left(), -100);
}

TEST(DataGridSummary, OneCellPerNamedColumnStaysUnderItsColumnAfterResizeAndScroll) {
  auto source = std::make_shared<TextSource>(QStringList{"a", "b", "c", "d"}, numberedRows(30, 4),
                                             std::map<QString, QString>{{"c", "1,250,000"}});
  DataGrid grid(GridSpec{
      .source = source,
      .columns = {column("a", 150), column("b", {}, 200), column("c", {}, 260), column("d", {}, 100)},
      .summary = SummaryRow{{"b", "c"}},
      .widthMode = ColumnWidthMode::fill});
  EXPECT_EQ(source->askedTotals, (QStringList{"b", "c"}));
  GridSummaryBar* summary = grid.summaryBar();
  EXPECT_FALSE(summary->content(0).has_value());
  EXPECT_EQ(summary->content(1)->text, QStringLiteral("-"));
  EXPECT_EQ(summary->content(2)->text, QStringLiteral("1,250,000"));
  EXPECT_EQ(summary->content(2)->weight, 700);
  EXPECT_FALSE(summary->content(3).has_value());

  const auto expectAligned = [&] {
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(c);
      const QRect cell = grid.body()->visualRect(grid.model()->index(0, c));
      const QRect total = summary->cellRect(c);
      EXPECT_EQ(inGrid(grid, summary, total.topLeft()).x(),
                inGrid(grid, grid.body()->viewport(), cell.topLeft()).x());
      EXPECT_EQ(total.width(), cell.width());
    }
    // The painted line after column "b" runs on through the summary row.
    const QImage painted = grid.grab().toImage();
    const QRect cell = grid.body()->visualRect(grid.model()->index(0, 1));
    const int lineX = inGrid(grid, grid.body()->viewport(), cell.topRight()).x();
    const int bodyY = inGrid(grid, grid.body()->viewport(), cell.center()).y();
    const int summaryY = inGrid(grid, summary, QPoint(0, summary->height() / 2)).y();
    EXPECT_EQ(painted.pixelColor(lineX, bodyY), paint::lineColor);
    EXPECT_EQ(painted.pixelColor(lineX, summaryY), paint::lineColor);
    EXPECT_NE(painted.pixelColor(lineX - 3, summaryY), paint::lineColor);
  };

  showWithViewport(grid, 900, 600);
  expectAligned();
  showWithViewport(grid, 500, 600);  // narrower than the columns' minimums: scrolls
  ASSERT_TRUE(waitUntil([&] { return grid.horizontalScrollBar()->isVisible(); }));
  expectAligned();
  grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
  ASSERT_LT(grid.header()->sectionViewportPosition(0), 0);
  expectAligned();
}

TEST(DataGridSummary, AGridWithoutSummaryShowsNone) {
  auto source = std::make_shared<TextSource>(QStringList{"a"}, numberedRows(3, 1));
  DataGrid grid(GridSpec{.source = source, .columns = {column("a")}, .summary = SummaryRow{{"a"}}});
  showWithViewport(grid, 300, 300);
  EXPECT_TRUE(grid.summaryBar()->isVisible());
  grid.setSpec(GridSpec{.source = source, .columns = {column("a")}});
  EXPECT_FALSE(grid.summaryBar()->isVisible());
}

TEST(DataGridTap, AClickOnALinkCellRunsItsTapAndSelectsNothing) {
  auto source = std::make_shared<TextSource>(QStringList{"name", "link"}, numberedRows(5, 2));
  DataGrid grid(GridSpec{.source = source, .columns = {column("name"), column("link")}});
  showWithViewport(grid, 400, 400);
  QWidget* viewport = grid.body()->viewport();
  const auto centre = [&](int row, int c) {
    return grid.body()->visualRect(grid.model()->index(row, c)).center();
  };

  QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(3, 1));
  EXPECT_EQ(source->tapped, (QList<int>{3}));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(2, 0));  // a plain cell
  EXPECT_EQ(source->tapped, (QList<int>{3}));
  // Pressed on one link and released on another: no tap.
  QTest::mousePress(viewport, Qt::LeftButton, {}, centre(1, 1));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(2, 1));
  EXPECT_EQ(source->tapped, (QList<int>{3}));
  EXPECT_FALSE(grid.body()->selectionModel()->hasSelection());
  EXPECT_FALSE(grid.model()->flags(grid.model()->index(3, 1)).testFlag(Qt::ItemIsSelectable));

  sendMouse(viewport, QEvent::MouseMove, centre(1, 1), Qt::NoButton);
  EXPECT_EQ(viewport->cursor().shape(), Qt::PointingHandCursor);
  sendMouse(viewport, QEvent::MouseMove, centre(1, 0), Qt::NoButton);
  EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
}

TEST(DataGridTap, ATapThatReplacesTheSpecRunsToItsEnd) {
  DataGrid grid;
  int taps = 0;
  // The page rebuilds the grid from the tap: the adapter that made it goes away.
  const auto rebuild = [&] {
    grid.setSpec(GridSpec{.source = std::make_shared<TextSource>(QStringList{"a"}, numberedRows(1, 1)),
                          .columns = {column("a")}});
    ++taps;
  };
  auto source = std::make_shared<ActionSource>(rebuild);
  std::weak_ptr<ActionSource> watched = source;
  grid.setSpec(GridSpec{.source = std::move(source), .columns = {column("link")}});
  showWithViewport(grid, 300, 300);
  QTest::mouseClick(grid.body()->viewport(), Qt::LeftButton, {},
                    grid.body()->visualRect(grid.model()->index(1, 0)).center());
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(grid.spec().columns.first().key, QStringLiteral("a"));
}

TEST(DataGridCheckBox, TheModelAndThePaintShowTheCheckState) {
  auto source = std::make_shared<TextSource>(QStringList{"name", "done"},
                                             QList<QStringList>{{"Bàn 1", "1"}, {"Bàn 2", "0"}});
  DataGrid grid(GridSpec{.source = source, .columns = {column("name", 150), column("done", 100)}});
  showWithViewport(grid, 250, 300);
  GridModel* model = grid.model();
  EXPECT_EQ(model->data(model->index(0, 1), Qt::CheckStateRole), QVariant(Qt::Checked));
  EXPECT_EQ(model->data(model->index(1, 1), Qt::CheckStateRole), QVariant(Qt::Unchecked));
  EXPECT_FALSE(model->data(model->index(0, 0), Qt::CheckStateRole).isValid());
  EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("Bàn 1"));
  EXPECT_FALSE(model->flags(model->index(0, 1)).testFlag(Qt::ItemIsUserCheckable));

  const QImage painted = grid.body()->viewport()->grab().toImage();
  const auto boxInside = [&](int row) {
    const QPoint centre = grid.body()->visualRect(model->index(row, 1)).center();
    return painted.pixelColor(centre + QPoint(-5, -5));
  };
  EXPECT_EQ(boxInside(0), paint::checkOn);
  EXPECT_EQ(boxInside(1), QColor(Qt::white));
}

namespace {

// Money amounts under "amount" (with their total in the summary row) and codes
// under the link column "code", beside a plain "name".
class MoneySource : public GridDataSource {
 public:
  MoneySource(QList<double> amounts, QString code) {
    for (int i = 0; i < amounts.size(); ++i) {
      rows_.append(GridRow{{QStringLiteral("name"), QStringLiteral("Món %1").arg(i)},
                           {QStringLiteral("code"), code},
                           {QStringLiteral("amount"), amounts[i]}});
      total_ += amounts[i];
    }
  }
  const QList<GridRow>& rows() const override { return rows_; }
  CellContent buildCell(int, const GridCell& cell) const override {
    if (cell.columnName == QLatin1String("amount")) return CellContent::money(cell.value.toDouble());
    if (cell.columnName == QLatin1String("code")) return CellContent::link(cell.value.toString(), [] {});
    return CellContent::plain(cell.value.toString());
  }
  CellContent buildSummaryCell(const QString& name) const override {
    return name == QLatin1String("amount") ? CellContent::summaryMoney(total_)
                                           : CellContent::summaryText(QStringLiteral("-"));
  }

 private:
  QList<GridRow> rows_;
  double total_ = 0;
};

// Where a cell's text was drawn: the box of the pixels that differ from the
// cell's background, the lines around it left out.
QRect inkBox(const QImage& image, const QRect& cell) {
  const QColor background = image.pixelColor(cell.topLeft() + QPoint(1, 1));
  QRect box;
  for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
    for (int x = cell.left(); x < cell.right(); ++x) {
      if (image.pixelColor(x, y) != background) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The cell shows its whole text on one line, inside its padding.
void expectWholeOnOneLine(const QImage& image, const QRect& cell, const CellContent& content) {
  SCOPED_TRACE(content.text.toStdString());
  const QFontMetricsF metrics(paint::font(content.weight, content.pixelSize));
  const QRect ink = inkBox(image, cell);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), cell.left() + content.padding.left() - 1);
  EXPECT_LE(ink.right(), cell.right() - content.padding.right() + 1);
  EXPECT_LE(ink.height(), metrics.height() + 1);  // one line
  EXPECT_GE(ink.width(), metrics.tightBoundingRect(content.text).width() - 2);  // no digit missing
}

// The cell shows the start of its text followed by an ellipsis, as the same
// content with that shortened text would.
void expectCutAtItsEnd(const QImage& image, const QRect& cell, CellContent content) {
  SCOPED_TRACE(content.text.toStdString());
  const int room = cell.width() - content.padding.left() - content.padding.right();
  const QString shortened =
      QFontMetricsF(paint::font(content.weight, content.pixelSize)).elidedText(content.text, Qt::ElideRight, room);
  ASSERT_TRUE(shortened.endsWith(QChar(0x2026)));
  content.text = shortened;
  QImage expected(cell.size(), image.format());
  expected.fill(image.pixelColor(cell.topLeft() + QPoint(1, 1)));
  {
    QPainter painter(&expected);
    paint::cellContent(painter, QRect(QPoint(), cell.size()), content);
  }
  const QRect inside = QRect(QPoint(), cell.size()).adjusted(0, 1, -1, -1);
  EXPECT_TRUE(image.copy(inside.translated(cell.topLeft())) == expected.copy(inside));
}

}  // namespace

TEST(DataGridNumbers, MoneyAndLinksFarWiderThanTheirShareKeepEveryCharacterOnOneLine) {
  const QString code = QStringLiteral("HD261201-000123");
  struct Case {
    int viewport;
    std::optional<int> amountMaximum;  // past it the amounts are cut at their end
    std::optional<int> codeWidth;      // fixed: the codes are cut at their end
    QList<double> amounts;
  };
  const QList<Case> cases = {
      {300, {}, {}, {3848840, 9889560, 120}},
      {300, {}, {}, {123456789012345.0, -98765432109876.0, 5}},  // each far wider than a third of 300
      {1200, {}, {}, {123456789012345.0, 1}},                  // room to spare: the shares hold them
      {300, 90, 60, {3848840, 123456789012345.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewport);
    GridSpec spec;
    spec.source = std::make_shared<MoneySource>(c.amounts, code);
    spec.columns = {column("name"), column("code", c.codeWidth), column("amount", {}, {}, c.amountMaximum)};
    spec.summary = SummaryRow{{"name", "code", "amount"}};
    DataGrid grid(spec);
    showWithViewport(grid, c.viewport, 400);
    if (c.amountMaximum) {
      EXPECT_EQ(grid.columnWidth(2), *c.amountMaximum);
    }
    if (c.codeWidth) {
      EXPECT_EQ(grid.columnWidth(1), *c.codeWidth);
    }
    EXPECT_GE(sum(widthsOf(grid)), c.viewport);  // the plain column shares what is left

    const QImage body = grid.body()->viewport()->grab().toImage();
    for (int row = 0; row < c.amounts.size(); ++row) {
      for (int col : {1, 2}) {
        const QModelIndex index = grid.model()->index(row, col);
        const CellContent content = grid.model()->content(index);
        const bool cut = col == 1 ? c.codeWidth.has_value()
                                  : c.amountMaximum && paint::contentWidth(content) > *c.amountMaximum;
        if (cut) {
          expectCutAtItsEnd(body, grid.body()->visualRect(index), content);
        } else {
          expectWholeOnOneLine(body, grid.body()->visualRect(index), content);
        }
      }
    }
    const QImage summary = grid.summaryBar()->grab().toImage();
    const CellContent total = *grid.summaryBar()->content(2);
    if (c.amountMaximum && paint::contentWidth(total) > *c.amountMaximum) {
      expectCutAtItsEnd(summary, grid.summaryBar()->cellRect(2), total);
    } else {
      expectWholeOnOneLine(summary, grid.summaryBar()->cellRect(2), total);
    }
  }
}

TEST(DataGridNumbers, OnlyTextsThatReadAsNumbersStayOnOneLine) {
  const struct {
    const char* text;
    bool number;
  } cases[] = {{"3,848,840", true}, {"-1,234", true}, {"2.5", true}, {"0", true},   {"Bàn 12", false},
               {"-", false},        {"", false},      {"12 ly", false}, {",5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CellContent::plain(QString::fromUtf8(c.text)).oneLine, c.number);
    EXPECT_EQ(CellContent::summaryText(QString::fromUtf8(c.text)).oneLine, c.number);
  }
}

TEST(DataGridScroll, AWideCellScrolledIntoViewWidensItsColumnInBothModes) {
  const QString wide = QStringLiteral("Một dòng chữ rất dài ở hàng một trăm năm mươi");
  for (const ColumnWidthMode mode : {ColumnWidthMode::fitToContent, ColumnWidthMode::fill}) {
    SCOPED_TRACE(int(mode));
    QList<double> amounts(200, 1000);
    amounts[150] = 123456789012345.0;  // in fill mode a number widens its column
    auto source = std::make_shared<MoneySource>(amounts, QStringLiteral("HD1"));
    QList<QStringList> texts = numberedRows(200, 1);
    texts[150][0] = wide;  // in fit mode any text does
    auto names = std::make_shared<TextSource>(QStringList{"name"}, texts);
    const bool fit = mode == ColumnWidthMode::fitToContent;
    GridSpec spec;
    spec.source = fit ? std::shared_ptr<GridDataSource>(names) : source;
    spec.columns = fit ? QList<GridColumn>{column("name", {}, 120), column("other", 80)}
                       : QList<GridColumn>{column("name"), column("amount", {}, 100)};
    spec.widthMode = mode;
    DataGrid grid(spec);
    showWithViewport(grid, fit ? 500 : 300, 400);
    const CellContent far = grid.model()->content(grid.model()->index(150, fit ? 0 : 1));
    const int column = fit ? 0 : 1;
    const int before = grid.columnWidth(column);
    EXPECT_EQ(before, fit ? 120 : 150);  // its minimum, or its share
    EXPECT_LT(before, paint::contentWidth(far));

    grid.body()->verticalScrollBar()->setValue(50 * 148);
    EXPECT_EQ(grid.columnWidth(column), paint::contentWidth(far));
    expectWholeOnOneLine(grid.body()->viewport()->grab().toImage(),
                         grid.body()->visualRect(grid.model()->index(150, column)), far);
    // Scrolling back keeps the width: the columns do not jump as rows pass.
    grid.body()->verticalScrollBar()->setValue(0);
    EXPECT_EQ(grid.columnWidth(column), paint::contentWidth(far));
    // Other rows leave the width of a fixed column alone.
    if (fit) {
      EXPECT_EQ(grid.columnWidth(1), 80);
    }
  }
}

TEST(DataGridScroll, AWheelStepInAWindowRepaintsOnlyTheRowsThatCameIntoViewAndLooksLikeAFullPaint) {
  const StationLook look;  // its style sheet gives every table view a background
  auto source = std::make_shared<TextSource>(QStringList{"a", "b", "link"}, numberedRows(500, 3));
  GridSpec spec;
  spec.source = source;
  spec.columns = {column("a"), column("b"), column("link")};
  spec.summary = SummaryRow{{"a"}};
  DataGrid grid(spec);
  QCursor::setPos(5000, 5000);  // no hovered cell asks for a repaint
  showWithViewport(grid, 600, 500);
  QWidget* viewport = grid.body()->viewport();
  PaintProbe probe(viewport);
  ASSERT_TRUE(probe.settle());

  const int before = grid.body()->verticalScrollBar()->value();
  ASSERT_TRUE(probe.wheelDown());
  const int step = grid.body()->verticalScrollBar()->value() - before;
  ASSERT_GT(step, 0);
  ASSERT_LT(step, viewport->height() / 2);
  const QRect painted = probe.painted().boundingRect();
  EXPECT_EQ(painted.height(), step);
  EXPECT_EQ(painted.bottom(), viewport->height() - 1);
  // What the window shows after moving the old rows equals a paint from scratch.
  const QPoint origin = viewport->mapTo(&grid, QPoint());
  const QImage shown =
      grid.screen()->grabWindow(grid.winId(), origin.x(), origin.y(), viewport->width(), viewport->height()).toImage();
  EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
              viewport->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST(DataGridScroll, AColumnWidenedByAScrollIsRepaintedInTheSameFrame) {
  QList<double> amounts(200, 1000);
  amounts[7] = 123456789012345.0;  // just below the rows in view
  GridSpec spec;
  spec.source = std::make_shared<MoneySource>(amounts, QStringLiteral("HD1"));
  spec.columns = {column("amount"), column("name"), column("code")};
  DataGrid grid(spec);
  showWithViewport(grid, 330, 400);
  QWidget* viewport = grid.body()->viewport();
  PaintProbe probe(viewport);
  ASSERT_TRUE(probe.settle());
  const int before = grid.columnWidth(0);
  ASSERT_LT(grid.body()->rowAt(viewport->height() - 1), 7);

  grid.body()->verticalScrollBar()->setValue(50);  // row 7 comes into view
  ASSERT_GT(grid.columnWidth(0), before);
  // Only what is already posted: no timer of the view's runs in between.
  QCoreApplication::sendPostedEvents();
  const QPoint origin = viewport->mapTo(&grid, QPoint());
  const QImage shown =
      grid.screen()->grabWindow(grid.winId(), origin.x(), origin.y(), viewport->width(), viewport->height()).toImage();
  EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
              viewport->grab().toImage().convertToFormat(QImage::Format_RGB32));
}
