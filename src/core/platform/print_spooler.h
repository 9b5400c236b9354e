#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

// Where one RAW document fails, for the log line ("Lỗi OpenPrinter: 1801").
enum class SpoolStep { none, openPrinter, startDoc, startPage, writePrinter, endPage, endDoc };

struct SpoolResult {
  bool ok = false;
  SpoolStep failedStep = SpoolStep::none;
  qint64 errorCode = 0;  // the platform's code (GetLastError, IPP status)
  qint64 bytesWritten = 0;
  QString detail;  // the platform's text, for the log
};

// The operating system's print queue, taking documents as they are (RAW).
class PrintSpooler {
 public:
  virtual ~PrintSpooler() = default;
  virtual QStringList listPrinters() = 0;  // names in the spooler's order; empty on failure; synchronous
  // One RAW document with one page, written with one write. A document taken only in part
  // (fewer bytes written than sent) or whose end is refused is a failure.
  virtual SpoolResult printRaw(const QString& printerName, const QString& documentName,
                               const QByteArray& bytes) = 0;
};

// Windows spooler on Windows, CUPS elsewhere (a spooler that lists nothing when CUPS is absent).
std::unique_ptr<PrintSpooler> createPlatformPrintSpooler();
