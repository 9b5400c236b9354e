/*
 * Shows a real DataGrid and checks its column widths, header and summary geometry, painted pixels
 * and link taps. An in-memory source supplies the rows and builds cell contents on demand, and a
 * GridSpec joins it with the columns, headers and summary. Layout settles through events, so
 * geometry is compared only after the grid is shown. Pixel checks use logical coordinates on
 * grabbed images, which needs a device pixel ratio of 1.
 */
#include "core/presentation/widgets/data_grid/data_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <map>

#include "core/presentation/widgets/data_grid/grid_header_view.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "core/presentation/widgets/data_grid/grid_painter.h"
#include "support/async_test.h"

using namespace grid;

namespace {

// A small adapter: rows of texts under the given keys; the "link" column runs
// a tap that records its row, the "done" column is a check box ("1" ticked).
class TextSource : public GridDataSource {
 public:
  // Pairs each text with the key at the same position. Pairing stops at the shorter list, so a
  // short line gives a row with fewer cells and surplus texts are dropped.
  TextSource(QStringList keys, QList<QStringList> texts, std::map<QString, QString> totals = {})
      : totals_(std::move(totals)) {
    for (const QStringList& line : texts) {
      GridRow row;
      for (int i = 0; i < keys.size() && i < line.size(); ++i) row.append({keys[i], line[i]});
      rows_.append(row);
    }
  }

  const QList<GridRow>& rows() const override { return rows_; }

  // Notes the row on every call, so a test can tell which rows were asked for. The tap holds a raw
  // pointer to this source and its own copy of the row index, so the source must be alive when the
  // tap runs.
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

  // Mutable because the overrides that fill them are const; they grow until a test clears them.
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

// A width fixes the column. Without one the grid works the width out within the bounds given, and
// a bound left out sets no limit. The key doubles as the label.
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
    // The condition also does the work: it adds the difference to the grid's width and returns
    // false, so the next round measures again. A viewport 14 px short makes the grid grow by 14;
    // one that is too wide gives a negative difference and the grid shrinks.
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

QPoint inGrid(const DataGrid& grid, const QWidget* part, QPoint point) { return part->mapTo(&grid, point); }

// A move names no button as its cause, while the buttons held down are passed separately.
// sendEvent delivers at once, so the event can live on the stack.
void sendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
  QMouseEvent event(type, pos, target->mapToGlobal(pos),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

// The three unfixed columns share what the fixed 80 leaves. At 1000 that is 920, about 306 each;
// the maximum holds c at 120 and the other two split 800 into 400 each. At 400 the 320 left gives
// about 106 each; b is held at 150 and the remaining 170 becomes 85 and 85.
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
  // The columns need 200 + 300 + 250 = 750 px, 150 more than the viewport has.
  EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 150);
  // The bar sits under the summary row.
  EXPECT_GT(grid.horizontalScrollBar()->y(), grid.summaryBar()->y());
}

TEST(DataGridFill, AVerticalScrollBarThatAppearsTakesItsWidthFromTheSharedColumns) {
  auto source = std::make_shared<TextSource>(QStringList{"a", "b"}, numberedRows(200, 2));
  DataGrid grid(GridSpec{.source = source, .columns = {column("a", 100), column("b")}});
  // Sized by hand, since showWithViewport would widen the grid to make up for the scroll bar, and
  // its effect on the columns is what this test measures.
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

  // The painter's own fonts do the measuring, weight 500 for cells and 800 for headers, so the
  // bounds follow whatever font the platform supplies.
  const QFontMetrics body(paint::font(500, 0));
  const QFontMetrics bold(paint::font(800, 0));
  EXPECT_EQ(grid.columnWidth(0), 90);
  EXPECT_GE(grid.columnWidth(1), body.horizontalAdvance(wide) + 16);
  // With rows of 50 px, row 30 starts 1500 px down, so its longer text must not count yet.
  EXPECT_LT(grid.columnWidth(1), body.horizontalAdvance(wider) + 16);
  EXPECT_EQ(grid.columnWidth(2), 170);
  EXPECT_EQ(grid.columnWidth(3), 30);
  // A header needs the width of its longest line, not that of the whole label laid out on one
  // line.
  EXPECT_GE(grid.columnWidth(4), bold.horizontalAdvance(QStringLiteral("hai dòng khá dài")) + 16);
  EXPECT_LT(grid.columnWidth(4), bold.horizontalAdvance(header.label) + 16);
  EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());

  // A taller view brings the far row into view, and its column widens.
  grid.resize(grid.width(), 60 + 50 * 34);
  // With a 60 px header and 50 px rows, row 30 ends at 60 + 31 * 50 = 1610, inside the new height
  // of 1760. The column may widen some time after the resize, hence the wait.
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
    // The largest element is dereferenced next, so an empty record has to stop the test here.
    ASSERT_FALSE(source->askedRows.isEmpty());
    // A 600 px grid holds about 11 rows of 50 px. The limit of 20 leaves room for a few rows past
    // the edge, but not for a walk over all 5000.
    EXPECT_LT(*std::max_element(source->askedRows.begin(), source->askedRows.end()), 20);

