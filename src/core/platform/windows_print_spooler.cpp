/*
 * Adapts the Qt-facing spooler interface to the plain C++ spooler layer: strings and bytes are
 * converted on the way in, and the outcome is copied back field by field with a readable detail
 * added on failure.
 */
#ifdef _WIN32

#include "core/platform/windows_print_spooler.h"

#include "core/platform/windows_spooler_api.h"

namespace {

// No default branch, so a compiler can warn when a step is added; the last return covers values
// outside the enum.
SpoolStep toSpoolStep(rawspool::Step step) {
  switch (step) {
    case rawspool::Step::none: return SpoolStep::none;
    case rawspool::Step::openPrinter: return SpoolStep::openPrinter;
    case rawspool::Step::startDoc: return SpoolStep::startDoc;
    case rawspool::Step::startPage: return SpoolStep::startPage;
    case rawspool::Step::writePrinter: return SpoolStep::writePrinter;
    case rawspool::Step::endPage: return SpoolStep::endPage;
    case rawspool::Step::endDoc: return SpoolStep::endDoc;
  }
  return SpoolStep::none;
}

}  // namespace

QStringList WindowsPrintSpooler::listPrinters() {
  QStringList names;
  for (const std::wstring& name : windows_spooler::printerNames())
    names.append(QString::fromStdWString(name));
  return names;
}

SpoolResult WindowsPrintSpooler::printRaw(const QString& printerName, const QString& documentName,
                                          const QByteArray& bytes) {
  const std::vector<unsigned char> data(bytes.cbegin(), bytes.cend());
  const rawspool::Outcome outcome =
      windows_spooler::printRaw(printerName.toStdWString(), documentName.toStdWString(), data);
  SpoolResult result;
  result.ok = outcome.ok;
  result.failedStep = toSpoolStep(outcome.failedStep);
  result.errorCode = outcome.errorCode;
  result.bytesWritten = outcome.bytesWritten;
  // A failure with code 0 at writePrinter is a short write, which has no system text. With 100 of
  // 250 bytes taken, the detail reads "The spooler took 100 of 250 bytes".
  if (!outcome.ok) {
    if (outcome.errorCode != 0) {
      result.detail = QString::fromStdWString(windows_spooler::errorText(outcome.errorCode));
    } else if (outcome.failedStep == rawspool::Step::writePrinter) {
      result.detail =
          QStringLiteral("The spooler took %1 of %2 bytes").arg(outcome.bytesWritten).arg(data.size());
    }
  }
  return result;
}

#endif  // _WIN32
