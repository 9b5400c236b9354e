#pragma once

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <memory>

#include "core/services/print_layout.h"

class PrintSpooler;

// Prints a layout on a named printer and lists the printers the system knows.
class PrinterService {
 public:
  virtual ~PrinterService() = default;
  virtual QStringList getLocalPrinters() = 0;
  // The same names, asked without holding the UI thread while the spooler
  // answers.
  virtual QCoro::Task<QStringList> listLocalPrinters();
  // True when the whole document was taken by the spooler; false on every
  // failure, after a log line naming the step. Never throws.
  virtual QCoro::Task<bool> printReceipt(QString printerName, std::shared_ptr<const PrintLayout> layout) = 0;
};

// Renders the layout, filters it to 1 bit, wraps it in ESC/POS raster bands
// with a full cut and sends it as one RAW document "Print Job". Every print
// also leaves a PNG copy of the 1-bit image it printed in the temporary folder;
// only the newest kDebugCopiesKept copies are kept.
class WindowsPrinterService : public PrinterService {
 public:
  static constexpr int kDebugCopiesKept = 300;

  // nowMs gives milliseconds since the epoch, for the debug copy's name; the
  // system clock by default.
  explicit WindowsPrinterService(std::shared_ptr<PrintSpooler> spooler, std::function<qint64()> nowMs = {});

  QStringList getLocalPrinters() override;
  // Asked on the spooler's own thread, in turn with the print jobs.
  QCoro::Task<QStringList> listLocalPrinters() override;
  QCoro::Task<bool> printReceipt(QString printerName, std::shared_ptr<const PrintLayout> layout) override;

  // "debug_print_<ms>.png" in the temporary folder.
  static QString debugImagePath(qint64 ms);

 private:
  std::shared_ptr<PrintSpooler> spooler_;
  std::function<qint64()> nowMs_;
  // Spooler calls and debug copies, one at a time, off the UI thread (a queue
  // may wait for its job's outcome).
  std::shared_ptr<QThreadPool> spoolThread_;
};

class PrinterServiceFactory {
 public:
  // The process's one WindowsPrinterService, on the platform's spooler; made
  // at the first call.
  static PrinterService* create();
};
