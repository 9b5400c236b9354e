/*
 * Adds JSON reading to ShippingReportEntity but no data of its own, so toEntity simply copies the
 * base part.
 */
#pragma once

#include <QJsonObject>

#include "features/report/domain/entities/shipping_report_entity.h"

namespace report {

struct ShippingReportModel : ShippingReportEntity {
  static ShippingReportModel fromJson(const QJsonObject& json);
  ShippingReportEntity toEntity() const { return ShippingReportEntity(*this); }
};

}  // namespace report
