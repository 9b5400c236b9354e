/*
 * Holds the demo staff member's profile and answers signing in and reading that profile. Signing
 * in with the account's phone and password hands out the fixed staffToken, and the profile handler
 * expects that same token back as a bearer header. Both handlers build their answers when asked,
 * so each sign-in gets a fresh expiry time.
 */
#include "support/demo_data.h"

#include <QDateTime>
#include <QJsonArray>

#include "support/fake_back_office.h"

namespace DemoData {

QJsonObject staffProfile() {
  return {
      {"id", 1024},
      {"name", QStringLiteral("Nguyễn Minh Anh")},
      {"phone", staffPhone},
      {"roleList", QJsonArray{QJsonObject{{"id", 3}, {"title", QStringLiteral("Thu ngân")}}}},
      {"restaurantList",
       QJsonArray{QJsonObject{{"id", 12}, {"name", QStringLiteral("Kimo Phở - Nguyễn Huệ")}},
                  QJsonObject{{"id", 27}, {"name", QStringLiteral("Kimo Phở - Thảo Điền")}}}},
      {"permission", QJsonArray{"staff.order.view", "staff.order.update", "staff.customer.debt.view",
                                "staff.report.view", "staff.order.advanced.transfer_order_detail",
                                "staff.customer.debt.collect_debt"}},
  };
}

QJsonObject signInAnswer(qint64 validForSeconds) {
  // The expiry is in whole seconds since the epoch; the default of 12 * 3600 puts it 43200 seconds
  // ahead.
  return {{"accessToken", staffToken},
          {"expiresAt", QDateTime::currentSecsSinceEpoch() + validForSeconds}};
}

void serveAuth(FakeBackOffice& server) {
  server.onRequest("POST", "/core/v1/auth/signIn", [](const RecordedRequest& request) {
    const QJsonObject body = request.json.toObject();
    // A wrong phone and a wrong password get the same message, so the reply does not tell which
    // one failed.
    if (body.value("phone").toString() == staffPhone && body.value("password").toString() == staffPassword) {
      return FakeReply::ok(signInAnswer());
    }
    return FakeReply::error(401, QStringLiteral("Số điện thoại hoặc mật khẩu không đúng"));
  });
  server.onRequest("GET", "/core/v1/staff/getUserProfile", [](const RecordedRequest& request) {
    if (request.header("Authorization") != "Bearer " + staffToken.toUtf8()) {
      return FakeReply::error(401, QStringLiteral("Phiên đăng nhập không hợp lệ"));
    }
    return FakeReply::ok(staffProfile());
  });
}

}  // namespace DemoData
