/*
 * Checks crash reporting at three levels: the header filter that runs before sending, the parsing
 * of the DSN, and a whole report posted over HTTP. The filter and the parser are called directly
 * and their results inspected. For the full path a local server stands in for Sentry, takes apart
 * what the client posts, and the test then reads the stored envelope. Client and server share the
 * test's event loop, so nothing arrives until the test waits.
 */
#include <gtest/gtest.h>

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/services/sentry_client.h"
#include "core/services/sentry_service.h"
#include "support/async_test.h"

namespace {

// Compares names with exact case and returns the first match, so "authorization" and
// "Authorization" count as two different headers in the checks below.
QString headerValue(const CrashRequest& request, const QString& name) {
  for (const auto& [key, value] : request.headers) {
    if (key == name) return value;
  }
  // A marker that no expected value equals, so a missing header can't pass for a filtered one.
  return "<absent>";
}

struct ReceivedEnvelope {
  QString path;
  QByteArray auth;
  QList<QJsonObject> lines;
};

}  // namespace

TEST(SentryService, BeforeSendFiltersAuthorizationAndCookie) {
  CrashEvent plain;
  plain.message = "no request";
  EXPECT_FALSE(SentryService::beforeSend(plain).request.has_value());

  CrashEvent event;
  event.request = CrashRequest{"https://x/y", "GET", {{"authorization", "Bearer t"}, {"Accept", "json"}}};
  const CrashEvent filtered = SentryService::beforeSend(event);
  // The event came in with only the lower-case name, yet all three spellings read as filtered:
  // existing matches are masked in place, and the standard names are added when absent.
  EXPECT_EQ(headerValue(*filtered.request, "authorization"), "[Filtered]");
  EXPECT_EQ(headerValue(*filtered.request, "Authorization"), "[Filtered]");
  EXPECT_EQ(headerValue(*filtered.request, "Cookie"), "[Filtered]");
  EXPECT_EQ(headerValue(*filtered.request, "Accept"), "json");

  CrashEvent both;
  both.request = CrashRequest{"u", "POST", {{"Authorization", "a"}, {"COOKIE", "c"}, {"Cookie", "d"}}};
  const auto headers = SentryService::beforeSend(both).request->headers;
  // Both standard names are already there, so nothing is added: three headers go in, three come
  // out, and "COOKIE" is matched whatever its case.
  EXPECT_EQ(headers.size(), 3);
  for (const auto& [name, value] : headers) EXPECT_EQ(value, "[Filtered]") << name.toStdString();
}

TEST(SentryDsn, ParsesEndpointAndRejectsMalformed) {
  const auto dsn = SentryDsn::parse("https://0123456789abcdef0123456789abcdef@o1.ingest.sentry.io/4501");
  ASSERT_TRUE(dsn);
  EXPECT_EQ(dsn->publicKey, "0123456789abcdef0123456789abcdef");
  // The project number moves from the end of the DSN path into the API path: /4501 becomes
  // /api/4501/envelope/, and the key is left out of the address.
  EXPECT_EQ(dsn->envelopeUrl.toString(), "https://o1.ingest.sentry.io/api/4501/envelope/");
  EXPECT_FALSE(SentryDsn::parse(""));
  EXPECT_FALSE(SentryDsn::parse("https://o1.ingest.sentry.io/4501"));
  EXPECT_FALSE(SentryDsn::parse("https://key@host/notanumber"));
}

TEST(SentryClient, SendsEnvelopeToLocalServer) {
  QHttpServer server;
  QList<ReceivedEnvelope> received;
  // No routes are registered, so every request lands here, whatever its path. The lambda writes to
  // the test's locals by reference.
  server.setMissingHandler([&](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    ReceivedEnvelope envelope;
    envelope.path = request.url().path();
    envelope.auth = request.value("X-Sentry-Auth");
    // An envelope is JSON objects separated by newlines. Blank pieces, such as the one after a
    // final newline, are skipped so that they don't shift the line count.
    for (const QByteArray& line : request.body().split('\n')) {
      if (!line.trimmed().isEmpty()) envelope.lines.append(QJsonDocument::fromJson(line).object());
    }
    received.append(envelope);
    responder.write(QJsonDocument(QJsonObject{{"id", "1"}}), QHttpServerResponder::StatusCode::Ok);
  });
  // Without a port number the system picks a free one; 0 means that listening failed.
  const quint16 port = server.listen(QHostAddress::LocalHost);
  ASSERT_NE(port, 0);

  SentryOptions options;
  options.dsn = QString("http://0123456789abcdef0123456789abcdef@127.0.0.1:%1/42").arg(port);
  options.release = "1.4.0+27";
  SentryClient client(options, &SentryService::beforeSend);
  ASSERT_TRUE(client.isEnabled());

  CrashEvent event;
  event.message = "METHOD: GET";
  event.hint = QJsonObject{{"bloc", "OrderListCubit"}};
  event.request = CrashRequest{"https://api/x", "GET", {{"authorization", "Bearer secret"}}};
  client.capture(event);
  // Must stop the test on failure, because first() below needs a non-empty list.
  ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));

  const ReceivedEnvelope& envelope = received.first();
  EXPECT_EQ(envelope.path, "/api/42/envelope/");
  EXPECT_TRUE(envelope.auth.contains("sentry_key=0123456789abcdef0123456789abcdef"));
  EXPECT_TRUE(envelope.auth.contains("sentry_version=7"));
  // Envelope header, item header, then the event itself; the indexes 1 and 2 below rely on that
  // order.
  ASSERT_EQ(envelope.lines.size(), 3);
  EXPECT_EQ(envelope.lines[1].value("type").toString(), "event");
  const QJsonObject payload = envelope.lines[2];
  // The options above never set an environment, so this is the default.
  EXPECT_EQ(payload.value("environment").toString(), "prod");
  EXPECT_EQ(payload.value("release").toString(), "1.4.0+27");
  EXPECT_EQ(payload.value("message").toObject().value("formatted").toString(), "METHOD: GET");
  EXPECT_EQ(payload.value("extra").toObject().value("bloc").toString(), "OrderListCubit");
  const QJsonObject headers = payload.value("request").toObject().value("headers").toObject();
  EXPECT_EQ(headers.value("authorization").toString(), "[Filtered]");
  EXPECT_EQ(headers.value("Authorization").toString(), "[Filtered]");
  EXPECT_EQ(headers.value("Cookie").toString(), "[Filtered]");
  EXPECT_FALSE(envelope.lines[2].value("request").toObject().value("headers").toObject().contains("secret"));
}

TEST(SentryClient, EmptyDsnSendsNothing) {
  SentryClient client(SentryOptions{}, &SentryService::beforeSend);
  EXPECT_FALSE(client.isEnabled());
  client.capture(CrashEvent{});  // must not crash
}
