#include "features/restaurant/presentation/widgets/restaurant_dropdown.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonArray>

#include "di/service_locator.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "support/async_test.h"
#include "support/recording_realtime_connector.h"
#include "support/test_prefs.h"

namespace {

// Signs in at once with the given restaurants; the profile can be held back.
class InstantAuthRepository : public AuthRepository {
 public:
  QCoro::Task<Result<AuthResponse>> login(QString, QString, int) override {
    co_return AuthResponse{QStringLiteral("tok"), 4102444800};
  }
  QCoro::Task<Result<Profile>> getProfile() override {
    if (withholdProfile) co_return ServerFailure(QStringLiteral("later"));
    co_return profile;
  }
  Profile profile;
  bool withholdProfile = false;
};

class RestaurantDropdownTest : public ::testing::Test {
 protected:
  RestaurantDropdownTest() : cubit_(&repository_), picker_(AppScope{&cubit_, nullptr}) {
    sl.registerInstance<RealtimeConnector>(&realtime_);
    repository_.profile.name = QStringLiteral("Lan");
    repository_.profile.restaurantList = {{12, QStringLiteral("Kimo Phở - Nguyễn Huệ")},
                                          {27, QStringLiteral("Kimo Phở - Thảo Điền")}};
    picker_.setOnChanged([this](const RestaurantDto& picked) { changes_.append(picked); });
  }
  ~RestaurantDropdownTest() override { sl.reset(); }
  void signIn() { runTask(cubit_.login(QStringLiteral("1"), QStringLiteral("2"), 0)); }

  TestPrefs prefs_;
  RecordingRealtimeConnector realtime_;
  InstantAuthRepository repository_;
  AuthCubit cubit_;
  RestaurantDropdown picker_;
  QList<RestaurantDto> changes_;
};

}  // namespace

TEST_F(RestaurantDropdownTest, TakesNoSpaceUntilTheProfileIsThere) {
  EXPECT_TRUE(picker_.isHidden());
  repository_.withholdProfile = true;
  signIn();
  EXPECT_FALSE(cubit_.state().token.isEmpty());
  EXPECT_TRUE(picker_.isHidden());
  repository_.withholdProfile = false;
  runTask(cubit_.onGetProfile());
  EXPECT_FALSE(picker_.isHidden());
  EXPECT_EQ(picker_.comboBox()->count(), 2);
}

TEST_F(RestaurantDropdownTest, ShowsTheSelectedOrTheFirstRestaurant) {
  signIn();
  EXPECT_EQ(picker_.comboBox()->currentText(), QStringLiteral("Kimo Phở - Nguyễn Huệ"));
  picker_.setSelectedId(27);
  EXPECT_EQ(picker_.comboBox()->currentText(), QStringLiteral("Kimo Phở - Thảo Điền"));
  picker_.setSelectedId(99);
  EXPECT_EQ(picker_.comboBox()->currentText(), QStringLiteral("Kimo Phở - Nguyễn Huệ"));
  EXPECT_TRUE(changes_.isEmpty());
}

TEST_F(RestaurantDropdownTest, PickingCallsTheChangeAction) {
  signIn();
  Q_EMIT picker_.comboBox()->activated(1);
  ASSERT_EQ(changes_.size(), 1);
  EXPECT_EQ(changes_.first(), (RestaurantDto{27, QStringLiteral("Kimo Phở - Thảo Điền")}));
}

TEST_F(RestaurantDropdownTest, OneRestaurantGivesOneChoiceAndNoneADisabledBox) {
  repository_.profile.restaurantList = {{5, QStringLiteral("Kimo Bún")}};
  signIn();
  EXPECT_EQ(picker_.comboBox()->count(), 1);
  EXPECT_EQ(picker_.comboBox()->currentText(), QStringLiteral("Kimo Bún"));

  repository_.profile.restaurantList.clear();
  runTask(cubit_.onGetProfile());
  EXPECT_EQ(picker_.comboBox()->count(), 0);
  EXPECT_FALSE(picker_.comboBox()->isEnabled());
  EXPECT_EQ(picker_.comboBox()->placeholderText(), RestaurantDropdown::noRestaurantText);
}
