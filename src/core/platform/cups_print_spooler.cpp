/*
 * Sends raw bytes to a CUPS queue as one job and waits for the scheduler to say how it ended.
 * printRaw() checks the queue, creates the job, streams the document and then polls the job state;
 * a failure carries the step reached, a code and a text. The calls share the default CUPS
 * connection and its last error, so that error has to be read before the next request replaces it.
 * Everything blocks the calling thread, including the sleeps between polls.
 */
#ifdef KIMO_HAVE_CUPS

#include "core/platform/cups_print_spooler.h"

#include <cups/cups.h>

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct IppDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;

// Describes the latest CUPS request only, so callers fetch it before they cancel or finish
// anything.
QString lastErrorText() { return QString::fromUtf8(cupsLastErrorString()); }

// The code is an IPP status when a request failed and an IPP job state when the job itself ended
// badly or took too long.
SpoolResult failure(SpoolStep step, qint64 code, QString detail, qint64 bytesWritten = 0) {
  SpoolResult result;
  result.failedStep = step;
  result.errorCode = code;
  result.detail = std::move(detail);
  result.bytesWritten = bytesWritten;
  return result;
}

// The scheduler resolves "localhost" to itself, whichever host the connection goes to.
QByteArray printerUri(const QByteArray& name) {
  // The buffer is local, so the text is copied into the returned array. The coding flag escapes
  // characters in the queue name that a URI cannot hold.
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", name.constData());
  return QByteArray(uri);
}

// A request answered with a success status, or null (cupsLastError tells why).
IppPtr ask(ipp_op_t operation, const QByteArray& uri, int jobId,
           std::initializer_list<const char*> attributes) {
  // ippNewRequest() puts the charset and language first, as IPP demands; the target follows in the
  // same operation group.
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
  // 0 stands for a question about the printer itself, which has no job id.
  if (jobId > 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  const std::vector<const char*> names(attributes);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(names.size()), nullptr, names.data());
  IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));  // frees the request
  // Success statuses lie below this redirection status, so a reply with a mere warning, such as
  // ignored attributes, still counts.
  if (!response || cupsLastError() >= IPP_STATUS_REDIRECTION_OTHER_SITE) return nullptr;
  return response;
}

// The fallback also applies when the attribute has another type. A missing printer state therefore
// reads as idle and does not refuse the job, and a missing job state reads as pending and keeps
// the polling going.
int integerOf(ipp_t* ipp, const char* name, ipp_tag_t tag, int fallback) {
  ipp_attribute_t* attribute = ippFindAttribute(ipp, name, tag);
  return attribute ? ippGetInteger(attribute, 0) : fallback;
}

// The zero tag matches any type. Several values are joined: media-empty and door-open give
// "media-empty,door-open".
QString textOf(ipp_t* ipp, const char* name) {
  ipp_attribute_t* attribute = ippFindAttribute(ipp, name, IPP_TAG_ZERO);
  if (!attribute) return {};
  QStringList values;
  for (int i = 0; i < ippGetCount(attribute); ++i) {
    values.append(QString::fromUtf8(ippGetString(attribute, i, nullptr)));
  }
  return values.join(QLatin1Char(','));
}

QString jobStateName(int state) {
  switch (state) {
    case IPP_JSTATE_PENDING: return QStringLiteral("pending");
    case IPP_JSTATE_HELD: return QStringLiteral("held");
    case IPP_JSTATE_PROCESSING: return QStringLiteral("processing");
    case IPP_JSTATE_STOPPED: return QStringLiteral("stopped");
    case IPP_JSTATE_CANCELED: return QStringLiteral("canceled");
    case IPP_JSTATE_ABORTED: return QStringLiteral("aborted");
    case IPP_JSTATE_COMPLETED: return QStringLiteral("completed");
    default: return QString::number(state);
  }
}

// The queue must exist and not be stopped: a paused queue would keep the job and say nothing.
std::optional<SpoolResult> checkPrinter(const QByteArray& uri) {
  IppPtr printer = ask(IPP_OP_GET_PRINTER_ATTRIBUTES, uri, 0,
                       {"printer-state", "printer-state-reasons", "printer-state-message"});
  // No reply covers both an unknown queue and a scheduler that cannot be reached; the status tells
  // them apart.
  if (!printer) return failure(SpoolStep::openPrinter, cupsLastError(), lastErrorText());
  if (integerOf(printer.get(), "printer-state", IPP_TAG_ENUM, IPP_PSTATE_IDLE) == IPP_PSTATE_STOPPED) {
    QString detail =
        QStringLiteral("Printer is stopped (%1)").arg(textOf(printer.get(), "printer-state-reasons"));
    const QString message = textOf(printer.get(), "printer-state-message");
    if (!message.isEmpty()) detail += QStringLiteral(": ") + message;
    // The query itself succeeded, so the last CUPS error would not describe this refusal and a
    // fitting status is given instead.
    return failure(SpoolStep::openPrinter, IPP_STATUS_ERROR_NOT_POSSIBLE, detail);
  }
  return std::nullopt;
}

