#include <benchmark/benchmark.h>

#include <QCoroTask>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>
#include <memory>

#include "core/platform/print_spooler.h"
#include "core/services/esc_pos.h"
#include "core/services/print_layout.h"
#include "core/services/printer_service.h"
#include "core/services/widget_to_image_service.h"

// A 300 mm ticket (2,400 rows of 576 pixels at 8 dots per millimetre) from
// layout to ESC/POS bytes: rendering, the four filters, and the raster bands,
// each alone and all together, and the whole road through the printer service
// with its debug copy. The budget for the whole is 2% of 1.2 s, 24 ms;
// "pct_of_1.2s" gives the time per ticket as a share of 1.2 s, in percent.

namespace {

constexpr int kRows = 2400;

// Text lines, rules and a framed block, 1,200 logical pixels high.
class TallTicket : public PrintLayout {
 public:
  QString typeName() const override { return QStringLiteral("TallTicket"); }
  int heightForWidth(int) const override { return kRows / WidgetToImageService::kPixelRatio; }
  void paint(QPainter& painter, int width) const override {
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(4, 4, width - 8, 60));
    painter.drawText(QRect(4, 4, width - 8, 60), Qt::AlignCenter, QStringLiteral("PHIẾU BẾP - BÀN 12"));
    for (int y = 80, line = 0; y < heightForWidth(width) - 20; y += 22, ++line) {
      painter.drawText(QRect(6, y, width - 60, 20), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("%1. Phở bò tái chín, ít hành").arg(line + 1));
      painter.drawText(QRect(width - 50, y, 44, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("x2"));
      if (line % 5 == 4) painter.drawLine(4, y + 21, width - 4, y + 21);
    }
  }
};

QImage rendered() {
  static const QImage image = *WidgetToImageService::render(TallTicket());
  return image;
}

// Runs the step once per iteration and reports its time per ticket as a share
// of 1.2 s, in percent.
template <typename Step>
void runTickets(benchmark::State& state, Step step) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) step();
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  const double perTicket = state.iterations() > 0 ? spent.count() / double(state.iterations()) : 0;
  state.counters["pct_of_1.2s"] = perTicket / 1.2 * 100;
  state.SetLabel("goal: at most 2% (24 ms)");
}

}  // namespace

void BM_PrintTicket300mmRender(benchmark::State& state) {
  const TallTicket layout;
  runTickets(state, [&] {
    std::optional<QImage> image = WidgetToImageService::render(layout);
    benchmark::DoNotOptimize(image);
  });
}
BENCHMARK(BM_PrintTicket300mmRender)->Unit(benchmark::kMillisecond);

void BM_PrintTicket300mmFilter(benchmark::State& state) {
  const QImage image = rendered();
  runTickets(state, [&] {
    QImage oneBit = EscPos::filterForPrint(image);
    benchmark::DoNotOptimize(oneBit);
  });
}
BENCHMARK(BM_PrintTicket300mmFilter)->Unit(benchmark::kMillisecond);

void BM_PrintTicket300mmRaster(benchmark::State& state) {
  const QImage oneBit = EscPos::filterForPrint(rendered());
  runTickets(state, [&] {
    QByteArray document = EscPos::rasterDocument(oneBit);
    benchmark::DoNotOptimize(document);
  });
  state.SetBytesProcessed(state.iterations() * EscPos::documentSize(576, kRows));
}
BENCHMARK(BM_PrintTicket300mmRaster)->Unit(benchmark::kMillisecond);

// The whole conversion the printer service does before the spooler is opened.
void BM_PrintTicket300mm(benchmark::State& state) {
  const TallTicket layout;
  runTickets(state, [&] {
    const std::optional<QImage> image = WidgetToImageService::render(layout);
    QByteArray document = EscPos::rasterDocument(EscPos::filterForPrint(*image));
    benchmark::DoNotOptimize(document);
  });
}
BENCHMARK(BM_PrintTicket300mm)->Unit(benchmark::kMillisecond);

namespace {

// Takes every document whole, in memory.
class MemorySpooler : public PrintSpooler {
 public:
  QStringList listPrinters() override { return {QStringLiteral("XP-80C")}; }
  SpoolResult printRaw(const QString&, const QString&, const QByteArray& bytes) override {
    SpoolResult result;
    result.ok = true;
    result.bytesWritten = bytes.size();
    return result;
  }
};

// CPU time of the calling thread, in seconds.
double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

bool printToEnd(QCoro::Task<bool> task) {
  QEventLoop loop;
  bool done = false;
  bool printed = false;
  task.then([&](bool result) {
    printed = result;
    done = true;
    loop.quit();
  });
  if (!done) loop.exec();
  return printed;
}

}  // namespace

// printReceipt as the station calls it, debug copy included, on a spooler in
// memory. "ui_ms" is the UI thread's own time per ticket (the CPU time of the
// thread that runs the event loop); the spooler thread's share (the debug copy
// and the spooler call) is left out. Goal: ui_ms at most 24 ("ui_over_goal" at
// most 1).
void BM_PrintTicket300mmThroughPrintReceipt(benchmark::State& state) {
  QTemporaryDir temp;
  const QByteArray previousTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", temp.path().toLocal8Bit());
  WindowsPrinterService service(std::make_shared<MemorySpooler>());
  const auto layout = std::make_shared<const TallTicket>();
  double uiSeconds = 0;
  int failed = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const double before = threadCpuSeconds();
    if (!printToEnd(service.printReceipt(QStringLiteral("XP-80C"), layout))) ++failed;
    uiSeconds += threadCpuSeconds() - before;
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  const QStringList copies = QDir(temp.path()).entryList({QStringLiteral("debug_print_*.png")}, QDir::Files);
  const QImage copy = copies.isEmpty() ? QImage() : QImage(QDir(temp.path()).filePath(copies.last()), "PNG");
  qputenv("TMPDIR", previousTmp);
  if (failed > 0 || copy.size() != QSize(576, kRows)) {
    state.SkipWithError("a ticket did not print, or its debug copy is missing");
    return;
  }
  const double n = state.iterations() > 0 ? double(state.iterations()) : 1.0;
  state.counters["ui_ms"] = uiSeconds / n * 1000;
  state.counters["ui_over_goal"] = uiSeconds / n / 0.024;
  state.counters["wall_ms"] = spent.count() / n * 1000;
  state.counters["pct_of_1.2s"] = uiSeconds / n / 1.2 * 100;
  state.counters["debug_copy_kb"] =
      double(QFileInfo(QDir(temp.path()).filePath(copies.last())).size()) / 1024;
  state.SetLabel("goal: ui_ms <= 24");
}
BENCHMARK(BM_PrintTicket300mmThroughPrintReceipt)->Unit(benchmark::kMillisecond);
