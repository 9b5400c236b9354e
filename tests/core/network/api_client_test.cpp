/*
 * Drives the API client against local servers and checks what a caller gets, what goes over the
 * wire and what is sent to the crash reporter. The fake back office answers by method and path and
 * records the requests it got; the raw server controls the pace and size of the bytes for the
 * timeout and size cases. A failed call ends in a ServerException holding either the server's
 * message or the fallback text, and failureOf turns that into a string. Many cases then look at
 * the report, whose fixed line order is method, address, headers, body, status and error.
 */
#include "core/network/api_client.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>

#include "core/errors/exceptions.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/raw_http_server.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

const QString kFallback = QStringLiteral("Không kết nối được máy chủ. Vui lòng thử lại.");

// Members are built in the order they are declared, and the client takes the network manager's
// address and the server's address in the constructor, so it must stay last. It is then also the
// first to be destroyed, before the objects it uses.
class ApiClientTest : public ::testing::Test {
 protected:
  ApiClientTest() : client_(&network_, server_.baseUrl().toString()) {}

  // The message of the ServerException the call throws; empty when it succeeds.
  QString failureOf(QCoro::Task<ApiResponse> call) {
    // Only ServerException is caught. Another exception type escapes and fails the test, which is
    // how the cases also check that callers see a single type. An empty result can mean success or
    // an exception with an empty message.
    try {
      runTask(std::move(call));
    } catch (const ServerException& e) {
      return e.message();
    }
    return {};
  }

  // Splitting on line breaks lets a test pick a line by position: index 4 is the status and index
  // 5 the error.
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
  // The first round stores nothing, the second stores an empty token, and both must go out without
  // the header. The last two rounds change the token under the same client, which would show a
  // cached one.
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
  // The whole body is expected back, with "data" and "message" in place: the client does not
  // unwrap it.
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
  // Success is narrower than the 2xx range: 203, 204 and 206 also throw, but unlike the 4xx and
  // 5xx rows they are not reported. A usable message is passed on exactly, including outer spaces
  // as in " Sai mật khẩu ". Blank text, a number, HTML or a list gives the fallback instead.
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
    // Events pile up in the fixture's reporter, so they are cleared to make the count below belong
    // to this row alone.
    reports_.events.clear();
    server_.on("GET", "/x", c.reply);
    EXPECT_EQ(failureOf(client_.get("/x")), c.message) << c.reply.status;
    EXPECT_EQ(reports_.events.size(), c.reported ? 1 : 0) << c.reply.status;
  }
}

