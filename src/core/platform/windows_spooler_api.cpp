/*
 * Lists printers and sends RAW documents through the Win32 spooler calls. Printing hands a thin
 * adapter to rawspool::Job, which decides the order of the calls and the clean-up, so the adapter
 * only turns Win32 results into bool. Error codes become text in a separate step, after the job
 * has ended.
 */
#ifdef _WIN32

#include "core/platform/windows_spooler_api.h"

// clang-format off
#include <windows.h>
#include <winspool.h>
// clang-format on

#include <iterator>

namespace windows_spooler {

namespace {

constexpr DWORD kEnumFlags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;  // 6
constexpr DWORD kInfoLevel = 2;

// The Win32 calls behind rawspool::Job.
struct Win32Api {
  using Handle = HANDLE;

  bool openPrinter(const std::wstring& name, Handle* handle) {
    std::wstring buffer = name;  // OpenPrinterW takes a writable string
    *handle = nullptr;
    return OpenPrinterW(buffer.data(), handle, nullptr) != 0;
  }

  // StartDocPrinterW returns a job number, or 0 on failure. The 1 says that info is a DOC_INFO_1W,
  // and both strings must live until the call returns because info only points into them.
  bool startDoc(Handle handle, const std::wstring& documentName) {
    std::wstring name = documentName;
    std::wstring dataType = L"RAW";
    DOC_INFO_1W info{};
    info.pDocName = name.data();
    info.pOutputFile = nullptr;
    info.pDatatype = dataType.data();
    return StartDocPrinterW(handle, 1, reinterpret_cast<LPBYTE>(&info)) != 0;
  }

  bool startPage(Handle handle) { return StartPagePrinter(handle) != 0; }

  // The count is passed on even when the call fails; the job uses it only on success, to detect a
  // short write.
  bool write(Handle handle, const unsigned char* data, std::uint32_t size, std::uint32_t* written) {
    DWORD count = 0;
    // WritePrinter does not change the buffer; its parameter is just not const.
    const BOOL ok = WritePrinter(handle, const_cast<unsigned char*>(data), size, &count);
    *written = count;
    return ok != 0;
  }

  bool endPage(Handle handle) { return EndPagePrinter(handle) != 0; }
  bool endDoc(Handle handle) { return EndDocPrinter(handle) != 0; }
  void close(Handle handle) { ClosePrinter(handle); }
  std::uint32_t lastError() { return GetLastError(); }
};

}  // namespace

std::vector<std::wstring> printerNames() {
  std::vector<std::wstring> names;
  DWORD needed = 0;
  DWORD returned = 0;
  // The first call only tells the size; it fails with ERROR_INSUFFICIENT_BUFFER when there is anything.
  EnumPrintersW(kEnumFlags, nullptr, kInfoLevel, nullptr, 0, &needed, &returned);
  if (needed == 0) return names;

  // Heap memory from operator new is aligned enough for PRINTER_INFO_2W.
  std::vector<unsigned char> buffer(needed);
  returned = 0;
  // The list may have grown since the size was asked, in which case this call fails and the result
  // is empty.
  if (!EnumPrintersW(kEnumFlags, nullptr, kInfoLevel, buffer.data(), needed, &needed, &returned)) {
    return names;
  }
  // The name pointers lead into the same buffer, so each name is copied out before the buffer
  // goes.
  const auto* entries = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  names.reserve(returned);
  for (DWORD i = 0; i < returned; ++i) {
    const wchar_t* name = entries[i].pPrinterName;
    if (name != nullptr && name[0] != L'\0') names.emplace_back(name);
  }
  return names;
}

rawspool::Outcome printRaw(const std::wstring& printerName, const std::wstring& documentName,
                           const std::vector<unsigned char>& bytes) {
  Win32Api api;
  return rawspool::printRaw(api, printerName, documentName, bytes);
}

// Inserts are ignored because no arguments are passed for them. A failed lookup gives length 0 and
// so an empty text; "Access is denied.\r\n" loses its last two characters.
std::wstring errorText(std::uint32_t code) {
  wchar_t buffer[512] = {};
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                      code, 0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
  std::wstring text(buffer, length);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.pop_back();
  }
  return text;
}

}  // namespace windows_spooler

#endif  // _WIN32
