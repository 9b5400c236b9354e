/*
 * Exercises the restaurant picker with a real auth cubit on top of a repository that answers at
 * once from memory. Signing in or fetching the profile again changes the cubit's state, and the
 * picker follows it: hidden without a profile, filled or disabled according to the restaurant
 * list. Selecting by id from code only changes what is shown, while a user's pick is reported
 * through the change callback. The tests run each cubit task with runTask() before they look at
 * the picker.
 */
#include "features/restaurant/presentation/widgets/restaurant_dropdown.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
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
    // The flag is read on each call, so a test can let the login succeed without a profile and
    // release the profile later.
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
  // The locator holds a pointer to realtime_, so it is cleared here, before the members are
  // destroyed.
  ~RestaurantDropdownTest() override { sl.reset(); }
  void signIn() { runTask(cubit_.login(QStringLiteral("1"), QStringLiteral("2"), 0)); }

  TestPrefs prefs_;
  RecordingRealtimeConnector realtime_;
  // The order of these members matters: the cubit takes a pointer to the repository and the picker
  // one to the cubit, so each must be built before its user and destroyed after it.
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
  // The token is there but the profile is not, which shows that the picker waits for the profile
  // and not for the login.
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
  // An id that is not in the list falls back to the first restaurant, and none of these selections
  // may count as a change.
  picker_.setSelectedId(99);
  EXPECT_EQ(picker_.comboBox()->currentText(), QStringLiteral("Kimo Phở - Nguyễn Huệ"));
  EXPECT_TRUE(changes_.isEmpty());
}

TEST_F(RestaurantDropdownTest, PickingCallsTheChangeAction) {
  signIn();
  // QComboBox emits activated for a user's choice and not for a selection made in code. Emitting
  // it by hand with index 1 stands for picking the second entry, id 27.
  Q_EMIT picker_.comboBox()->activated(1);
  ASSERT_EQ(changes_.size(), 1);
  EXPECT_EQ(changes_.first(), (RestaurantDto{27, QStringLiteral("Kimo Phở - Thảo Điền")}));
}

TEST_F(RestaurantDropdownTest, OneRestaurantGivesOneChoiceAndNoneADisabledBox) {
  repository_.profile.restaurantList = {{5, QStringLiteral("Kimo Bún")}};
  signIn();
  EXPECT_EQ(picker_.comboBox()->count(), 1);
  EXPECT_EQ(picker_.comboBox()->currentText(), QStringLiteral("Kimo Bún"));

  // The same picker must follow a later profile: its one entry goes away and the box is disabled
  // with a placeholder.
  repository_.profile.restaurantList.clear();
  runTask(cubit_.onGetProfile());
  EXPECT_EQ(picker_.comboBox()->count(), 0);
  EXPECT_FALSE(picker_.comboBox()->isEnabled());
  EXPECT_EQ(picker_.comboBox()->placeholderText(), RestaurantDropdown::noRestaurantText);
}

TEST_F(RestaurantDropdownTest, TheMenuOpensUnderTheBoxWithEveryRestaurantInsideTheWindow) {
  struct MenuCase {
    int restaurants;
    int selected;  // index of the selected restaurant
    QSize window;
  };
  const QList<MenuCase> cases = {
      {2, 1, {760, 560}}, {6, 5, {760, 560}}, {14, 9, {760, 560}}, {14, 13, {760, 300}}};
  for (const MenuCase& c : cases) {
    // Packs both sizes into one number for the trace: 14 restaurants in a window 300 high gives
    // 14300.
    SCOPED_TRACE(c.restaurants * 1000 + c.window.height());
    repository_.profile.restaurantList.clear();
    for (int i = 0; i < c.restaurants; ++i) {
      // Ids start at 100, so the restaurant at index 5 has id 105 and a selected index turns into
      // an id by adding 100.
      repository_.profile.restaurantList.append(
          {100 + i, QStringLiteral("Kimo Phở - Chi nhánh %1").arg(i + 1)});
    }
    signIn();
    QWidget window;
    window.resize(c.window);
    // Built after the sign-in, so it has to fill itself from a profile that is already there. The
    // window is its parent and deletes it at the end of the round.
    auto* picker = new RestaurantDropdown(AppScope{&cubit_, nullptr}, &window);
    picker->setGeometry(c.window.width() - 324, 12, 300, 40);
    picker->setSelectedId(100 + c.selected);
    window.show();

    QComboBox* box = picker->comboBox();
    box->showPopup();
    QWidget* menu = box->view()->window();
    ASSERT_NE(menu, &window);
    const QRect boxArea(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect windowArea(window.mapToGlobal(QPoint(0, 0)), window.size());
    EXPECT_EQ(menu->geometry().left(), boxArea.left());
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row beneath
    // it: a top of 12 and a height of 40 give 51, and the menu starts at 52.
    EXPECT_EQ(menu->geometry().top(), boxArea.bottom() + 1);
    EXPECT_GE(menu->width(), boxArea.width());
    EXPECT_TRUE(windowArea.contains(menu->geometry()))
        << menu->geometry().bottom() << " " << windowArea.bottom();
    EXPECT_LE(menu->height(), 400 + 12);
    // Up to ten restaurants show at once, each whole.
    const QRect viewport = box->view()->viewport()->rect();
    const int whole = std::min(c.restaurants, 10);
    int shown = 0;
    for (int i = 0; i < c.restaurants; ++i) {
      // Only rows that lie fully inside the viewport count, wherever the list is scrolled to.
      if (viewport.contains(box->view()->visualRect(box->model()->index(i, 0)))) ++shown;
    }
    // The window 300 high need not show ten rows; there the menu only has to stay inside the
    // window.
    if (c.window.height() > 500) {
      EXPECT_EQ(shown, whole);
    }
    box->hidePopup();
  }
}
