/*
 * Wraps a real printer service, keeps each layout before passing it on, and supplies running
 * numbers for debug images so that the destructor can delete those files.
 */
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <memory>

#include "core/services/printer_service.h"
#include "support/recording_print_spooler.h"

// The real printer service on a recording spooler, with every print's layout
// kept to read its texts.
class LayoutKeepingPrinterService : public PrinterService {
 public:
  // The lambda reads debugBase and prints, which are declared after real, so it may run only once
  // construction is over.
  explicit LayoutKeepingPrinterService(std::shared_ptr<RecordingPrintSpooler> spooler)
      : real(std::move(spooler), [this] { return debugBase + ++prints; }) {}
  ~LayoutKeepingPrinterService() override {
    for (qint64 i = 1; i <= prints; ++i) QFile::remove(WindowsPrinterService::debugImagePath(debugBase + i));
  }

  QStringList getLocalPrinters() override { return real.getLocalPrinters(); }
  QCoro::Task<QStringList> listLocalPrinters() override { return real.listLocalPrinters(); }
  QCoro::Task<bool> printReceipt(QString printerName, std::shared_ptr<const PrintLayout> layout) override {
    layouts.append(layout);
    co_return co_await real.printReceipt(printerName, layout);
  }

  WindowsPrinterService real;
  QList<std::shared_ptr<const PrintLayout>> layouts;
  // Spaces processes 1000 numbers apart: pid 42 counts its images from 7700000042001.
  const qint64 debugBase = 7'700'000'000'000 + QCoreApplication::applicationPid() * 1000;
  qint64 prints = 0;
};
