#pragma once

#include <QString>
#include <QUrlQuery>
#include <QVariant>
#include <optional>

// What a route's builder gets: the location, its query and the caller's extra data.
struct RouteState {
  QString path;      // the location's path, e.g. "/orders/detail"
  QUrlQuery query;   // its query
  QVariant extra;    // extra data given with the navigation
  QString fullPath;  // the declared path of the matched route
  QString name;      // the route's name, empty when it has none

  // Path and query as one text.
  QString location() const;
  // A query value, or none when the key is absent.
  std::optional<QString> queryValue(const QString& key) const;
  // A query value read as a decimal whole number; none when absent or when it does not parse.
  std::optional<qint64> queryInt(const QString& key) const;
};

// A decimal whole number (optional sign, surrounding spaces allowed), or none.
std::optional<qint64> parseWholeNumber(const QString& text);
