/*
 * Derives search keys and the service label from the current fields on each call; nothing is
 * cached.
 */
#include "features/order/domain/entities/base_order_entity.h"

#include "core/enums/service_type.h"
#include "core/utils/formatters.h"

QString BaseOrderEntity::normalizedCode() const { return normalizeString(code); }

QString BaseOrderEntity::normalizedCustomerName() const { return normalizeString(customerName); }

QString BaseOrderEntity::normalizedAddress() const { return normalizeString(address); }

QString BaseOrderEntity::getServiceTypeKimoText() const {
  // The qint64 id is narrowed to int for the lookup.
  return ServiceTypes::fromId(static_cast<int>(type)).label;
}
