#include "core/platform/raw_spool_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A spooler that records every call and refuses the one it is told to, as winspool would:
// the call returns false and GetLastError gives its code.
struct RecordingApi {
  using Handle = int;

  // Must match a name given to step. The close call doesn't go through step, so it can't be
  // refused.
  std::string refuse;            // the call that fails ("startPage"), or empty
  std::uint32_t writeLimit = 0;  // when not 0, WritePrinter takes only this many bytes
  bool throwOnWrite = false;
  std::vector<std::string> calls;
  std::wstring openedName;
  std::wstring documentName;
  std::vector<unsigned char> written;
  std::uint32_t error = 0;

  // The call is recorded before it is decided, so refused calls are listed too. A success resets
  // the error to 0: when startPage fails with 6, the endDoc that follows clears it, so printRaw
  // must read lastError before it undoes anything.
  bool step(const std::string& name, std::uint32_t code) {
    calls.push_back(name);
    if (name != refuse) {
      error = 0;
      return true;
    }
    error = code;
    return false;
  }
  // The handle is set even when opening is refused. Whether to close must therefore depend on the
  // returned value, not on the handle.
  bool openPrinter(const std::wstring& name, Handle* handle) {
    openedName = name;
    *handle = 7;
    return step("open", 1801);
  }
  bool startDoc(Handle handle, const std::wstring& name) {
    EXPECT_EQ(handle, 7);
    documentName = name;
    return step("startDoc", 5);
  }
  bool startPage(Handle) { return step("startPage", 6); }
  bool write(Handle, const unsigned char* data, std::uint32_t size, std::uint32_t* count) {
    // Records itself, because the exception leaves before step is reached.
    if (throwOnWrite) {
      calls.push_back("write");
      throw std::runtime_error("write");
    }
    // With a limit of 5 and 8 bytes offered, 5 are taken and the call still succeeds. When the
    // write is refused, the count says 8 although the expected result is 0, so the count may only
    // be used after a success.
    const std::uint32_t taken = writeLimit != 0 ? std::min(size, writeLimit) : size;
    written.assign(data, data + taken);
    *count = taken;
    return step("write", 1167);
  }
  // Undoing a step must not hide the error of the step that failed.
  bool endPage(Handle) { return step("endPage", 998); }
  bool endDoc(Handle) { return step("endDoc", 999); }
  void close(Handle) { calls.push_back("close"); }
  std::uint32_t lastError() const { return error; }
};

// Eight bytes, the count a complete write reports. The zero in third place would cut short
// anything that treats the data as text.
const std::vector<unsigned char> kDocument = {0x1B, 0x40, 0x00, 0xFF, 0x0A, 0x1D, 0x56, 0x30};

struct Case {
  const char* title;
  std::string refuse;
  std::uint32_t writeLimit;
  rawspool::Step failedStep;
  std::uint32_t errorCode;
  std::uint32_t bytesWritten;
  std::vector<std::string> calls;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.title; }

class RawSpoolJob : public ::testing::TestWithParam<Case> {};

TEST_P(RawSpoolJob, EndsWhatWasStartedExactlyOnce) {
  const Case& c = GetParam();
  RecordingApi api;
  api.refuse = c.refuse;
  api.writeLimit = c.writeLimit;

  const rawspool::Outcome outcome = rawspool::printRaw(api, L"XP-80C", L"Print Job", kDocument);

  EXPECT_EQ(outcome.ok, c.failedStep == rawspool::Step::none);
  EXPECT_EQ(outcome.failedStep, c.failedStep);
  EXPECT_EQ(outcome.errorCode, c.errorCode);
  EXPECT_EQ(outcome.bytesWritten, c.bytesWritten);
  // Comparing the whole list catches a missing call, a repeated one and a wrong order.
  EXPECT_EQ(api.calls, c.calls);
  EXPECT_EQ(api.openedName, L"XP-80C");
}

const std::vector<std::string> kAllCalls = {"open",    "startDoc", "startPage", "write",
                                            "endPage", "endDoc",   "close"};

// The codes differ from step to step, so a code taken from the wrong call shows up. WriteTookPart
// fails with code 0, because the API itself reported no error. The titles become test names and
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, RawSpoolJob,
    ::testing::Values(
        Case{"Printed", "", 0, rawspool::Step::none, 0, 8, kAllCalls},
        Case{"UnknownPrinter", "open", 0, rawspool::Step::openPrinter, 1801, 0, {"open"}},
        Case{"StartDocRefused", "startDoc", 0, rawspool::Step::startDoc, 5, 0, {"open", "startDoc", "close"}},
        Case{"StartPageRefused",
             "startPage",
             0,
             rawspool::Step::startPage,
             6,
             0,
             {"open", "startDoc", "startPage", "endDoc", "close"}},
        Case{"WriteRefused", "write", 0, rawspool::Step::writePrinter, 1167, 0, kAllCalls},
        Case{"WriteTookPart", "", 5, rawspool::Step::writePrinter, 0, 5, kAllCalls},
        Case{"EndPageRefused", "endPage", 0, rawspool::Step::endPage, 998, 8, kAllCalls},
        Case{"EndDocRefused", "endDoc", 0, rawspool::Step::endDoc, 999, 8, kAllCalls}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.title); });

TEST(RawSpoolJobDocument, SendsTheWholeDocumentUnderItsName) {
  RecordingApi api;
  ASSERT_TRUE(rawspool::printRaw(api, L"Bếp chính", L"Print Job", kDocument).ok);
  EXPECT_EQ(api.openedName, L"Bếp chính");
  EXPECT_EQ(api.documentName, L"Print Job");
  EXPECT_EQ(api.written, kDocument);
}

TEST(RawSpoolJobDocument, AnEscapingErrorStillEndsPageAndDocumentAndClosesThePrinter) {
  RecordingApi api;
  api.throwOnWrite = true;
  // The exception must reach the caller, but only after the page, the document and the printer
  // have been closed.
  EXPECT_THROW(rawspool::printRaw(api, L"XP-80C", L"Print Job", kDocument), std::runtime_error);
  EXPECT_EQ(api.calls, kAllCalls);
}

}  // namespace
