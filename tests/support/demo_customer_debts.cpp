/*
 * Answers the staff profile request with DemoData's profile and makes sure it carries the debt
 * collection permission, under the same token check as DemoData::serveAuth.
 */
#include "support/demo_customer_debts.h"

#include <QJsonArray>
#include <QJsonObject>

#include "support/demo_data.h"
#include "support/fake_back_office.h"

namespace DemoCustomerDebts {

void serve(FakeBackOffice& server) {
  server.onRequest("GET", "/core/v1/staff/getUserProfile", [](const RecordedRequest& request) {
    if (request.header("Authorization") != "Bearer " + DemoData::staffToken.toUtf8()) {
      return FakeReply::error(401, QStringLiteral("Phiên đăng nhập không hợp lệ"));
    }
    QJsonObject profile = DemoData::staffProfile();
    QJsonArray permissions = profile.value("permission").toArray();
    const QString collect = QStringLiteral("staff.customer.debt.collect_debt");
    // DemoData's profile already lists this permission, so the check keeps it from being sent
    // twice.
    if (!permissions.contains(collect)) permissions.append(collect);
    profile["permission"] = permissions;
    return FakeReply::ok(profile);
  });
}

}  // namespace DemoCustomerDebts
