#pragma once

#include <QJsonObject>
#include <QString>

class FakeBackOffice;

// Believable sample data of the back office, shared by the demo back office
// and end-to-end tests.
namespace DemoData {
// The one staff account.
inline const QString staffPhone = QStringLiteral("0901234567");
inline const QString staffPassword = QStringLiteral("kimo@2024");
inline const QString staffToken = QStringLiteral("demo-staff-token-7f3a9c");

// The signed-in staff member: two restaurants and a few permissions.
QJsonObject staffProfile();
// A sign-in answer whose token expires `validForSeconds` from now.
QJsonObject signInAnswer(qint64 validForSeconds = 12 * 3600);

// Scripts the sign-in and profile paths: the staff account signs in, anything
// else is refused with 401 and the server's message; the profile needs the token.
void serveAuth(FakeBackOffice& server);
}  // namespace DemoData
