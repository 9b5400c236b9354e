/*
 * Checks that avatar and table records read loosely typed JSON and survive a round trip.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "core/entities/avatar_entity.h"
#include "core/entities/table_entity.h"

TEST(SharedRecords, AvatarAndTable) {
  EXPECT_EQ(AvatarEntity::fromJson(QJsonValue()), AvatarEntity{});
  const auto avatar = AvatarEntity::fromJson(QJsonDocument::fromJson(R"({"url": 5, "original_url": "o"})").object());
  EXPECT_EQ(avatar.url, "5");
  EXPECT_EQ(avatar.originalUrl, "o");
  EXPECT_EQ(AvatarEntity::fromJson(avatar.toJson()), avatar);

  // The text "7" is read as the number 7, and the fourth field, not sent, becomes 0.
  const auto table = TableEntity::fromJson(QJsonDocument::fromJson(R"({"id": "7", "name": "B1", "type": 1})").object());
  EXPECT_EQ(table, (TableEntity{7, "B1", 1, 0}));
  EXPECT_EQ(TableEntity::fromJson(table.toJson()), table);
}
