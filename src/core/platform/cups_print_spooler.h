#pragma once

#ifdef KIMO_HAVE_CUPS

#include <chrono>

#include "core/platform/print_spooler.h"

// CUPS raw jobs, on the scheduler of the default connection (CUPS_SERVER, client.conf or the local one).
// A print counts only once the scheduler reports the job completed: a stopped (paused) or unknown queue
// fails before anything is sent, and a job that does not complete within the wait is a failure.
// errorCode is the IPP status of the refused request, or the job-state of a job that did not complete.
class CupsPrintSpooler : public PrintSpooler {
 public:
  explicit CupsPrintSpooler(std::chrono::milliseconds completionWait = std::chrono::seconds(10));

  QStringList listPrinters() override;
  SpoolResult printRaw(const QString& printerName, const QString& documentName,
                       const QByteArray& bytes) override;

 private:
  std::chrono::milliseconds completionWait_;
};

#endif  // KIMO_HAVE_CUPS
