/*
 * Declares the payment method record that is filled from JSON, together with its reader and its
 * writer.
 */
#pragma once

#include <QJsonObject>

#include "features/order/domain/entities/payment_method_entity.h"

struct PaymentMethodModel : PaymentMethodEntity {
  PaymentMethodModel() { madeBy = MadeBy::model; }
  // Never fails.
  static PaymentMethodModel fromJson(const QJsonObject& json);
};

QJsonObject toJson(const PaymentMethodEntity& record);
