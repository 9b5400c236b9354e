#include "core/services/demo_printing.h"

#include <QPointer>

#include "core/config/environment.h"
#include "core/logs/talker_service.h"
#include "core/providers/printer_provider.h"
#include "core/services/printer_service.h"

namespace DemoPrinting {

QString standInPrinter() { return Environment::demoPrinter(); }

StandInSpooler::StandInSpooler(std::unique_ptr<PrintSpooler> platform, QString standIn)
    : platform_(std::move(platform)), standIn_(std::move(standIn)) {}

QStringList StandInSpooler::listPrinters() {
  const QStringList names = platform_ ? platform_->listPrinters() : QStringList();
  return names.isEmpty() ? QStringList{standIn_} : names;
}

SpoolResult StandInSpooler::printRaw(const QString& printerName, const QString& documentName,
                                     const QByteArray& bytes) {
  if (printerName == standIn_ || !platform_) {
    SpoolResult taken;
    taken.ok = printerName == standIn_;
    taken.bytesWritten = taken.ok ? bytes.size() : 0;
    if (!taken.ok) taken.failedStep = SpoolStep::openPrinter;
    return taken;
  }
  return platform_->printRaw(printerName, documentName, bytes);
}

QCoro::Task<void> choosePrinters(PrinterProvider* provider, PrinterService* printers) {
  // The provider can be destroyed during a co_await, so the guard is tested after each one before
  // it is used again.
  QPointer<PrinterProvider> guard(provider);
  QStringList names;
  if (printers) names = co_await printers->listLocalPrinters();
  if (!guard || names.isEmpty()) co_return;
  for (PrinterType role : printerTypes()) {
    const std::optional<QString> chosen = co_await guard->getPrinter(role);
    if (!guard) co_return;
    if (chosen && !chosen->isEmpty()) continue;
    co_await guard->setPrinter(role, names.first());
    if (!guard) co_return;
    TalkerService::info(QStringLiteral("Demo: ") + printerTypeName(role) + QStringLiteral(" prints on ") +
                        names.first());
  }
}

// The name counts only at the first call; later calls get the same service whatever they pass.
PrinterService* printerService(const QString& standIn) {
  // Never destroyed, like the printer service of real builds.
  static auto* printers =
      new WindowsPrinterService(std::make_shared<StandInSpooler>(createPlatformPrintSpooler(), standIn));
  return printers;
}

}  // namespace DemoPrinting
