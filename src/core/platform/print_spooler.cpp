/*
 * Picks the print spooler at compile time: Windows first, then CUPS if KIMO_HAVE_CUPS is defined,
 * otherwise a local class whose print calls all fail.
 */
#include "core/platform/print_spooler.h"

#if defined(_WIN32)
#include "core/platform/windows_print_spooler.h"
#elif defined(KIMO_HAVE_CUPS)
#include "core/platform/cups_print_spooler.h"
#else

namespace {

// Where the build has no print system: nothing to list, nothing printed.
class NoPrintSpooler : public PrintSpooler {
 public:
  QStringList listPrinters() override { return {}; }
  SpoolResult printRaw(const QString&, const QString&, const QByteArray&) override {
    SpoolResult result;
    // Reported as failing at the first step, with ok false, errorCode 0 and no bytes written.
    result.failedStep = SpoolStep::openPrinter;
    result.detail = QStringLiteral("No print system in this build");
    return result;
  }
};

}  // namespace

#endif

std::unique_ptr<PrintSpooler> createPlatformPrintSpooler() {
#if defined(_WIN32)
  return std::make_unique<WindowsPrintSpooler>();
#elif defined(KIMO_HAVE_CUPS)
  return std::make_unique<CupsPrintSpooler>();
#else
  return std::make_unique<NoPrintSpooler>();
#endif
}
