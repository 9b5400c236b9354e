/*
 * Reads the two numbers straight through toInt, without a field table or a writer.
 */
#include "features/order/data/models/order_count_model.h"

#include "core/utils/json_readers.h"

OrderCountModel OrderCountModel::fromJson(const QJsonObject& json) {
  return {toInt(json.value(QLatin1String("type"))), toInt(json.value(QLatin1String("total")))};
}
