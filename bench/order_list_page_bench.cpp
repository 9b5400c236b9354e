#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScrollBar>

#include "features/order/data/models/base_order_model.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "features/order/presentation/pages/order_list_page.h"
#include "features/order/presentation/widgets/order_card_grid.h"
#include "window_frames.h"

// The order list screen with a 500-order reply: from the reply's bytes to the
// page of cards laid out and painted, beside the bare JSON decoding of the same
// bytes; then one frame of scrolling and of resizing the grid, a whole frame
// at pixel ratio 2, and scroll frames as the shown page's window repaints them.

namespace {

constexpr int kOrders = 500;

QByteArray listReply() {
  const QDateTime now = QDateTime::currentDateTime();
  QJsonArray entries;
  for (int i = 0; i < kOrders; ++i) {
    const int type = i % 4;
    const bool seated = type >= 2;
    QJsonArray tables;
    if (seated) {
      tables.append(QJsonObject{{"id", i % 40}, {"name", QStringLiteral("B%1").arg(i % 40)}, {"type", 1}, {"status", 2}});
      if (i % 5 == 0) tables.append(QJsonObject{{"id", 100 + i % 40}, {"name", QStringLiteral("B%1").arg(40 + i % 40)}, {"type", 1}});
    }
    entries.append(QJsonObject{
        {"id", 60000 + i},
        {"code", QStringLiteral("DH261221%1").arg(i, 4, 10, QLatin1Char('0'))},
        {"created_at", now.addSecs(-600 - i * 60).toString(Qt::ISODate)},
        {"booking_time", now.addDays(i % 9 == 0 ? 1 : (i % 11 == 0 ? -2 : 0)).toString("yyyy-MM-dd HH:mm:ss")},
        {"status_id", QJsonArray{1, 11, 12, 13, 2, 3, 4, 7, 8, 9, 10}.at(i % 11)},
        {"type", type},
        {"total_price", QStringLiteral("%1,500").arg(100 + i * 7)},
        {"price_original", 1500000},
        {"price_ship", type == 1 ? 25000 : 0},
        {"discount_coupon", 0},
        {"discount_membership", 0},
        {"slot", seated ? QJsonValue(2 + i % 8) : QJsonValue()},
        {"note", i % 6 == 0 ? QStringLiteral("Ít cay, không hành") : QString()},
        {"address", type == 1 ? QStringLiteral("%1 Nguyễn Huệ, Phường Bến Nghé, Quận 1, TP. Hồ Chí Minh").arg(i) : QString()},
        {"customer_name", i % 3 == 0 ? QString() : QStringLiteral("Nguyễn Văn Khách %1").arg(i)},
        {"tables", tables},
    });
  }
  return QJsonDocument(QJsonObject{{"data", entries}}).toJson(QJsonDocument::Compact);
}

QList<BaseOrderEntity> readReply(const QByteArray& bytes) {
  const QJsonArray data = QJsonDocument::fromJson(bytes).object().value(QLatin1String("data")).toArray();
  QList<BaseOrderEntity> orders;
  orders.reserve(data.size());
  for (const QJsonValue& value : data) orders.append(BaseOrderModel::fromJson(value.toObject()));
  return orders;
}

// The app-wide list holder, given its outcome directly.
class ShownList : public OrderListCubit {
 public:
  ShownList() : OrderListCubit(nullptr) {}
  void show(QList<BaseOrderEntity> orders, qint64 restaurantId) {
    emit(state().copyWith(BaseStatus::success, QString(), std::move(orders), restaurantId,
                          QStringLiteral("3,2,1,0"), OrderListPage::defaultStatuses()));
  }
};

void paint(QWidget& widget, QImage& image) {
  QPainter painter(&image);
  widget.render(&painter);
}

void BM_OrderList500DecodeOnly(benchmark::State& state) {
  const QByteArray bytes = listReply();
  for (auto _ : state) benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_OrderList500DecodeOnly)->Unit(benchmark::kMicrosecond);

void BM_OrderList500ReplyToPaintedPage(benchmark::State& state) {
  const QByteArray bytes = listReply();
  ShownList list;
  OrderCountCubit counts(nullptr);
  OrderListPage page(nullptr, AppScope{}, &list, &counts);
  page.resize(1400, 860);
  page.show();
  QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
  qint64 restaurant = 0;
  for (auto _ : state) {
    list.show(readReply(bytes), ++restaurant);
    paint(page, image);
  }
  if (page.grid()->count() != kOrders) state.SkipWithError("the grid does not hold the orders");
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_OrderList500ReplyToPaintedPage)->Unit(benchmark::kMicrosecond);

// One frame of a scroll by 40 px through the 500 cards: the grid moves what it
// showed and paints the strip that came into view.
void BM_OrderCardGrid500ScrollFrame(benchmark::State& state) {
  OrderCardGrid grid;
  grid.resize(1400, 720);
  grid.setOrders(readReply(listReply()));
  grid.show();
  QScrollBar* bar = grid.verticalScrollBar();
  QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
  const QRegion strip(0, grid.viewport()->height() - 40, grid.viewport()->width(), 40);
  for (auto _ : state) {
    bar->setValue(bar->value() + 40 > bar->maximum() ? 0 : bar->value() + 40);
    QPainter painter(&image);
    grid.viewport()->render(&painter, QPoint(), strip);
  }
}
BENCHMARK(BM_OrderCardGrid500ScrollFrame)->Unit(benchmark::kMicrosecond);

// One frame of a window resize: a new width, the columns and card widths laid
// out again and every card in view painted again.
void BM_OrderCardGrid500ResizeFrame(benchmark::State& state) {
  OrderCardGrid grid;
  grid.resize(1400, 720);
  grid.setOrders(readReply(listReply()));
  grid.show();
  QImage image(1800, 720, QImage::Format_ARGB32_Premultiplied);
  int width = 600;
  for (auto _ : state) {
    width = width >= 1800 ? 600 : width + 37;
    grid.resize(width, 720);
    paint(*grid.viewport(), image);
  }
}
BENCHMARK(BM_OrderCardGrid500ResizeFrame)->Unit(benchmark::kMicrosecond);

// The same frame painted at pixel ratio 2, as on a high-density screen.
void BM_OrderCardGrid500FrameAtRatio2(benchmark::State& state) {
  OrderCardGrid grid;
  grid.resize(1400, 720);
  grid.setOrders(readReply(listReply()));
  grid.show();
  QImage image(grid.size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  for (auto _ : state) paint(*grid.viewport(), image);
}
BENCHMARK(BM_OrderCardGrid500FrameAtRatio2)->Unit(benchmark::kMicrosecond);

// Scrolling the 500 cards by the wheel in the shown page: each frame is the
// notch's scroll and the window's whole repaint that follows.
void BM_OrderList500WindowWheelFrame(benchmark::State& state) {
  const StationLook look;
  ShownList list;
  OrderCountCubit counts(nullptr);
  OrderListPage page(nullptr, AppScope{}, &list, &counts);
  page.resize(1400, 860);
  list.show(readReply(listReply()), 1);
  if (page.grid()->count() != kOrders) state.SkipWithError("the grid does not hold the orders");
  OrderCardGrid* grid = page.grid();
  measureWheelFrames(state, &page, grid->viewport(), grid->verticalScrollBar());
}
BENCHMARK(BM_OrderList500WindowWheelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
