#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class FakeBackOffice;

// The demo back office's reports, drill-downs and customer debts: the receipts
// of the last three months of both demo restaurants, made up day by day (the
// same every run), up to the demo's start (DemoClock). Debt receipts were
// collected some days after they were written, if that came before the start;
// the debts recorded and collected in the station since (DemoDebts) join them.
namespace DemoReports {

// A sheet of an exported file: a header row, then rows of texts and numbers.
struct Sheet {
  QStringList headers;
  QList<QVariantList> rows;
};

// UTF-8 CSV with a byte-order mark, so that spreadsheet programs read the accents.
QByteArray csvFile(const Sheet& sheet);
// A one-sheet .xlsx workbook (stored zip of the SpreadsheetML parts).
QByteArray xlsxFile(const Sheet& sheet, const QString& sheetName);

// Scripts every report, drill-down and export path under /report/v1/admin and
// the two customer-debt lists under /fnb/v1/admin/order.
void serve(FakeBackOffice& server);

// Forgets the debts recorded and collected while the demo runs.
void resetCollectedDebts();

}  // namespace DemoReports