TEST_F(ApiClientTest, RefusedConnectionAndReceiveLimitGiveTheFallbackAndANullReport) {
  // Nothing listens on this port, so the connection is refused and there is no reply at all.
  ApiClient refused(&network_, QStringLiteral("http://127.0.0.1:%1").arg(FakeBackOffice::unusedPort()));
  EXPECT_EQ(failureOf(refused.get("/x")), kFallback);

  server_.on("GET", "/slow", FakeReply::ok().after(2000));
  // The answer is due after 2000 ms but the receive limit is 100 ms, so the client gives up long
  // before it arrives.
  client_.setTimeouts(2000, 100);
  EXPECT_EQ(failureOf(client_.get("/slow")), kFallback);

  ASSERT_EQ(reports_.events.size(), 2);
  // Neither failure has an HTTP status or body, and the report says null for both instead of 0 or
  // an empty text.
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
  // Secrets are placed at the top level, in a nested object and in an object within a list, next
  // to harmless values that must stay readable. The reply carries a token as well, since its body
  // is reported too.
  const QJsonObject body{
      {"phone", "0901"},
      {"password", "hunter2"},
      {"device", QJsonObject{{"access_token", "a"}, {"accessToken", "b"}, {"name", "pos"}}},
      {"list", QJsonArray{QJsonObject{{"verification_token", "v"}}, 3}}};
  EXPECT_EQ(failureOf(client_.post("/core/v1/auth/signIn", body)), "Sai mật khẩu");

  ASSERT_EQ(reports_.events.size(), 1);
  const QStringList lines = reportLines();
  // Keys appear in the sorted order of the JSON object, not in the order sent. That puts
  // accessToken before access_token, because a capital letter sorts before the underscore.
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
  // The report is built directly, without a request. The method is put in capitals, headers keep
  // the order given, and a missing body shows as null.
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

  // All three calls are started before the first is awaited, so they are in flight together when
  // the 401 arrives. Awaiting each in turn would make the later ones new requests, and each could
  // raise the signal again.
  auto first = client_.get("/a");
  auto second = client_.get("/b");
  auto third = client_.get("/a");
  EXPECT_EQ(failureOf(std::move(first)), "expired");
  EXPECT_EQ(failureOf(std::move(second)), "forbidden");
  EXPECT_EQ(failureOf(std::move(third)), "expired");
  // Gives a signal that is still waiting in the event queue the chance to arrive before the count
  // is read. Without it a second, late signal could be missed.
  QCoreApplication::processEvents();
  // Two 401 replies and one 403 give three exceptions but a single signal.
  EXPECT_EQ(expired.count(), 1);

  // Probe options silence only the signal. The exception is still thrown and the failure is still
  // reported, which makes four reports in all.
  EXPECT_EQ(failureOf(client_.get("/probe", {}, ApiClient::probeOptions())), "expired");
  QCoreApplication::processEvents();
  EXPECT_EQ(expired.count(), 1);
  EXPECT_EQ(reports_.events.size(), 4);

  // A request made after the signal raises it again (the dialog guards itself).
  EXPECT_EQ(failureOf(client_.get("/b")), "forbidden");
  // The signal may come after the exception has reached the caller, so the test waits for it
  // instead of reading the count at once.
  EXPECT_TRUE(waitUntil([&] { return expired.count() == 2; }));
}

TEST_F(ApiClientTest, QueryValuesArriveIntact) {
  server_.on("GET", "/search", FakeReply::ok());
  // The first value is full of characters with a meaning in a query: left unescaped, the & would
  // start a new parameter, the # would cut off the rest and the + could be read as a space.
  const ApiClient::Query query = {{"keyword", "a+b & c=d #e"}, {"name", "Phở bò"}, {"restaurantId", "12"}};
  runTask(client_.get("/search", query));
  const RecordedRequest request = *server_.lastRequest("GET", "/search");
  EXPECT_EQ(request.query, query);
}

TEST_F(ApiClientTest, MultipartFormArrivesAsParts) {
  server_.on("POST", "/upload", FakeReply::ok());
  MultipartBody body;
  body.fields = {{"order_id", "42"}, {"note", "hóa đơn đỏ"}};
  // The length 13 is given because the data has a zero byte in the middle; without it the array
  // would end there and "data" would be lost.
  body.files = {{"photo", "invoice.png", "image/png", QByteArray("\x89PNG\r\n\x1a\n\0data", 13)}};
  runTask(client_.post("/upload", body));

  const RecordedRequest request = *server_.lastRequest("POST", "/upload");
  // Two fields and one file make three parts.
  ASSERT_EQ(request.parts.size(), 3);
  EXPECT_EQ(request.part("order_id")->text(), "42");
  EXPECT_EQ(request.part("note")->text(), "hóa đơn đỏ");
  const ReceivedPart* photo = request.part("photo");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->fileName, "invoice.png");
  EXPECT_EQ(photo->contentType, "image/png");
  EXPECT_EQ(photo->data, QByteArray("\x89PNG\r\n\x1a\n\0data", 13));
}

