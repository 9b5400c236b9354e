/*
 * Drives AuthCubit through sign-in, the start-up check and logout against a fake server, and
 * compares the emitted states, the requests sent and the stored preferences. Sign-in stores the
 * token first, then loads the profile with it and then connects realtime, so a failure at each
 * stage leaves a different amount behind. The start-up check joins the same path at the profile
 * request if the stored token is still usable. Each test gets a new fixture, whose recorded states
 * and connections add up over the test.
 */
#include "features/auth/presentation/cubit/auth_cubit.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QSignalSpy>

#include "core/network/api_client.h"
#include "di/service_locator.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/recording_realtime_connector.h"
#include "support/test_prefs.h"

namespace {

const QString kSignIn = QStringLiteral("/core/v1/auth/signIn");
const QString kProfile = QStringLiteral("/core/v1/staff/getUserProfile");

// The members form a chain: the cubit uses the repository, the repository uses the api, and the
// api uses the network manager and the server's address. C++ builds members in the order of
// declaration and destroys them in reverse, so a member must stay below those it points to.
class AuthCubitTest : public ::testing::Test {
 protected:
  AuthCubitTest() : api_(&network_, server_.baseUrl().toString()), repository_(&api_), cubit_(&repository_) {
    // The cubit is handed only the repository; the connector goes through the service locator, and
    // it must be there before a test signs in.
    sl.registerInstance<RealtimeConnector>(&realtime_);
    DemoData::serveAuth(server_);
    // Keeps a copy of the state at each signal, so that tests can check the passing states and not
    // just the last one.
    QObject::connect(&cubit_, &CubitBase::stateChanged, [this] { states_.append(cubit_.state()); });
    // The token's expiry is judged at one moment, the last millisecond of the second it was stored
    // in, so that a case one second from the limit does not depend on when the check runs.
    SharedPrefs::setClock([now = now_] { return now * 1000 + 999; });
  }
  // The destructor body runs before the members are destroyed, so the locator is emptied while
  // realtime_ still exists.
  ~AuthCubitTest() override { sl.reset(); }

  // expiresIn counts seconds from now_, and a negative value gives a token that has already
  // expired. Without a value no expiry is written at all, which leaves any earlier one in place.
  void storeSession(const QString& token, std::optional<qint64> expiresIn) const {
    SharedPrefs::setAccessToken(token);
    if (expiresIn) SharedPrefs::setTokenExpiresAt(now_ + *expiresIn);
  }

  // Read once and used by both storeSession and the fixed clock, so the distance between the two
  // is exact. An expiry 60 s ahead has 59.001 s left on that clock, and one 61 s ahead has 60.001
  // s.
  const qint64 now_ = QDateTime::currentSecsSinceEpoch();

  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient api_;
  AuthRepositoryImpl repository_;
  RecordingRealtimeConnector realtime_;
  AuthCubit cubit_;
  QList<AuthState> states_;
};

}  // namespace

TEST_F(AuthCubitTest, SignInStoresTheSessionLoadsTheProfileAndConnectsOnce) {
  runTask(cubit_.login(DemoData::staffPhone, DemoData::staffPassword, 1));

  // One state for loading, one for the stored token without a profile, and one with both. The size
  // is asserted because the lines below index into the list.
  ASSERT_EQ(states_.size(), 3);
  EXPECT_EQ(states_[0].status, BaseStatus::loading);
  EXPECT_EQ(states_[1].status, BaseStatus::success);
  EXPECT_EQ(states_[1].token, DemoData::staffToken);
  EXPECT_FALSE(states_[1].profile.has_value());
  EXPECT_TRUE(states_[2].isSessionReady());
  EXPECT_EQ(states_[2].profile->name, QStringLiteral("Nguyễn Minh Anh"));

  const RecordedRequest signIn = *server_.lastRequest("POST", kSignIn);
  EXPECT_EQ(
      signIn.json,
      QJsonObject({{"phone", DemoData::staffPhone}, {"password", DemoData::staffPassword}, {"remember", 1}}));
  EXPECT_EQ(server_.lastRequest("GET", kProfile)->header("Authorization"),
            "Bearer " + DemoData::staffToken.toUtf8());
  EXPECT_EQ(SharedPrefs::getAccessToken(), DemoData::staffToken);
  // Taken after the sign-in has finished, so it can be slightly later than the moment the answer
  // was made; the tolerance of 2 s covers that. A missing expiry counts as 0 and fails by a wide
  // margin.
  const qint64 expected = QDateTime::currentSecsSinceEpoch() + 12 * 3600;
  EXPECT_NEAR(SharedPrefs::getTokenExpiresAt().value_or(0), expected, 2);
  ASSERT_EQ(realtime_.connected.size(), 1);
  EXPECT_EQ(realtime_.connected.first(), *states_[2].profile);
}

