// Feeds arbitrary bytes to the order detail reader: it must never crash,
// whatever the bytes; an order it reads is also written and read again.

#include <QJsonDocument>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

#include "features/order/data/models/order_detail_model.h"

namespace {

void readOrder(const QJsonObject& json) {
  const auto order = OrderDetailModel::fromJson(json);
  if (!order.ok()) {
    (void)order.error().text();
    return;
  }
  const QJsonObject written = toJson(*order);
  (void)OrderDetailModel::fromJson(written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (!document.isObject()) return 0;
  const QJsonObject reply = document.object();
  readOrder(reply);  // the order itself
  const QJsonValue inner = reply.value(QLatin1String("data"));
  if (inner.isObject()) readOrder(inner.toObject());  // a whole reply
  return 0;
}