TEST_F(ApiClientTest, RedirectsToAnotherOriginAreRefusedAndNothingReachesIt) {
  SharedPrefs::setAccessToken("tok-secret");
  // A second server that answers every request with success, so a redirect that was followed would
  // show up both as a recorded request and as a call that did not fail.
  FakeBackOffice other;
  other.setDefaultReply(FakeReply::ok());
  const QString otherPort = other.baseUrl().toString() + "/landing";
  // Same port, another host name for the same machine: still another origin.
  const QString otherHost = QStringLiteral("http://localhost:%1/landing").arg(server_.port());
  struct Case {
    int status;
    QByteArray method;
    QString location;
  };
  QList<Case> cases;
  // Five statuses with two methods give ten rows to the other port, and two more rows go to the
  // other host name. 307 and 308 matter most for POST: by the HTTP standard they repeat the method
  // and the body, which here holds a password.
  for (int status : {301, 302, 303, 307, 308}) {
    cases.append({status, "GET", otherPort});
    cases.append({status, "POST", otherPort});
  }
  cases.append({302, "GET", otherHost});
  cases.append({307, "POST", otherHost});

  const QJsonObject signIn{{"phone", "0901"}, {"password", "hunter2"}};
  for (const Case& c : cases) {
    const QString label = QString::number(c.status) + ' ' + QString::fromLatin1(c.method) + ' ' + c.location;
    // Both the requests and the reports are cleared, so the counts of one below hold for each row.
    server_.clearRequests();
    reports_.events.clear();
    FakeReply redirect = FakeReply::empty(c.status);
    redirect.headers = {{"Location", c.location.toUtf8()}};
    server_.on(c.method, "/core/v1/auth/signIn", redirect);
    const QString message = c.method == "GET" ? failureOf(client_.get("/core/v1/auth/signIn"))
                                              : failureOf(client_.post("/core/v1/auth/signIn", signIn));
    EXPECT_EQ(message, kFallback) << label.toStdString();
    // For the rows with the other host name a followed redirect would come back to this same
    // server, so the second server's empty list would prove nothing. The count of exactly one
    // request here is what covers them.
    EXPECT_EQ(server_.requests().size(), 1) << label.toStdString();
    EXPECT_TRUE(other.requests().isEmpty()) << label.toStdString();
    EXPECT_EQ(reports_.events.size(), 1) << label.toStdString();
  }
}

TEST_F(ApiClientTest, RedirectsWithinTheOriginAreFollowed) {
  SharedPrefs::setAccessToken("tok-1");
  FakeReply moved = FakeReply::empty(302);
  // This location is only a path, to be resolved against the request's address, while the one
  // further down is a full address with the same origin. Both must be followed.
  moved.headers = {{"Location", "/new"}};
  server_.on("GET", "/old", moved);
  server_.on("GET", "/new", FakeReply::ok(QJsonObject{{"id", 1}}));
  EXPECT_EQ(runTask(client_.get("/old")).data, QJsonObject({{"data", QJsonObject{{"id", 1}}}}));

  // A POST answered "see other" on the same origin: the result is fetched there.
  FakeReply seeOther = FakeReply::empty(303);
  seeOther.headers = {{"Location", (server_.baseUrl().toString() + "/orders/9").toUtf8()}};
  server_.on("POST", "/orders", seeOther);
  // Only GET is set up for this path, so the result can be fetched only if the POST was turned
  // into a GET.
  server_.on("GET", "/orders/9", FakeReply::ok(QJsonObject{{"id", 9}}));
  EXPECT_EQ(runTask(client_.post("/orders", QJsonObject{{"note", "x"}})).data,
            QJsonObject({{"data", QJsonObject{{"id", 9}}}}));
  // The token goes along to the redirected request, which is acceptable just because the origin is
  // the same.
  EXPECT_EQ(server_.lastRequest("GET", "/orders/9")->header("Authorization"), "Bearer tok-1");
}

