#include "core/network/api_client.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>

#include "core/errors/exceptions.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

const QString kFallback = QStringLiteral("Không kết nối được máy chủ. Vui lòng thử lại.");

class ApiClientTest : public ::testing::Test {
 protected:
  ApiClientTest() : client_(&network_, server_.baseUrl().toString()) {}

  // The message of the ServerException the call throws; empty when it succeeds.
  QString failureOf(QCoro::Task<ApiResponse> call) {
    try {
      runTask(std::move(call));
    } catch (const ServerException& e) {
      return e.message();
    }
    return {};
  }

  QStringList reportLines(qsizetype index = 0) const {
    return reports_.events.at(index).message.split(QLatin1Char('\n'));
  }

  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
};

}  // namespace

TEST_F(ApiClientTest, SendsTheStoredTokenReadAnewForEachRequest) {
  server_.on("GET", "/me", FakeReply::ok());
  const std::optional<QString> tokens[] = {std::nullopt, QString(), QStringLiteral("tok-1"),
                                           QStringLiteral("tok-2")};
  for (const auto& token : tokens) {
    if (token) SharedPrefs::setAccessToken(*token);
    runTask(client_.get("/me"));
    const RecordedRequest request = *server_.lastRequest("GET", "/me");
    if (token && !token->isEmpty()) {
      EXPECT_EQ(request.header("Authorization"), "Bearer " + token->toUtf8());
    } else {
      EXPECT_FALSE(request.hasHeader("Authorization"));
    }
  }
}

TEST_F(ApiClientTest, ReturnsOnlyTheThreeSuccessStatuses) {
  const QJsonObject body{{"data", QJsonObject{{"id", 7}}}, {"message", "ok"}};
  for (int status : {200, 201, 202}) {
    server_.on("POST", "/orders", FakeReply::withJson(status, body));
    const ApiResponse response = runTask(client_.post("/orders", QJsonObject{{"note", "x"}}));
    EXPECT_EQ(response.statusCode, status);
    EXPECT_EQ(response.data, body);
    EXPECT_EQ(response.header("content-type"), "application/json");
  }
  // A reply without "data" comes back unchanged; a text body as text.
  server_.on("GET", "/plain", FakeReply::withJson(200, QJsonObject{{"items", QJsonArray{1, 2}}}));
  EXPECT_EQ(runTask(client_.get("/plain")).data, QJsonObject({{"items", QJsonArray{1, 2}}}));
  server_.on("GET", "/text", FakeReply::withRaw(200, "pong"));
  EXPECT_EQ(runTask(client_.get("/text")).data, QJsonValue("pong"));
  EXPECT_TRUE(reports_.events.isEmpty());
}

TEST_F(ApiClientTest, FailuresThrowTheServerMessageOrTheFallback) {
  struct Case {
    FakeReply reply;
    QString message;
    bool reported;
  };
  const QList<Case> cases = {
      {FakeReply::error(203, "partial"), "partial", false},
      {FakeReply::empty(204), kFallback, false},
      {FakeReply::error(206, "  "), kFallback, false},
      {FakeReply::error(400, "Số điện thoại không hợp lệ"), "Số điện thoại không hợp lệ", true},
      {FakeReply::error(422, " Sai mật khẩu "), " Sai mật khẩu ", true},
      {FakeReply::error(404, ""), kFallback, true},
      {FakeReply::error(500, "   "), kFallback, true},
      {FakeReply::withJson(502, QJsonObject{{"message", 12}}), kFallback, true},
      {FakeReply::withRaw(503, "<html>busy</html>", "text/html"), kFallback, true},
      {FakeReply::withJson(500, QJsonArray{"message"}), kFallback, true},
  };
  for (const Case& c : cases) {
    reports_.events.clear();
    server_.on("GET", "/x", c.reply);
    EXPECT_EQ(failureOf(client_.get("/x")), c.message) << c.reply.status;
    EXPECT_EQ(reports_.events.size(), c.reported ? 1 : 0) << c.reply.status;
  }
}

TEST_F(ApiClientTest, RefusedConnectionAndReceiveLimitGiveTheFallbackAndANullReport) {
  ApiClient refused(&network_, QStringLiteral("http://127.0.0.1:%1").arg(FakeBackOffice::unusedPort()));
  EXPECT_EQ(failureOf(refused.get("/x")), kFallback);

  server_.on("GET", "/slow", FakeReply::ok().after(2000));
  client_.setTimeouts(2000, 100);
  EXPECT_EQ(failureOf(client_.get("/slow")), kFallback);

  ASSERT_EQ(reports_.events.size(), 2);
  for (qsizetype i = 0; i < 2; ++i) {
    const QStringList lines = reportLines(i);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[4], "STATUS CODE: null");
    EXPECT_EQ(lines[5], "ERROR: null");
  }
}

