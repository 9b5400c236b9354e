#pragma once

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <memory>

#include "core/enums/printer_type.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/providers/printer_provider.h"
#include "core/routes/app_scope.h"
#include "core/services/printer_service.h"
#include "di/service_locator.h"
#include "support/async_test.h"
#include "support/recording_print_spooler.h"
#include "support/test_prefs.h"

// What the receipt dialogs print through: the root's printer provider on a
// fresh store, the locator's printer service on a recording spooler that
// knows the printer "XP-80C", and a window with the toast overlay.
struct CashierPrintRig {
  static constexpr qint64 kClock = 4'102'445'000'000;
  static inline const QString kPrinter = QStringLiteral("XP-80C");

  CashierPrintRig() {
    spooler->printers = {kPrinter};
    sl.reset();
    sl.registerInstance<PrinterService>(&service);
    window = std::make_unique<QWidget>();
    window->resize(1400, 1000);
    overlay = std::make_unique<ToastOverlay>(window.get());
    window->show();
  }
  ~CashierPrintRig() {
    overlay.reset();
    window.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sl.reset();
    QFile::remove(WindowsPrinterService::debugImagePath(kClock));
  }

  void chooseCashierPrinter(const QString& name = kPrinter) {
    runTask(printers.setPrinter(PrinterType::cashier, name));
  }

  AppScope scope() {
    AppScope scope;
    scope.printers = &printers;
    return scope;
  }

  // The toasts on screen, newest first, as "kind: title".
  QStringList toasts() const {
    QStringList shown;
    for (ToastWidget* toast : overlay->toasts()) {
      static const char* kinds[] = {"error", "success", "warning", "info"};
      shown.append(QString::fromLatin1(kinds[static_cast<int>(toast->kind())]) + QStringLiteral(": ") +
                   toast->title());
    }
    return shown;
  }

  TestPrefs prefs;
  PrinterProvider printers;
  std::shared_ptr<RecordingPrintSpooler> spooler = std::make_shared<RecordingPrintSpooler>();
  WindowsPrinterService service{spooler, [] { return kClock; }};
  std::unique_ptr<QWidget> window;
  std::unique_ptr<ToastOverlay> overlay;
};
