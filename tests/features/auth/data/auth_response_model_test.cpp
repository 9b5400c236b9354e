/*
 * Checks how the expiry in a sign-in answer becomes a 64-bit integer and which values are refused.
 * Two tests hand parsed JSON straight to AuthResponseModel::fromJson. The third sends a huge
 * expiry through a fake server, ApiClient and AuthRepositoryImpl, and expects the model's own
 * error text to come out of login as a failure rather than as an exception.
 */
#include "features/auth/data/models/auth_response_model.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <limits>

#include "core/network/api_client.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

// The sign-in "data" map as the decoder gives it for the expiry written as JSON text.
QJsonObject answerWithExpiry(const char* expiry) {
  // The expiry is pasted in as text so that the JSON parser, not C++, picks its number type.
  // Passed as a double, 9007199254740993 would already be 9007199254740992 before the model saw
  // it.
  const QByteArray text = QByteArray(R"({"accessToken": "t", "expiresAt": )") + expiry + "}";
  return QJsonDocument::fromJson(text).object();
}

}  // namespace

TEST(AuthResponseModelTest, ReadsEveryExpiryThatFitsInSixtyFourBits) {
  // Fractions are cut toward zero, so -5.5 gives -5 and not -6, and both ends of the qint64 range
  // are still accepted.
  const std::pair<const char*, qint64> cases[] = {
      {"1700000000", 1700000000},
      {"1700000000.9", 1700000000},
      {"-5.5", -5},
      {"9007199254740993", 9007199254740993},  // past 2^53: kept exactly, not through a double
      {"9223372036854775807", std::numeric_limits<qint64>::max()},
      {"-9223372036854775808", std::numeric_limits<qint64>::min()},
  };
  for (const auto& [expiry, expected] : cases) {
    EXPECT_EQ(AuthResponseModel::fromJson(answerWithExpiry(expiry)).expiresAt, expected) << expiry;
  }
}

TEST(AuthResponseModelTest, RefusesAnExpiryBeyondSixtyFourBitsOrNotFinite) {
  // JSON text cannot spell infinity or NaN, so the last three objects are built directly instead
  // of through answerWithExpiry.
  const QJsonObject answers[] = {
      answerWithExpiry("1e300"),
      answerWithExpiry("-1e300"),
      answerWithExpiry("9223372036854775808"),   // 2^63
      answerWithExpiry("-9223372036854777856"),  // the next real below -2^63
      {{"accessToken", "t"}, {"expiresAt", std::numeric_limits<double>::infinity()}},
      {{"accessToken", "t"}, {"expiresAt", -std::numeric_limits<double>::infinity()}},
      {{"accessToken", "t"}, {"expiresAt", std::numeric_limits<double>::quiet_NaN()}},
  };
  for (const QJsonObject& answer : answers) {
    // EXPECT_THROW alone would not look at the text, and its prefix shows that the expiry was
    // refused and not the token.
    try {
      AuthResponseModel::fromJson(answer);
      ADD_FAILURE() << "read " << QJsonDocument(answer).toJson().toStdString();
    } catch (const std::runtime_error& error) {
      EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(R"(AuthResponseModel: "expiresAt")"))
          << error.what();
    }
  }
}

TEST(AuthResponseModelTest, SignInWithAHugeExpiryFailsWithTheReadingError) {
  TestPrefs prefs;
  RecordingCrashReporter reports;
  FakeBackOffice server;
  QNetworkAccessManager network;
  ApiClient api(&network, server.baseUrl().toString());
  AuthRepositoryImpl repository(&api);
  // With status 200 and well-formed JSON, the request itself succeeds and only the reading of the
  // expiry can fail.
  server.on(
      QStringLiteral("POST"), AuthRepositoryImpl::signInPath,
      FakeReply::withRaw(200, R"({"data": {"accessToken": "t", "expiresAt": 1e300}})", "application/json"));

  const Result<AuthResponse> result = runTask(repository.login(QStringLiteral("1"), QStringLiteral("2"), 0));
  ASSERT_TRUE(result.isFailure());
  EXPECT_TRUE(result.failure().message().startsWith(R"(AuthResponseModel: "expiresAt")"))
      << result.failure().message().toStdString();
}
