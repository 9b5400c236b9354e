#include <benchmark/benchmark.h>

#include <QDate>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScrollBar>

#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "features/report/data/models/report_replies.h"
#include "features/report/presentation/widgets/report_grid_table.h"
#include "window_frames.h"

// The sales-by-date report with a 5,000-day reply: from the reply's bytes to
// the grid painted; then frames of scrolling it, as a painted strip and as a
// shown window repaints them.

namespace {

constexpr int kDays = 5000;

QByteArray saleDateReply() {
  const QDate first(2010, 1, 1);
  QJsonArray days;
  for (int i = 0; i < kDays; ++i) {
    const double product = 4200000 + (i * 7919) % 3100000;
    const double fee = (i % 5) * 25000;
    const double tax = product * 0.08;
    const double discount = (i % 7) * 30000;
    const double total = product + fee + tax - discount;
    days.append(QJsonObject{
        {"date", first.addDays(i).toString(Qt::ISODate)},
        {"total_revenue", total},
        {"product_revenue", product},
        {"fee_revenue", fee},
        {"tax_revenue", tax},
        {"discount_revenue", discount},
        {"cash_payment", total * 0.4},
        {"card_payment", total * 0.2},
        {"transfer_payment", total * 0.35},
        {"debt", total * 0.05},
        {"reduced_amount", (i % 3) * 500},
        {"returned_amount", (i % 4) * 1000},
        {"real_money", total},
        {"tipped_amount", (i % 6) * 10000},
        {"total_receipt_count", 40 + i % 37},
        {"guest_total", 90 + i % 71},
    });
  }
  return QJsonDocument(QJsonObject{{"data", days}}).toJson(QJsonDocument::Compact);
}

QList<report::SaleReportEntity> readReply(const QByteArray& bytes) {
  const auto models = report::readSaleReports(QJsonDocument::fromJson(bytes).object(), ReportType::saleDate);
  QList<report::SaleReportEntity> rows;
  if (!models.ok()) return rows;
  rows.reserve(models->size());
  for (const report::SaleReportModel& model : *models) rows.append(model.toEntity());
  return rows;
}

report::ReportGridInputs inputsOf(QList<report::SaleReportEntity> rows) {
  report::ReportGridInputs inputs;
  inputs.reportType = ReportType::saleDate;
  inputs.data = std::move(rows);
  inputs.restaurantId = 1;
  return inputs;
}

void BM_SaleDate5000ReplyToPaintedGrid(benchmark::State& state) {
  const QByteArray bytes = saleDateReply();
  report::ReportTable table(inputsOf({}), {});
  table.resize(1400, 820);
  table.show();
  QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    table.setInputs(inputsOf(readReply(bytes)));
    QPainter painter(&image);
    table.render(&painter);
  }
  if (table.table()->grid()->model()->rowCount() != kDays)
    state.SkipWithError("the grid does not hold the days");
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SaleDate5000ReplyToPaintedGrid)->Unit(benchmark::kMillisecond);

// One frame of a scroll by three rows: the view moves what it showed and paints
// the three rows that came into view (header and summary row stay).
void BM_SaleDate5000ScrollFrame(benchmark::State& state) {
  report::ReportTable table(inputsOf(readReply(saleDateReply())), {});
  table.resize(1400, 820);
  table.show();
  QWidget* viewport = table.table()->grid()->body()->viewport();
  QScrollBar* bar = table.table()->grid()->body()->verticalScrollBar();
  QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
  const int step = 3 * 50;
  const QRegion strip(0, viewport->height() - step, viewport->width(), step);
  for (auto _ : state) {
    bar->setValue(bar->value() + step > bar->maximum() ? 0 : bar->value() + step);
    QPainter painter(&image);
    viewport->render(&painter, QPoint(), strip);
  }
}
BENCHMARK(BM_SaleDate5000ScrollFrame)->Unit(benchmark::kMicrosecond);

// One frame of a sideways scroll by 150 px: the strip of the body, header and
// summary row that came into view.
void BM_SaleDate5000SidewaysScrollFrame(benchmark::State& state) {
  report::ReportTable table(inputsOf(readReply(saleDateReply())), {});
  table.resize(1400, 820);
  table.show();
  grid::DataGrid* grid = table.table()->grid();
  QScrollBar* bar = grid->horizontalScrollBar();
  QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
  const int step = 150;
  const QRegion strip(grid->width() - step - 20, 0, step, grid->height());
  for (auto _ : state) {
    bar->setValue(bar->value() + step > bar->maximum() ? 0 : bar->value() + step);
    QPainter painter(&image);
    grid->render(&painter, QPoint(), strip);
  }
}
BENCHMARK(BM_SaleDate5000SidewaysScrollFrame)->Unit(benchmark::kMicrosecond);

// The whole grid painted again after a scroll by three rows (a full repaint,
// more than a scroll frame needs).
void BM_SaleDate5000FullRepaintAfterScroll(benchmark::State& state) {
  report::ReportTable table(inputsOf(readReply(saleDateReply())), {});
  table.resize(1400, 820);
  table.show();
  QScrollBar* bar = table.table()->grid()->body()->verticalScrollBar();
  QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    bar->setValue(bar->value() + 150 > bar->maximum() ? 0 : bar->value() + 150);
    QPainter painter(&image);
    table.render(&painter);
  }
}
BENCHMARK(BM_SaleDate5000FullRepaintAfterScroll)->Unit(benchmark::kMicrosecond);

// Scrolling by the wheel in a shown window: each frame is the notch's scroll
// and the window's whole repaint that follows.
void BM_SaleDate5000WindowWheelFrame(benchmark::State& state) {
  const StationLook look;
  report::ReportTable table(inputsOf(readReply(saleDateReply())), {});
  table.resize(1400, 820);
  grid::GridTableView* body = table.table()->grid()->body();
  measureWheelFrames(state, &table, body->viewport(), body->verticalScrollBar());
}
BENCHMARK(BM_SaleDate5000WindowWheelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
