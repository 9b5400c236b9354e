/*
 * Sets two ways of reading JSON side by side. A profile is read leniently: what is missing or of
 * the wrong type is defaulted, converted or dropped. A sign-in answer is read strictly and throws
 * when either of its fields is missing.
 */
#include "features/auth/data/models/profile_model.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include "features/auth/data/models/auth_response_model.h"

TEST(ProfileModelTest, ReadsLeniently) {
  const ProfileModel bare = ProfileModel::fromJson({{"name", "Lan"}});
  EXPECT_EQ(bare.name, QStringLiteral("Lan"));
  EXPECT_TRUE(bare.roleList.isEmpty());
  EXPECT_TRUE(bare.restaurantList.isEmpty());
  EXPECT_TRUE(bare.permission.isEmpty());

  // Single values are converted both ways: name 7 becomes "7" and id "12" becomes 12. List entries
  // of the wrong type ("admin", 5 and 1) are dropped while the others keep their order, and the
  // restaurant without an id gets 0.
  const ProfileModel full = ProfileModel::fromJson(
      {{"name", 7},
       {"roleList", QJsonArray{QJsonObject{{"id", 3}, {"title", "Thu ngân"}}, "admin"}},
       {"restaurantList",
        QJsonArray{QJsonObject{{"id", "12"}, {"name", "Kimo 1"}}, 5, QJsonObject{{"name", "X"}}}},
       {"permission", QJsonArray{"staff.customer.debt.view", 1, "staff.order.view"}}});
  EXPECT_EQ(full.name, QStringLiteral("7"));
  EXPECT_EQ(full.roleList, QList<RoleDto>{RoleDto{QStringLiteral("Thu ngân")}});
  EXPECT_EQ(full.restaurantList,
            (QList<RestaurantDto>{{12, QStringLiteral("Kimo 1")}, {0, QStringLiteral("X")}}));
  EXPECT_EQ(full.permission, (QList<QString>{"staff.customer.debt.view", "staff.order.view"}));
  EXPECT_TRUE(full.hasPermission(Permissions::customerDebtView));
}

TEST(AuthResponseModelTest, ReadsStrictlyAndTruncatesAFractionalExpiry) {
  const AuthResponseModel answer =
      AuthResponseModel::fromJson({{"accessToken", "t"}, {"expiresAt", 1700000000.9}});
  EXPECT_EQ(answer.accessToken, QStringLiteral("t"));
  EXPECT_EQ(answer.expiresAt, 1700000000);
  // Writing the model back gives the cut value, so the .9 does not survive a round trip.
  EXPECT_EQ(answer.toJson(), QJsonObject({{"accessToken", "t"}, {"expiresAt", 1700000000}}));
  EXPECT_THROW(AuthResponseModel::fromJson({{"accessToken", "t"}}), std::runtime_error);
  EXPECT_THROW(AuthResponseModel::fromJson({{"expiresAt", 1}}), std::runtime_error);
}
