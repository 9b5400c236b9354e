#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

class AppLocalizations;

// Texts the kitchen tickets share.
namespace TicketTexts {

// What one text of an event may take on a ticket: at most this many
// characters on at most this many lines.
constexpr int kMaxTextLength = 300;
constexpr int kMaxTextLines = 6;

// The text cut to what a ticket carries; a cut text ends in "…".
QString bounded(const QString& text);

// Exactly two decimals: 2 gives "2.00", one and a half "1.50".
QString quantity(double value);
// The "name" of each table (an absent name reads as empty), joined and bounded.
QString tableNames(const QList<QJsonObject>& tables, const QString& separator);
// "dd/MM/yyyy HH:mm" on a 24-hour clock.
QString dateTime(const QDateTime& time);
// A time as the server wrote it, in the tickets' form; `fallback` when the text
// is absent or cannot be read.
QString dateTimeOf(const QString& text, const QDateTime& fallback);
// The service type's name in the tables' language, in capital letters; empty
// for a type outside 0 to 3.
QString serviceTypeLine(qint64 type, const AppLocalizations& tables);
// On-site service and table bookings print the guests and tables instead.
bool isTableService(qint64 type);

// The title a department word selects: "CHẾ BIẾN BẾP CHÍNH", "CHẾ BIẾN BẾP PHỤ",
// "PHIẾU NGUYÊN LIỆU" (combined tickets only) or "PHIẾU CHẾ BIẾN".
QString departmentTitle(const QString& department, bool singleLine);

}  // namespace TicketTexts
