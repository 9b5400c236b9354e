/*
 * Sends raw documents through CupsPrintSpooler to a real CUPS scheduler and looks at both ends:
 * the SpoolResult that comes back, and what the scheduler holds afterwards. The good path compares
 * the device file of kimo-receipt with the bytes sent. The failing paths share one parameterised
 * test that takes its queue, waiting time and expected step, code and wording from a Refusal. Jobs
 * left behind would be seen by later tests, so both printing tests end by expecting no active job.
 */
#ifdef KIMO_HAVE_CUPS

#include "core/platform/cups_print_spooler.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <ostream>
#include <utility>
#include <vector>

// These run against the private scheduler that tests/platform/cups_scheduler_test.sh starts; it sets
// CUPS_SERVER to that scheduler and CUPS_TEST_DIR to the folder where each queue's device file lies.
// Its queues:
//   kimo-receipt    passes the bytes through to out/kimo-receipt
//   kimo-paused     stopped (cupsdisable)
//   kimo-held       holds every job (job-hold-until indefinite)
//   kimo-rejecting  refuses new jobs (cupsreject)
//   kimo-broken     its filter fails, which stops the job
namespace {

class CupsScheduler : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("CUPS_TEST_SERVER")) {
      GTEST_SKIP() << "needs the private scheduler: run by tests/platform/cups_scheduler_test.sh";
    }
    dir_ = QDir(qEnvironmentVariable("CUPS_TEST_DIR"));
  }

  // A file that is absent or can't be opened reads as empty, like one nothing was printed to. The
  // refusal test accepts either.
  QByteArray deviceFile(const QString& queue) const {
    QFile file(dir_.filePath(QStringLiteral("out/") + queue));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }

  // Jobs not yet completed, canceled or aborted, on every queue.
  static int activeJobs() {
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users. Held and stopped jobs count as active too. A failed
    // query gives -1, so comparing with 0 fails instead of passing for "no jobs".
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    return count;
  }

  QDir dir_;
};

QByteArray everyByteValue() {
  QByteArray bytes;
  for (int round = 0; round < 4; ++round) {
    for (int value = 0; value < 256; ++value) bytes.append(static_cast<char>(value));
  }
  return bytes;
}

// 15 bytes, 144 zeros and 8 bytes make 167. A path that took them for a C string would stop at the
// first zero.
QByteArray escPosLike() {
  QByteArray bytes = QByteArray::fromHex(
      "1b40"
      "1b6131"
      "1c2e"
      "1d7630004800"
      "0200");
  bytes.append(QByteArray(144, '\0'));
  bytes.append(
      QByteArray::fromHex("0a0a0a0a0a"
                          "1d5630"));
  return bytes;
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
QByteArray randomBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator generator(20240611);
  for (char& byte : bytes) byte = static_cast<char>(generator.bounded(256));
  return bytes;
}

TEST_F(CupsScheduler, ListsTheQueuesInTheSchedulersOrder) {
  CupsPrintSpooler spooler;
  const QStringList expected = {"kimo-broken", "kimo-held", "kimo-paused", "kimo-receipt", "kimo-rejecting"};
  EXPECT_EQ(spooler.listPrinters(), expected);
}

TEST_F(CupsScheduler, PrintsTheBytesUnchanged) {
  CupsPrintSpooler spooler;
  const std::vector<std::pair<const char*, QByteArray>> documents = {
      {"every byte value", everyByteValue()},
      {"an ESC/POS raster document", escPosLike()},
      {"a long receipt", randomBytes(400 * 1024)},
  };
  for (const auto& [what, bytes] : documents) {
    SCOPED_TRACE(what);
    // The file and the job count are read right after this call, so printRaw must not return
    // before the job has ended.
    const SpoolResult result =
        spooler.printRaw(QStringLiteral("kimo-receipt"), QStringLiteral("Print Job"), bytes);
    EXPECT_TRUE(result.ok) << result.detail.toStdString();
    EXPECT_EQ(result.failedStep, SpoolStep::none);
    EXPECT_EQ(result.bytesWritten, bytes.size());
    // Each job replaces the file, so it is read before the next one.
    EXPECT_EQ(deviceFile(QStringLiteral("kimo-receipt")), bytes);
  }
  EXPECT_EQ(activeJobs(), 0);
}

struct Refusal {
  const char* queue;
  int waitMs;
  SpoolStep step;
  // An IPP status when the queue is turned down before the job runs, an IPP job state when the job
  // was taken but did not finish.
  qint64 errorCode;
  const char* detailPart;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.queue; }

class CupsSchedulerRefusal : public CupsScheduler, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CupsSchedulerRefusal, IsAFailureAndLeavesNoJob) {
  const Refusal& refusal = GetParam();
  CupsPrintSpooler spooler{std::chrono::milliseconds(refusal.waitMs)};

  const SpoolResult result =
      spooler.printRaw(QString::fromLatin1(refusal.queue), QStringLiteral("Print Job"), escPosLike());

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.failedStep, refusal.step);
  EXPECT_EQ(result.errorCode, refusal.errorCode);
  EXPECT_TRUE(result.detail.contains(QLatin1String(refusal.detailPart))) << result.detail.toStdString();
  // The held and stopped jobs would still count here, so printRaw has to remove them before it
  // reports the failure.
  EXPECT_EQ(activeJobs(), 0);
  EXPECT_TRUE(deviceFile(QString::fromLatin1(refusal.queue)).isEmpty());
}

// Only the held queue depends on the wait: its job never ends, so 300 ms keeps the test short.
// Test names may not contain a hyphen, so the generator skips the five characters of "kimo-":
// "kimo-held" becomes "held".
INSTANTIATE_TEST_SUITE_P(
    Queues, CupsSchedulerRefusal,
    ::testing::Values(
        Refusal{"kimo-nowhere", 10000, SpoolStep::openPrinter, IPP_STATUS_ERROR_NOT_FOUND, "does not exist"},
        Refusal{"kimo-paused", 10000, SpoolStep::openPrinter, IPP_STATUS_ERROR_NOT_POSSIBLE, "paused"},
        Refusal{"kimo-rejecting", 10000, SpoolStep::startDoc, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
                "not accepting"},
        Refusal{"kimo-held", 300, SpoolStep::endDoc, IPP_JSTATE_HELD, "still held"},
        Refusal{"kimo-broken", 10000, SpoolStep::endDoc, IPP_JSTATE_STOPPED, "stopped"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.queue + 5); });

}  // namespace

#endif  // KIMO_HAVE_CUPS
