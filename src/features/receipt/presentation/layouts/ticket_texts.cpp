#include "features/receipt/presentation/layouts/ticket_texts.h"

#include <QJsonValue>
#include <QStringList>

#include "core/utils/formatters.h"
#include "core/utils/json_readers.h"
#include "l10n/app_localizations.h"

namespace TicketTexts {

QString quantity(double value) { return QString::number(value, 'f', 2); }

QString tableNames(const QList<QJsonObject>& tables, const QString& separator) {
  QStringList names;
  for (const QJsonObject& table : tables) names.append(toStrings(table.value(QLatin1String("name"))));
  return names.join(separator);
}

QString dateTime(const QDateTime& time) {
  return DateFormatter::format(time, QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString dateTimeOf(const QString& text, const QDateTime& fallback) {
  const std::optional<QDateTime> read = text.isEmpty() ? std::nullopt : toDateTime(QJsonValue(text));
  return dateTime(read && read->isValid() ? *read : fallback);
}

QString serviceTypeLine(qint64 type, const AppLocalizations& tables) {
  return tables.orderTypeName(type).toUpper();
}

bool isTableService(qint64 type) { return type == 3 || type == 2; }

QString departmentTitle(const QString& department, bool singleLine) {
  if (department == QLatin1String("kitchenMain")) return QStringLiteral("CHẾ BIẾN BẾP CHÍNH");
  if (department == QLatin1String("kitchenSub")) return QStringLiteral("CHẾ BIẾN BẾP PHỤ");
  if (department == QLatin1String("ingredient") && !singleLine) return QStringLiteral("PHIẾU NGUYÊN LIỆU");
  return QStringLiteral("PHIẾU CHẾ BIẾN");
}

}  // namespace TicketTexts