    // The bar counts in pixels, so 50 * 3000 brings row 3000 to the top. The record is cleared
    // after the move, which leaves the rows that the next paint asks for.
    grid.body()->verticalScrollBar()->setValue(50 * 3000);
    source->askedRows.clear();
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
  // Columns are 120 px wide and each header row is 60 px high. The first span starts after "date"
  // at 120 and covers three columns, 360 px; the second starts at 120 + 360 = 480 and covers two,
  // 240 px.
  EXPECT_EQ(header->stackedCellRect(0, 0), QRect(120, 0, 360, 60));
  EXPECT_EQ(header->stackedCellRect(0, 1), QRect(480, 0, 240, 60));
  EXPECT_EQ(header->columnHeaderRect(0), QRect(0, 0, 120, 120));  // "date" has nothing above it
  EXPECT_EQ(header->columnHeaderRect(2), QRect(240, 60, 120, 60));

  // Inside a span no line parts the columns; below it, in the column headers, one does.
  const QImage painted = header->viewport()->grab().toImage();
  // Column "x" runs from 120 to 239, so x = 239 is where its right line would be. y = 30 lies in
  // the stacked row and y = 70 in the column headers.
  EXPECT_EQ(painted.pixelColor(239, 30), QColor(Qt::white));
  EXPECT_EQ(painted.pixelColor(239, 70), paint::lineColor);
  // The uncovered column has no line across it between the two header rows.
  EXPECT_EQ(painted.pixelColor(10, 59), QColor(Qt::white));
  EXPECT_EQ(painted.pixelColor(130, 59), paint::lineColor);

  // Six columns of 120 px make 720 px in a 500 px view, so there is room to scroll by 100. The
  // rectangles are in view coordinates: 120 becomes 20, and 0 becomes -100.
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
  // Totals are asked for while the grid is built, before it is shown, once for each named column
  // and in the order of the summary row.
  EXPECT_EQ(source->askedTotals, (QStringList{"b", "c"}));
  GridSummaryBar* summary = grid.summaryBar();
  EXPECT_FALSE(summary->content(0).has_value());
  EXPECT_EQ(summary->content(1)->text, QStringLiteral("-"));
  EXPECT_EQ(summary->content(2)->text, QStringLiteral("1,250,000"));
  EXPECT_EQ(summary->content(2)->weight, 700);
  EXPECT_FALSE(summary->content(3).has_value());

  // Row 0 has to be in view, since its cells give the reference positions. Body and summary have
  // their own origins, so left edges are compared in grid coordinates; this also holds for a
  // column scrolled out to the left.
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
    // Three pixels further left the colour must differ, or a summary row filled with the line
    // colour would pass too.
    EXPECT_NE(painted.pixelColor(lineX - 3, summaryY), paint::lineColor);
  };

  // At 900 the three unfixed columns share 750, which is 250 each; c needs 260, so b and d get
  // 245.
  showWithViewport(grid, 900, 600);
  expectAligned();
  showWithViewport(grid, 500, 600);  // narrower than the columns' minimums: scrolls
  ASSERT_TRUE(waitUntil([&] { return grid.horizontalScrollBar()->isVisible(); }));
  expectAligned();
  // The minimums add up to 710, so the bar moves by 210 px. Column "b" then runs from -60 to 139,
  // and its right line is still in view for the pixel check.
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
    // By now the grid has let go of the source whose tap is running. The counter is reached
    // through the closure's own captures, so the running function must stay alive until it
    // returns.
    ++taps;
  };
  auto source = std::make_shared<ActionSource>(rebuild);
  std::weak_ptr<ActionSource> watched = source;
  // Moved, not copied: a reference left in this test would keep the source alive and the weak
  // pointer could not expire.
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
  // A text cell answers with an invalid value, not with Unchecked, which would mean an empty box.
  EXPECT_FALSE(model->data(model->index(0, 0), Qt::CheckStateRole).isValid());
  EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("Bàn 1"));
  // The box is for display: without this flag a click in the view does not toggle it.
  EXPECT_FALSE(model->flags(model->index(0, 1)).testFlag(Qt::ItemIsUserCheckable));

  const QImage painted = grid.body()->viewport()->grab().toImage();
  const auto boxInside = [&](int row) {
    const QPoint centre = grid.body()->visualRect(model->index(row, 1)).center();
    // Five pixels up and left of the centre is still inside the box: a ticked box shows its fill
    // there and an empty one stays white.
    return painted.pixelColor(centre + QPoint(-5, -5));
  };
  EXPECT_EQ(boxInside(0), paint::checkOn);
  EXPECT_EQ(boxInside(1), QColor(Qt::white));
}