TEST_F(ApiClientTest, SlowUploadOutlastsTheReceiveLimitWhileBytesKeepGoingOut) {
  // The first 1 MB goes in over about 1.5 s, against a 400 ms receive limit; the rest
  // of the 8 MB body (more than the kernel buffers hold) then at full speed.
  RawHttpServer::Script script = RawHttpServer::jsonReply(R"({"data":{"saved":true}})");
  // Reading 16 KB each 25 ms takes 64 reads, or about 1.6 s, for the first 1 MB. That is four
  // times the receive limit, so a limit counted from the start of the request would end the upload
  // early.
  script.readChunk = 16 * 1024;
  script.readIntervalMs = 25;
  script.slowBytes = 1024 * 1024;
  RawHttpServer slow(script);
  ApiClient client(&network_, slow.baseUrl().toString());
  client.setTimeouts(2000, 400);

  constexpr qsizetype kPhotoBytes = 8 * 1024 * 1024;
  MultipartBody body;
  body.files = {{"photo", "shelf.jpg", "image/jpeg", QByteArray(kPhotoBytes, 'j')}};
  const ApiResponse response = runTask(client.post("/upload", body));
  EXPECT_EQ(response.data, QJsonObject({{"data", QJsonObject{{"saved", true}}}}));
  ASSERT_EQ(slow.requests().size(), 1);
  // The raw request also holds the headers and the multipart framing, so it must be larger than
  // the photo itself.
  EXPECT_GT(slow.requests().at(0).size(), kPhotoBytes);
  EXPECT_TRUE(reports_.events.isEmpty());
}

TEST_F(ApiClientTest, UploadThatStopsMovingEndsAtTheReplyDeadline) {
  RawHttpServer::Script script = RawHttpServer::jsonReply(R"({"data":null})");
  script.readChunk = 16 * 1024;
  // After one chunk the server waits a minute before reading on. The 16 MB body cannot finish
  // going out, so the call depends on the 1000 ms reply deadline to end.
  script.readIntervalMs = 60 * 1000;
  RawHttpServer stuck(script);
  ApiClient client(&network_, stuck.baseUrl().toString());
  client.setTimeouts(2000, 300);
  client.setReplyLimits(1000, ApiClient::kDefaultMaxReplyBytes);

  MultipartBody body;
  body.files = {{"photo", "shelf.jpg", "image/jpeg", QByteArray(16 * 1024 * 1024, 'j')}};
  EXPECT_EQ(failureOf(client.post("/upload", body)), kFallback);
  // The server lists no request because the body did not arrive in full, which confirms that the
  // call ended during the upload.
  EXPECT_TRUE(stuck.requests().isEmpty());
  ASSERT_EQ(reports_.events.size(), 1);
  EXPECT_EQ(reportLines()[4], "STATUS CODE: null");
}

TEST_F(ApiClientTest, TrickledReplyEndsAtTheReplyDeadline) {
  RawHttpServer::Script script;
  // One byte comes every 20 ms, well inside the 300 ms receive limit, so the silence between bytes
  // does not end the call. At that rate the declared 100000 bytes would take over half an hour;
  // the 1000 ms deadline cuts it off after about 50.
  script.head = RawHttpServer::head(200, {{"Content-Type", "text/plain"}, {"Content-Length", "100000"}});
  script.body = "x";
  script.writeIntervalMs = 20;
  script.endless = true;
  RawHttpServer trickle(script);
  ApiClient client(&network_, trickle.baseUrl().toString());
  client.setTimeouts(2000, 300);
  client.setReplyLimits(1000, ApiClient::kDefaultMaxReplyBytes);

  EXPECT_EQ(failureOf(client.get("/report")), kFallback);
  ASSERT_EQ(reports_.events.size(), 1);
  const QStringList lines = reportLines();
  // The head with status 200 had been sent, yet a reply that was cut short is reported without a
  // status or a body.
  EXPECT_EQ(lines[4], "STATUS CODE: null");
  EXPECT_EQ(lines[5], "ERROR: null");
}