// The final 0 cancels without purging the job. The outcome is ignored, since the caller already
// has a failure to report, but the request replaces the last CUPS error.
void cancelJob(const QByteArray& name, int jobId) {
  cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), jobId, 0);
}

}  // namespace

CupsPrintSpooler::CupsPrintSpooler(std::chrono::milliseconds completionWait)
    : completionWait_(completionWait) {}

QStringList CupsPrintSpooler::listPrinters() {
  cups_dest_t* dests = nullptr;
  // CUPS allocates the array; the names are copied out before it is freed below.
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  QStringList names;
  for (int i = 0; i < count; ++i) {
    // Instances (NAME/instance) are option sets of the same queue.
    if (dests[i].instance == nullptr && dests[i].name != nullptr && dests[i].name[0] != '\0') {
      names.append(QString::fromUtf8(dests[i].name));
    }
  }
  cupsFreeDests(count, dests);
  return names;
}

SpoolResult CupsPrintSpooler::printRaw(const QString& printerName, const QString& documentName,
                                       const QByteArray& bytes) {
  // These byte arrays own the text behind the constData() pointers, so they have to live until the
  // last CUPS call.
  const QByteArray name = printerName.toUtf8();
  const QByteArray title = documentName.toUtf8();
  const QByteArray uri = printerUri(name);
  if (std::optional<SpoolResult> refused = checkPrinter(uri)) return *refused;

  const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), 0, nullptr);
  if (jobId <= 0) return failure(SpoolStep::startDoc, cupsLastError(), lastErrorText());

  // The raw format asks for the bytes to go out unfiltered. The final 1 marks the only document as
  // the last one, so the scheduler need not wait for more.
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), jobId, title.constData(), CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    // Built before the cancel, which would overwrite the error it records.
    SpoolResult result = failure(SpoolStep::startPage, cupsLastError(), lastErrorText());
    cancelJob(name, jobId);
    return result;
  }

  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size())) !=
      HTTP_STATUS_CONTINUE) {
    SpoolResult result = failure(SpoolStep::writePrinter, cupsLastError(), lastErrorText());
    cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());  // ends the request
    cancelJob(name, jobId);
    return result;
  }
  // Counts what the scheduler took, not what reached paper; the failures after this point report
  // it too.
  const qint64 written = bytes.size();

  const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
  if (finished >= IPP_STATUS_REDIRECTION_OTHER_SITE) {
    SpoolResult result = failure(SpoolStep::endDoc, finished, lastErrorText(), written);
    cancelJob(name, jobId);
    return result;
  }

  // Wait for the scheduler's verdict, polling more slowly as time goes on.
  QElapsedTimer timer;
  timer.start();
  // Doubles up to a cap: 10, 20, 40, 80, 160, then 200 ms each time. A short job is noticed
  // quickly and a long one causes few requests.
  unsigned long pauseMs = 10;
  int state = IPP_JSTATE_PENDING;
  QString reasons;
  for (;;) {
    IppPtr job = ask(IPP_OP_GET_JOB_ATTRIBUTES, uri, jobId, {"job-state", "job-state-reasons"});
    if (!job) return failure(SpoolStep::endDoc, cupsLastError(), lastErrorText(), written);
    state = integerOf(job.get(), "job-state", IPP_TAG_ENUM, IPP_JSTATE_PENDING);
    reasons = textOf(job.get(), "job-state-reasons");
    // Tested before the range check below, because completed has the highest state number.
    if (state == IPP_JSTATE_COMPLETED) {
      SpoolResult result;
      result.ok = true;
      result.bytesWritten = written;
      return result;
    }
    // IPP numbers the states in order: stopped 6, canceled 7, aborted 8. Pending, held and
    // processing are lower and go on waiting.
    if (state >= IPP_JSTATE_STOPPED) {
      // A stopped job (a filter failed, the queue was stopped under it) waits for an administrator;
      // it is taken back rather than left to come out later.
      if (state == IPP_JSTATE_STOPPED) cancelJob(name, jobId);
      return failure(SpoolStep::endDoc, state,
                     QStringLiteral("Job %1 %2 (%3)").arg(jobId).arg(jobStateName(state), reasons), written);
    }
    // Checked after the query, so even a wait of zero looks at the job once. The sleep is not
    // shortened to the time left, so the total can run over by up to one pause.
    if (timer.elapsed() >= completionWait_.count()) break;
    QThread::msleep(pauseMs);
    pauseMs = std::min<unsigned long>(pauseMs * 2, 200);
  }

  // A job that never started is taken back, so that it does not come out later unasked. One that is
  // already printing is left to finish.
  const bool started = state == IPP_JSTATE_PROCESSING;
  if (!started) cancelJob(name, jobId);
  // The reasons and the suffix go in with one arg() call, so a percent sign in the reasons is not
  // taken for a placeholder. A job never started might read "Job 12 still pending after 5000 ms
  // (none), canceled".
  return failure(SpoolStep::endDoc, state,
                 QStringLiteral("Job %1 still %2 after %3 ms (%4)%5")
                     .arg(jobId)
                     .arg(jobStateName(state))
                     .arg(completionWait_.count())
                     .arg(reasons, started ? QString() : QStringLiteral(", canceled")),
                 written);
}

#endif  // KIMO_HAVE_CUPS
