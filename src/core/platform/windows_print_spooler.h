#pragma once

#ifdef _WIN32

#include "core/platform/print_spooler.h"

// The Windows print spooler (winspool), one RAW document per print.
class WindowsPrintSpooler : public PrintSpooler {
 public:
  QStringList listPrinters() override;
  SpoolResult printRaw(const QString& printerName, const QString& documentName,
                       const QByteArray& bytes) override;
};

#endif  // _WIN32
