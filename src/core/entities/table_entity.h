/*
 * Holds one table's data as a plain value that can be compared and exchanged as JSON.
 */
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// A restaurant table.
struct TableEntity {
  qint64 id = 0;
  QString name;
  qint64 type = 0;
  qint64 status = 0;

  bool operator==(const TableEntity&) const = default;


  static TableEntity fromJson(const QJsonValue& json);
  QJsonObject toJson() const;
};