TEST_F(ApiClientTest, RepliesOverTheSizeCapAreCutOff) {
  // The cap lies between the two bodies: 200 KB passes and 1 MB does not.
  constexpr qint64 kCap = 256 * 1024;
  const QByteArray big(1024 * 1024, 'a');
  const QByteArray small(200 * 1024, 'a');
  auto withLength = [](const QByteArray& body) {
    return RawHttpServer::head(
        200, {{"Content-Type", "text/plain"}, {"Content-Length", QByteArray::number(body.size())}});
  };
  struct Case {
    const char* name;
    RawHttpServer::Script script;
    bool succeeds;
  };
  // The length in the head is already over the cap, so this reply can be refused before its body
  // is read.
  RawHttpServer::Script declared{.head = withLength(big), .body = big};
  // Without a length there is nothing to check in advance, and the bytes have to be counted as
  // they come in.
  RawHttpServer::Script undeclared{.head = RawHttpServer::head(200, {{"Content-Type", "text/plain"}}),
                                   .body = big};
  // Starts from a body that is under the cap and keeps sending. At 16 KB each 5 ms the cap is
  // reached after 16 chunks, about 80 ms, far from any time limit.
  RawHttpServer::Script endless{.head = RawHttpServer::head(200, {{"Content-Type", "text/plain"}}),
                                .body = small,
                                .writeChunk = 16 * 1024,
                                .writeIntervalMs = 5,
                                .endless = true};
  RawHttpServer::Script underCap{.head = withLength(small), .body = small};
  const QList<Case> cases = {
      {"declared length over the cap", declared, false},
      {"body over the cap without a length", undeclared, false},
      {"endless body", endless, false},
      {"body under the cap", underCap, true},
  };
  for (const Case& c : cases) {
    reports_.events.clear();
    RawHttpServer server(c.script);
    ApiClient client(&network_, server.baseUrl().toString());
    client.setReplyLimits(ApiClient::kDefaultReplyDeadlineMs, kCap);
    if (c.succeeds) {
      // The body is plain ASCII, so the number of characters in the text equals the number of
      // bytes sent.
      EXPECT_EQ(runTask(client.get("/export")).data.toString().size(), small.size()) << c.name;
      EXPECT_TRUE(reports_.events.isEmpty()) << c.name;
    } else {
      EXPECT_EQ(failureOf(client.get("/export")), kFallback) << c.name;
      EXPECT_EQ(reports_.events.size(), 1) << c.name;
    }
  }
}

TEST_F(ApiClientTest, ReportMasksEverySecretLookingKeyAtAnyDepth) {
  struct Case {
    QString key;
    bool secret;
  };
  // Case and separators do not matter: apiKey, APIKEY, api_key and X-Api-Key are all masked. The
  // plain words show the other side: "key" alone and "api_version" stay readable, so a rule that
  // masks on "key" or "api" by itself would be too broad.
  const QList<Case> cases = {
      {"password", true},     {"newPassword", true}, {"PASSWORD", true},     {"token", true},
      {"refreshToken", true}, {"id_token", true},    {"access_token", true}, {"client_secret", true},
      {"clientSecret", true}, {"X-Api-Key", true},   {"api_key", true},      {"apiKey", true},
      {"APIKEY", true},       {"phone", false},      {"name", false},        {"key", false},
      {"api_version", false}, {"note", false},
  };
  for (const Case& c : cases) {
    const QString shown = c.secret ? QStringLiteral("<redacted>") : QStringLiteral("v");
    // The key is tried at the top and again inside a list and two objects. The name z sorts after
    // every key in the table, so the expected text can put the tested key first in each row.
    const QJsonObject body{{c.key, "v"},
                           {"z", QJsonArray{QJsonObject{{"deep", QJsonObject{{c.key, QJsonArray{"v"}}}}}}}};
    // The deep value is a list. For a secret key the whole list is replaced by the mark, not its
    // entries one by one; otherwise it prints as [v].
    const QString deepShown = c.secret ? shown : QStringLiteral("[v]");
    EXPECT_EQ(ApiClient::redactedBodyText(body),
              "{" + c.key + ": " + shown + ", z: [{deep: {" + c.key + ": " + deepShown + "}}]}")
        << c.key.toStdString();
  }
}
