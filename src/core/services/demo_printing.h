#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/platform/print_spooler.h"

class PrinterProvider;
class PrinterService;

// Printing in a build made to try the station against the demo back office
// (the build setting KIMO_DEMO_PRINTER names a stand-in printer; real builds
// leave it empty). Every print, queued or asked for on a screen, goes to the
// machine's first printer when it has one; otherwise to the stand-in, which
// takes every document and prints nothing, so the printer service's PNG copy
// in the temporary folder is the print.
namespace DemoPrinting {

// The stand-in printer's name; empty in real builds.
QString standInPrinter();

// The platform's printers, or the stand-in alone when the platform has none.
class StandInSpooler : public PrintSpooler {
 public:
  StandInSpooler(std::unique_ptr<PrintSpooler> platform, QString standIn);

  QStringList listPrinters() override;
  SpoolResult printRaw(const QString& printerName, const QString& documentName,
                       const QByteArray& bytes) override;

 private:
  std::unique_ptr<PrintSpooler> platform_;
  QString standIn_;
};

// The printer service of a demo build, one for the process: the platform's
// spooler with the stand-in under it. The locator hands it to every print path.
PrinterService* printerService();

// Gives every printer role without a chosen printer the first printer listed.
QCoro::Task<void> choosePrinters(PrinterProvider* provider, PrinterService* printers);

// The one printer service of a demo build: the platform's spooler with the
// stand-in under it. Made at the first call and kept for the process.
PrinterService* printerService(const QString& standIn);

}  // namespace DemoPrinting