TEST_F(ApiClientTest, FailureReportHasSixLinesWithSecretsRedacted) {
  SharedPrefs::setAccessToken("tok-secret");
  server_.on("POST", "/core/v1/auth/signIn",
             FakeReply::withJson(
                 422, QJsonObject{{"message", "Sai mật khẩu"}, {"errors", QJsonObject{{"token", "t1"}}}}));
  const QJsonObject body{
      {"phone", "0901"},
      {"password", "hunter2"},
      {"device", QJsonObject{{"access_token", "a"}, {"accessToken", "b"}, {"name", "pos"}}},
      {"list", QJsonArray{QJsonObject{{"verification_token", "v"}}, 3}}};
  EXPECT_EQ(failureOf(client_.post("/core/v1/auth/signIn", body)), "Sai mật khẩu");

  ASSERT_EQ(reports_.events.size(), 1);
  const QStringList lines = reportLines();
  const QStringList expected = {
      "METHOD: POST",
      "URI: " + server_.baseUrl().toString() + "/core/v1/auth/signIn",
      "HEADERS: {Authorization: <redacted>, Content-Type: application/json}",
      "BODY: {device: {accessToken: <redacted>, access_token: <redacted>, name: pos}, "
      "list: [{verification_token: <redacted>}, 3], password: <redacted>, phone: 0901}",
      "STATUS CODE: 422",
      "ERROR: {errors: {token: <redacted>}, message: Sai mật khẩu}",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(reports_.events[0].message.contains("hunter2"));
  EXPECT_FALSE(reports_.events[0].message.contains("tok-secret"));
}

TEST_F(ApiClientTest, ReportHeadersAreRedactedWhateverTheirCase) {
  const QString report = ApiClient::failureReport("get", QUrl("https://api.example/x?a=1"),
                                                  {{"AUTHORIZATION", "Bearer t"},
                                                   {"Cookie", "c"},
                                                   {"set-cookie", "s"},
                                                   {"X-Api-Key", "k"},
                                                   {"Accept", "*/*"}},
                                                  std::nullopt, 404, QJsonValue());
  EXPECT_EQ(report,
            "METHOD: GET\nURI: https://api.example/x?a=1\n"
            "HEADERS: {AUTHORIZATION: <redacted>, Cookie: <redacted>, set-cookie: <redacted>, "
            "X-Api-Key: <redacted>, Accept: */*}\nBODY: null\nSTATUS CODE: 404\nERROR: null");
}

TEST_F(ApiClientTest, SessionExpiredIsRaisedOnceForRequestsInFlightAndNotForProbes) {
  QSignalSpy expired(&client_, &ApiClient::sessionExpired);
  server_.onSequence("GET", "/a", {FakeReply::error(401, "expired").after(50)});
  server_.on("GET", "/b", FakeReply::error(403, "forbidden").after(100));
  server_.on("GET", "/probe", FakeReply::error(401, "expired"));

  auto first = client_.get("/a");
  auto second = client_.get("/b");
  auto third = client_.get("/a");
  EXPECT_EQ(failureOf(std::move(first)), "expired");
  EXPECT_EQ(failureOf(std::move(second)), "forbidden");
  EXPECT_EQ(failureOf(std::move(third)), "expired");
  QCoreApplication::processEvents();
  EXPECT_EQ(expired.count(), 1);

  EXPECT_EQ(failureOf(client_.get("/probe", {}, ApiClient::probeOptions())), "expired");
  QCoreApplication::processEvents();
  EXPECT_EQ(expired.count(), 1);
  EXPECT_EQ(reports_.events.size(), 4);

  // A request made after the signal raises it again (the dialog guards itself).
  EXPECT_EQ(failureOf(client_.get("/b")), "forbidden");
  EXPECT_TRUE(waitUntil([&] { return expired.count() == 2; }));
}

TEST_F(ApiClientTest, QueryValuesArriveIntact) {
  server_.on("GET", "/search", FakeReply::ok());
  const ApiClient::Query query = {{"keyword", "a+b & c=d #e"}, {"name", "Phở bò"}, {"restaurantId", "12"}};
  runTask(client_.get("/search", query));
  const RecordedRequest request = *server_.lastRequest("GET", "/search");
  EXPECT_EQ(request.query, query);
}

TEST_F(ApiClientTest, MultipartFormArrivesAsParts) {
  server_.on("POST", "/upload", FakeReply::ok());
  MultipartBody body;
  body.fields = {{"order_id", "42"}, {"note", "hóa đơn đỏ"}};
  body.files = {{"photo", "invoice.png", "image/png", QByteArray("\x89PNG\r\n\x1a\n\0data", 13)}};
  runTask(client_.post("/upload", body));

  const RecordedRequest request = *server_.lastRequest("POST", "/upload");
  ASSERT_EQ(request.parts.size(), 3);
  EXPECT_EQ(request.part("order_id")->text(), "42");
  EXPECT_EQ(request.part("note")->text(), "hóa đơn đỏ");
  const ReceivedPart* photo = request.part("photo");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->fileName, "invoice.png");
  EXPECT_EQ(photo->contentType, "image/png");
  EXPECT_EQ(photo->data, QByteArray("\x89PNG\r\n\x1a\n\0data", 13));
}
