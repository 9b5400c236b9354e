#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <functional>
#include <map>

#include "core/platform/print_spooler.h"

// A spooler in memory: lists the printers it is given, records every document
// sent to it, and fails at the steps it is told to.
class RecordingPrintSpooler : public PrintSpooler {
 public:
  struct Document {
    QString printer;
    QString name;
    QByteArray bytes;
    SpoolResult result;
  };

  // The error code of an unknown printer name, as the Windows spooler gives it.
  static constexpr qint64 kInvalidPrinterName = 1801;

  QStringList listPrinters() override {
    ++listCalls;
    callThreads.append(QThread::currentThread());
    return printers;
  }

  SpoolResult printRaw(const QString& printerName, const QString& documentName,
                       const QByteArray& bytes) override {
    callThreads.append(QThread::currentThread());
    SpoolResult result;
    auto fail = [&](SpoolStep step, qint64 code, const QString& detail) {
      result.failedStep = step;
      result.errorCode = code;
      result.detail = detail;
    };
    if (rejectUnknownPrinters && !printers.contains(printerName)) {
      fail(SpoolStep::openPrinter, kInvalidPrinterName, QStringLiteral("The printer name is invalid."));
    } else {
      for (SpoolStep step : {SpoolStep::openPrinter, SpoolStep::startDoc, SpoolStep::startPage,
                             SpoolStep::writePrinter, SpoolStep::endPage, SpoolStep::endDoc}) {
        if (step == SpoolStep::endPage) {
          result.bytesWritten = writeLimit >= 0 ? std::min<qint64>(writeLimit, bytes.size()) : bytes.size();
          if (result.bytesWritten < bytes.size()) {
            fail(SpoolStep::writePrinter, 0, QStringLiteral("Only part of the document was taken."));
            break;
          }
        }
        const auto failure = failures.find(step);
        if (failure != failures.end()) {
          if (step <= SpoolStep::writePrinter) result.bytesWritten = 0;
          fail(step, failure->second, QStringLiteral("Scripted failure"));
          break;
        }
      }
      result.ok = result.failedStep == SpoolStep::none;
    }
    documents.append({printerName, documentName, bytes, result});
    if (onDocument) onDocument(documents.last());
    return result;
  }

  // The documents the spooler took whole.
  QList<Document> printed() const {
    QList<Document> taken;
    for (const Document& document : documents) {
      if (document.result.ok) taken.append(document);
    }
    return taken;
  }

  // Makes every later document fail at that step with that code, until cleared.
  void failAt(SpoolStep step, qint64 errorCode) { failures[step] = errorCode; }
  void clearFailures() { failures.clear(); }

  QStringList printers;
  // A name not in `printers` fails at OpenPrinter with 1801, as on Windows.
  bool rejectUnknownPrinters = true;
  // When not negative, at most this many bytes are taken by the write.
  qint64 writeLimit = -1;
  std::map<SpoolStep, qint64> failures;
  // Every document sent, taken or not, in order.
  QList<Document> documents;
  int listCalls = 0;
  // The thread of every call, listings and documents alike, in order.
  QList<QThread*> callThreads;
  std::function<void(const Document&)> onDocument;
};
