/*
 * Turns event data into the short strings printed on kitchen tickets. Free text from events goes
 * through bounded, which limits both characters and lines so that one long name cannot fill a
 * ticket; quantity and tableNames end in it too. The remaining functions format times or pick a
 * fixed title, and hold no state.
 */
#include "features/receipt/presentation/layouts/ticket_texts.h"

#include <QJsonValue>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "core/utils/formatters.h"
#include "core/utils/json_readers.h"
#include "l10n/app_localizations.h"

namespace TicketTexts {

QString bounded(const QString& text) {
  qsizetype cut = std::min<qsizetype>(text.size(), kMaxTextLength);
  // The sixth break ends the text, so six lines stay: "1\n2\n3\n4\n5\n6\n7" is cut just after the
  // 6.
  int breaks = 0;
  for (qsizetype i = 0; i < cut; ++i) {
    const QChar c = text.at(i);
    if ((c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) &&
        ++breaks == kMaxTextLines) {
      cut = i;
      break;
    }
  }
  if (cut == text.size()) return text;
  // Never inside a letter and its marks, nor inside a surrogate pair.
  const QString near = text.left(cut + 16);  // the whole text may be huge
  // The finder needs some text after the cut to tell whether a mark there belongs to the letter
  // before it.
  QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, near);
  letters.setPosition(cut);
  // toPreviousBoundary gives -1 when there is none, hence the floor of 0.
  if (!letters.isAtBoundary()) cut = std::max<qsizetype>(letters.toPreviousBoundary(), 0);
  while (cut > 0 && text.at(cut - 1).isSpace()) --cut;
  // The "…" comes on top of the limit, so a cut text can reach 301 characters.
  return text.left(cut) + QChar(0x2026);
}

QString quantity(double value) { return bounded(QString::number(value, 'f', 2)); }

QString tableNames(const QList<QJsonObject>& tables, const QString& separator) {
  QStringList names;
  qsizetype length = 0;
  for (const QJsonObject& table : tables) {
    names.append(toStrings(table.value(QLatin1String("name"))));
    length += names.last().size() + separator.size();
    if (length > kMaxTextLength) break;  // the rest would be cut anyway
  }
  return bounded(names.join(separator));
}

QString dateTime(const QDateTime& time) {
  return DateFormatter::format(time, QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString dateTimeOf(const QString& text, const QDateTime& fallback) {
  const std::optional<QDateTime> read = text.isEmpty() ? std::nullopt : toDateTime(QJsonValue(text));
  // Text that parses to an invalid time also falls back.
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
