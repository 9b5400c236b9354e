/*
 * Holds a stored picture's metadata and addresses as plain values, with no logic beyond
 * comparison.
 */
#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "core/entities/made_by.h"

// One stored picture of a restaurant.
struct FeaturedImageEntity {
  qint64 id = 0;
  QString modelType;
  qint64 modelId = 0;
  QString uuid;
  QString collectionName;
  QString name;
  QString fileName;
  QString mimeType;
  QString disk;
  QString conversionsDisk;
  qint64 size = 0;
  // Kept as raw JSON, so this type imposes no structure on the contents.
  QJsonArray manipulations;
  QJsonObject customProperties;
  QJsonArray responsiveImages;
  qint64 orderColumn = 0;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  QJsonArray generatedConversions;
  QString url;
  QString thumbnail;
  QString preview;
  QString originalUrl;
  QString previewUrl;
  MadeBy madeBy = MadeBy::entity;

  // Compares every member, so records with the same url but a different madeBy are unequal.
  bool operator==(const FeaturedImageEntity&) const = default;
};
