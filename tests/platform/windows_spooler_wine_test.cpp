// The Windows spooler layer (windows_spooler_api.cpp, built for Windows) under Wine's spooler, which
// hands the documents to the private CUPS scheduler of tests/platform/windows_spooler_wine_test.sh.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "core/services/printer_service.h"
#include "features/receipt/presentation/layouts/material_receipt_widget.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/escpos_decoder.h"
#include "support/recording_print_spooler.h"

namespace {

constexpr int kWait = 60000;  // Wine's first start on a busy machine

QString env(const char* name) { return qEnvironmentVariable(name); }

// What the probe printed, or why it did not run.
struct ProbeRun {
  bool ran = false;
  std::string output;
  std::string error;
};

ProbeRun probe(const QStringList& arguments) {
  QProcess process;
  process.start(env("WINE_TEST_LOADER"), QStringList{env("WINE_TEST_PROBE")} + arguments);
  ProbeRun run;
  run.ran = process.waitForFinished(kWait) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0;
  run.output = process.readAllStandardOutput().toStdString();
  run.error = process.readAllStandardError().toStdString();
  return run;
}

// The path of a file of this machine as the Windows program names it (Wine's drive Z: is /).
QString windowsPath(const QString& path) {
  return QStringLiteral("Z:") + QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString outputPath(const QString& queue) {
  return QDir(env("CUPS_TEST_DIR")).filePath(QStringLiteral("out/") + queue);
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A kitchen ticket as the printer service encodes it for the printer.
QByteArray kitchenTicket() {
  MaterialReceiptOrderInfo order;
  order.id = 52801;
  order.code = QStringLiteral("DH2503090042");
  order.type = 3;
  order.slot = 4;
  order.table = {QJsonObject{{"name", "Bàn A1"}}};
  order.userName = QStringLiteral("Nguyễn Thị Hồng Nhung");
  QList<MaterialReceiptProduct> lines;
  for (const auto& [name, note] : {std::pair{"Phở bò tái lăn", "Ít bánh, nhiều hành"},
                                   std::pair{"Bún chả Hà Nội", ""}, std::pair{"Chả giò rế tôm cua", ""}}) {
    MaterialReceiptProduct line;
    line.productId = lines.size() + 1;
    line.productName = QString::fromUtf8(name);
    line.productUnitName = QStringLiteral("Bát");
    line.responsibleDepartment = QStringLiteral("1");
    line.quantity = 1;
    line.note = QString::fromUtf8(note);
    lines.append(line);
  }
  const QString printer = QStringLiteral("XP-80C");
  auto spooler = std::make_shared<RecordingPrintSpooler>();
  spooler->printers = {printer};
  const qint64 ms = 7'900'000'000'000 + QCoreApplication::applicationPid();
  WindowsPrinterService service(spooler, [ms] { return ms; });
  const bool ok = runTask(service.printReceipt(
      printer, std::make_shared<MaterialReceiptWidget>(order, lines, QStringLiteral("kitchenMain"),
                                                       AppLocalizations::of(QStringLiteral("vi")), 288,
                                                       QDateTime(QDate(2025, 3, 9), QTime(18, 5)))));
  QFile::remove(WindowsPrinterService::debugImagePath(ms));
  return ok && !spooler->documents.isEmpty() ? spooler->documents.first().bytes : QByteArray();
}

class WindowsSpoolerUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (env("WINE_TEST_LOADER").isEmpty() || env("WINE_TEST_PROBE").isEmpty() ||
        env("CUPS_TEST_DIR").isEmpty()) {
      GTEST_SKIP() << "needs Wine and the private scheduler of tests/platform/windows_spooler_wine_test.sh";
    }
  }

  // Prints the bytes through the probe and gives its report: "ok=... step=... error=... written=...\n"
  // and "text=...\n".
  std::string print(const QString& printer, const QByteArray& bytes) {
    QFile file(dir_.filePath(QStringLiteral("document.bin")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return "cannot write";
    file.close();
    const ProbeRun run = probe({QStringLiteral("print"), printer, windowsPath(file.fileName()),
                                QStringLiteral("Phiếu bếp DH2503090042")});
    return run.ran ? run.output : "did not run: " + run.error;
  }

  QTemporaryDir dir_;
};

TEST_F(WindowsSpoolerUnderWine, ListsTheSchedulersQueuesInTheSpoolersOrder) {
  const ProbeRun run = probe({QStringLiteral("list")});
  ASSERT_TRUE(run.ran) << run.error;
  EXPECT_EQ(run.output, "kimo-bar\nkimo-receipt\nkimo-rejecting\n");
}

TEST_F(WindowsSpoolerUnderWine, ARawTicketReachesTheQueueByteForByte) {
  const QByteArray ticket = kitchenTicket();
  ASSERT_GT(ticket.size(), 4000);
  ASSERT_TRUE(decodeEscPos(ticket, 576).ok);
  EXPECT_EQ(print(QStringLiteral("kimo-receipt"), ticket),
            "ok=1 step=none error=0 written=" + std::to_string(ticket.size()) + "\ntext=\n");
  // The scheduler runs the job after the spooler has handed it over.
  EXPECT_TRUE(waitUntil([&] { return readFile(outputPath("kimo-receipt")).size() >= ticket.size(); }, kWait));
  EXPECT_EQ(readFile(outputPath("kimo-receipt")), ticket);
}

TEST_F(WindowsSpoolerUnderWine, AFailureNamesTheStepWineReportsItAtWithItsCodeAndText) {
  const QByteArray bytes = QByteArray("\x1b@ticket\n", 9).repeated(100);
  const struct {
    const char* printer;
    const char* report;
  } cases[] = {
      // No such printer: OpenPrinterW refuses the name.
      {"kimo-missing", "ok=0 step=openPrinter error=1801 written=0\ntext=Invalid printer name.\n"},
      // A queue that rejects jobs: Wine spools the document and submits it at EndDocPrinter.
      {"kimo-rejecting", "ok=0 step=endDoc error=6 written=900\ntext=Invalid handle.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printer);
    EXPECT_EQ(print(QString::fromUtf8(c.printer), bytes), c.report);
  }
  EXPECT_TRUE(readFile(outputPath("kimo-rejecting")).isEmpty());
}

}  // namespace
