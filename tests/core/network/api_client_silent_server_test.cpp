#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include "core/errors/exceptions.h"
#include "core/network/api_client.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

// A request whose body has gone out waits for the answer no longer than the
// receive limit, however small the body: the reply deadline is only the outer bound.
TEST(ApiClientSilentServerTest, ARequestWithABodyThatGetsNoAnswerEndsAtTheReceiveLimit) {
  TestPrefs prefs;
  RecordingCrashReporter reports;
  FakeBackOffice server;
  // Far later than the receive limit, far sooner than the reply deadline.
  server.on("POST", "/fnb/v1/admin/order/collectMoney",
            FakeReply::ok(QJsonObject{{"paid", true}}).after(8000));
  server.on("GET", "/fnb/v1/admin/order/getOrderList", FakeReply::ok().after(8000));
  QNetworkAccessManager network;
  ApiClient client(&network, server.baseUrl().toString());
  client.setTimeouts(5000, 300);

  const struct {
    const char* name;
    bool post;
    QJsonValue body;
  } cases[] = {
      {"a small JSON body", true, QJsonObject{{"order_id", 52950}, {"payments", QJsonArray{}}}},
      {"no body", false, QJsonValue()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString failure;
    try {
      runTask(c.post ? client.post(QStringLiteral("/fnb/v1/admin/order/collectMoney"), c.body)
                     : client.get(QStringLiteral("/fnb/v1/admin/order/getOrderList")),
              30000);
    } catch (const ServerException& e) {
      failure = e.message();
    }
    EXPECT_EQ(failure, ApiClient::fallbackMessage());
  }
  EXPECT_EQ(server.count("POST", "/fnb/v1/admin/order/collectMoney"), 1);
}

}  // namespace
