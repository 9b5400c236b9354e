#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "core/utils/json_result.h"

// The order of a material receipt: what the kitchen, bar and ingredient tickets print at their top.
struct MaterialReceiptOrderInfo {
  qint64 id = 0;
  QString code;
  qint64 type = 0;  // service type
  qint64 statusId = 0;
  qint64 slot = 1;           // guests; 1 when absent
  QList<QJsonObject> table;  // each a table with "name"
  qint64 userId = 0;
  QString userName;
  std::optional<QJsonObject> restaurantConfiguration;  // copied unchanged

  bool operator==(const MaterialReceiptOrderInfo&) const = default;

  static JsonResult<MaterialReceiptOrderInfo> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
};

// One order line to prepare.
struct MaterialReceiptProduct {
  qint64 productId = 0;
  QString productName;
  QString responsibleDepartment;      // "1" kitchen, "2" bar
  std::optional<qint64> kitchenArea;  // 1 main kitchen, 2 second kitchen
  bool needMaterialReceipt = false;
  qint64 productUnitId = 0;
  QString productUnitName;
  double quantity = 0;
  QString note;
  qint64 orderDetailId = 0;        // the order line's id
  std::optional<qint64> parentId;  // the combo line it belongs to
  bool isProductSet = false;       // the line is a combo
  std::optional<QString> parentName;

  bool operator==(const MaterialReceiptProduct&) const = default;

  // The department as a decimal number; 0 when it is not one.
  qint64 responsibleDepartmentAsInt() const;

  static JsonResult<MaterialReceiptProduct> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
};

// "materialReceipt": lines for the kitchen, the bar and the ingredient store.
// Read from the payload's "data" member when it has one; "products" must be a
// list of objects (or absent).
struct MaterialReceiptEvent {
  MaterialReceiptOrderInfo order;
  QList<MaterialReceiptProduct> products;

  bool operator==(const MaterialReceiptEvent&) const = default;

  static JsonResult<MaterialReceiptEvent> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;  // {"data": {…}}
};
