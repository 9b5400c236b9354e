#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// A picture reference.
struct AvatarEntity {
  QString url;
  QString thumbnail;
  QString preview;
  QString originalUrl;
  QString previewUrl;

  bool operator==(const AvatarEntity&) const = default;

  // An absent or non-map value gives the avatar whose texts are all empty.
  static AvatarEntity fromJson(const QJsonValue& json);
  QJsonObject toJson() const;
};