TEST_F(AuthCubitTest, SendsTheTextsAsTypedAndRememberAsZero) {
  runTask(cubit_.login(QStringLiteral("   "), QStringLiteral(" pw "), 0));
  EXPECT_EQ(server_.lastRequest("POST", kSignIn)->json,
            QJsonObject({{"phone", "   "}, {"password", " pw "}, {"remember", 0}}));
}

TEST_F(AuthCubitTest, RefusedSignInShowsTheServerMessageWithoutTheSessionSignal) {
  // A wrong password is an ordinary failure of the form. The signal is for a session that has
  // ended, and here none had begun.
  QSignalSpy expired(&api_, &ApiClient::sessionExpired);
  runTask(cubit_.login(DemoData::staffPhone, QStringLiteral("wrong"), 0));

  EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Số điện thoại hoặc mật khẩu không đúng"));
  EXPECT_TRUE(cubit_.state().token.isEmpty());
  EXPECT_EQ(expired.count(), 0);
  EXPECT_FALSE(SharedPrefs::getAccessToken().has_value());
  EXPECT_EQ(server_.count("GET", kProfile), 0);
}

TEST_F(AuthCubitTest, MalformedSignInAnswersFailWithTheReadingErrorAndStoreNothing) {
  const QJsonObject answers[] = {
      {{"accessToken", "t"}},                        // no expiry
      {{"accessToken", 5}, {"expiresAt", 100}},      // token not a text
      {{"accessToken", "t"}, {"expiresAt", "soon"}}  // expiry not a number
  };
  for (const QJsonObject& answer : answers) {
    // Takes the place of the answer that the fixture set up for this path.
    server_.on("POST", kSignIn, FakeReply::ok(answer));
    runTask(cubit_.login(QStringLiteral("1"), QStringLiteral("2"), 0));
    EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
    EXPECT_TRUE(cubit_.state().message.startsWith(QStringLiteral("AuthResponseModel: ")))
        << cubit_.state().message.toStdString();
    EXPECT_FALSE(SharedPrefs::getAccessToken().has_value());
    EXPECT_FALSE(SharedPrefs::getTokenExpiresAt().has_value());
  }
  // Here "data" is a list and not a map, so the error is about the reply as a whole and lacks the
  // model's prefix.
  server_.on("POST", kSignIn, FakeReply::ok(QJsonArray{1}));
  runTask(cubit_.login(QStringLiteral("1"), QStringLiteral("2"), 0));
  EXPECT_EQ(cubit_.state().message, QStringLiteral("The reply holds no \"data\" map"));
}

TEST_F(AuthCubitTest, FailedProfileAfterSignInKeepsTheToken) {
  // Only the profile request fails, and by then the token is already stored. A server error says
  // nothing against the token, so it stays, unlike in the test where the server rejects the token
  // itself.
  server_.on("GET", kProfile, FakeReply::error(500, QStringLiteral("Lỗi máy chủ")));
  runTask(cubit_.login(DemoData::staffPhone, DemoData::staffPassword, 0));
  EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Lỗi máy chủ"));
  EXPECT_EQ(cubit_.state().token, DemoData::staffToken);
  EXPECT_EQ(SharedPrefs::getAccessToken(), DemoData::staffToken);
  EXPECT_TRUE(realtime_.connected.isEmpty());
}

