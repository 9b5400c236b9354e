#pragma once

// The order of the spooler calls for one RAW document, without Qt and without <windows.h>, so that the
// same code drives the Windows spooler and a recording fake in tests.

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace rawspool {

enum class Step { none, openPrinter, startDoc, startPage, writePrinter, endPage, endDoc };

struct Outcome {
  bool ok = false;
  Step failedStep = Step::none;
  std::uint32_t errorCode = 0;  // GetLastError after the failed call
  std::uint32_t bytesWritten = 0;
};

// ERROR_INVALID_PARAMETER, for a document too long for one write.
inline constexpr std::uint32_t kInvalidParameter = 87;

// Api gives, with Api::Handle a copyable handle type:
//   bool openPrinter(const std::wstring& name, Handle* handle);
//   bool startDoc(Handle, const std::wstring& documentName);  // DOC_INFO_1 {name, no file, "RAW"}
//   bool startPage(Handle);
//   bool write(Handle, const unsigned char* data, std::uint32_t size, std::uint32_t* written);
//   bool endPage(Handle);
//   bool endDoc(Handle);
//   void close(Handle);
//   std::uint32_t lastError();
// Every started page and document is ended exactly once and an opened printer closed exactly once, on
// every path, exceptions included.
template <typename Api>
class Job {
 public:
  explicit Job(Api& api) : api_(api) {}
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  ~Job() { unwind(); }

  Outcome run(const std::wstring& printerName, const std::wstring& documentName,
              const std::vector<unsigned char>& bytes) {
    Outcome outcome;
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
      return fail(outcome, Step::writePrinter, kInvalidParameter);
    }
    if (!api_.openPrinter(printerName, &handle_)) return fail(outcome, Step::openPrinter);
    opened_ = true;
    if (!api_.startDoc(handle_, documentName)) return fail(outcome, Step::startDoc);
    docStarted_ = true;
    if (!api_.startPage(handle_)) return fail(outcome, Step::startPage);
    pageStarted_ = true;

    const auto size = static_cast<std::uint32_t>(bytes.size());
    std::uint32_t written = 0;
    const bool wrote = api_.write(handle_, bytes.data(), size, &written);
    outcome.bytesWritten = wrote ? written : 0;
    if (!wrote) return fail(outcome, Step::writePrinter);
    if (written != size) {
      // The spooler took only part of the document: a cut receipt is no receipt.
      outcome.failedStep = Step::writePrinter;
      unwind();
      return outcome;
    }

    pageStarted_ = false;
    if (!api_.endPage(handle_)) return fail(outcome, Step::endPage);
    docStarted_ = false;
    if (!api_.endDoc(handle_)) return fail(outcome, Step::endDoc);
    unwind();
    outcome.ok = true;
    return outcome;
  }

 private:
  Outcome fail(Outcome outcome, Step step, std::uint32_t code) {
    outcome.failedStep = step;
    outcome.errorCode = code;
    unwind();
    return outcome;
  }
  // The error code is read before anything is undone, which would overwrite it.
  Outcome fail(Outcome outcome, Step step) { return fail(std::move(outcome), step, api_.lastError()); }

  // Ends what is still open, innermost first; the results are of no use any more.
  void unwind() noexcept {
    if (pageStarted_) {
      pageStarted_ = false;
      api_.endPage(handle_);
    }
    if (docStarted_) {
      docStarted_ = false;
      api_.endDoc(handle_);
    }
    if (opened_) {
      opened_ = false;
      api_.close(handle_);
    }
  }

  Api& api_;
  typename Api::Handle handle_{};
  bool opened_ = false;
  bool docStarted_ = false;
  bool pageStarted_ = false;
};

template <typename Api>
Outcome printRaw(Api& api, const std::wstring& printerName, const std::wstring& documentName,
                 const std::vector<unsigned char>& bytes) {
  Job<Api> job(api);
  return job.run(printerName, documentName, bytes);
}

}  // namespace rawspool