TEST_F(AuthCubitTest, StartUpCheckWithoutAUsableTokenEndsSignedOutWithoutRequests) {
  struct Case {
    const char* name;
    std::optional<QString> token;
    std::optional<qint64> expiresIn;
  };
  // The case of 60 s marks the limit: it is refused here, while 61 s is accepted in the next test.
  const Case cases[] = {
      {"nothing stored", std::nullopt, std::nullopt},
      {"empty token", QString(), 3600},
      {"no expiry", QStringLiteral("tok"), std::nullopt},
      {"expires in 60 s", QStringLiteral("tok"), 60},
      {"expired", QStringLiteral("tok"), -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again in each round to show that dropping a session leaves the user's other settings
    // alone.
    SharedPrefs::setBool(SharedPrefs::keyNotificationSoundEnabled, false);
    if (c.token) storeSession(*c.token, c.expiresIn);
    runTask(cubit_.onCheckAuth());
    EXPECT_EQ(cubit_.state(), AuthState{});
    if (c.token && !c.token->isEmpty()) {
      EXPECT_FALSE(SharedPrefs::getAccessToken().has_value());
    }
    EXPECT_FALSE(SharedPrefs::getNotificationSoundEnabled());
    // The rounds share one store. Without this, the expiry of 3600 s from the empty-token case
    // could remain and make the token of the "no expiry" case look valid.
    SharedPrefs::clearAuthData();
  }
  // Checked once after all the rounds, so it covers every case: an unusable token is found out
  // locally.
  EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(AuthCubitTest, StartUpCheckWithAValidTokenLoadsTheProfile) {
  storeSession(DemoData::staffToken, 61);
  runTask(cubit_.onCheckAuth());
  EXPECT_TRUE(cubit_.state().isSessionReady());
  EXPECT_EQ(cubit_.state().token, DemoData::staffToken);
  EXPECT_EQ(realtime_.connected.size(), 1);
  EXPECT_EQ(states_.first().status, BaseStatus::loading);
}

TEST_F(AuthCubitTest, StartUpCheckRejectedByTheServerClearsTheSession) {
  // With 3600 s left the token passes the local check, so it is the server's answer that ends the
  // session. The result is the plain signed-out state and not a failure with a message.
  storeSession(QStringLiteral("stale-token"), 3600);
  runTask(cubit_.onCheckAuth());
  EXPECT_EQ(cubit_.state(), AuthState{});
  EXPECT_FALSE(SharedPrefs::getAccessToken().has_value());
  EXPECT_FALSE(SharedPrefs::getTokenExpiresAt().has_value());
}

TEST_F(AuthCubitTest, LogoutClearsOnlyTheSessionKeysEvenWhenDisconnectFails) {
  runTask(cubit_.login(DemoData::staffPhone, DemoData::staffPassword, 0));
  SharedPrefs::setLocale(QStringLiteral("en"));
  SharedPrefs::setBool(SharedPrefs::keyNotificationSoundEnabled, false);
  SharedPrefs::setString(QStringLiteral("last_selected_restaurant"), QStringLiteral("12"));
  SharedPrefs::setString(QStringLiteral("cashier_printer"), QStringLiteral("XP-80"));
  // Set only after the sign-in. The disconnect is still tried once, and its failure must not stop
  // the clearing that logout owes the user.
  realtime_.failDisconnect = true;

  runTask(cubit_.onLogout());

  EXPECT_EQ(cubit_.state(), AuthState{});
  EXPECT_EQ(realtime_.disconnects, 1);
  EXPECT_FALSE(SharedPrefs::getAccessToken().has_value());
  EXPECT_FALSE(SharedPrefs::getTokenExpiresAt().has_value());
  // The selected restaurant goes with the session, while the language, the sound setting and the
  // printer belong to the station and stay.
  EXPECT_FALSE(SharedPrefs::getString(QStringLiteral("last_selected_restaurant")).has_value());
  EXPECT_EQ(SharedPrefs::getLocale(), QStringLiteral("en"));
  EXPECT_FALSE(SharedPrefs::getNotificationSoundEnabled());
  EXPECT_EQ(SharedPrefs::getString(QStringLiteral("cashier_printer")), QStringLiteral("XP-80"));
}

TEST_F(AuthCubitTest, SigningInAgainAfterLogoutEndsWithTheSessionReady) {
  runTask(cubit_.login(DemoData::staffPhone, DemoData::staffPassword, 0));
  runTask(cubit_.onLogout());
  // Makes the count of 3 below refer to the second sign-in alone. The connector's list is not
  // cleared, so it holds 2 entries, one for each sign-in.
  states_.clear();
  runTask(cubit_.login(DemoData::staffPhone, DemoData::staffPassword, 0));
  ASSERT_EQ(states_.size(), 3);
  EXPECT_TRUE(cubit_.state().isSessionReady());
  EXPECT_EQ(realtime_.connected.size(), 2);
}

TEST_F(AuthCubitTest, RealtimeFailuresNeverReachTheSession) {
  // Must be set before the login, because the connection is made as part of it.
  realtime_.failConnect = true;
  runTask(cubit_.login(DemoData::staffPhone, DemoData::staffPassword, 0));
  EXPECT_TRUE(cubit_.state().isSessionReady());
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
}
