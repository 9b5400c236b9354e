// A Windows console program over the station's spooler layer, for the tests that run it under Wine.
//   spooler_probe list                          one printer name a line, in the spooler's order
//   spooler_probe print <printer> <file> <name> prints the file's bytes as one RAW document and says
//                                               ok=<0|1> step=<failed step> error=<code> written=<bytes>
//                                               and, on the next line, text=<the error's text>
// Names and texts are UTF-8 on standard output; the exit code is 0 when the command ran, 2 on misuse.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/platform/windows_spooler_api.h"

namespace {

std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                      nullptr);
  return out;
}

const char* stepName(rawspool::Step step) {
  switch (step) {
    case rawspool::Step::none: return "none";
    case rawspool::Step::openPrinter: return "openPrinter";
    case rawspool::Step::startDoc: return "startDoc";
    case rawspool::Step::startPage: return "startPage";
    case rawspool::Step::writePrinter: return "writePrinter";
    case rawspool::Step::endPage: return "endPage";
    case rawspool::Step::endDoc: return "endDoc";
  }
  return "?";
}

bool readAll(const std::wstring& path, std::vector<unsigned char>* bytes) {
  std::ifstream file(path.c_str(), std::ios::binary);
  if (!file) return false;
  bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // lines end in \n, as on the host that reads them
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"list" && argc == 2) {
    for (const std::wstring& name : windows_spooler::printerNames()) std::printf("%s\n", utf8(name).c_str());
    return 0;
  }
  if (command == L"print" && argc == 5) {
    std::vector<unsigned char> bytes;
    if (!readAll(argv[3], &bytes)) {
      std::fprintf(stderr, "cannot read %s\n", utf8(argv[3]).c_str());
      return 2;
    }
    const rawspool::Outcome outcome = windows_spooler::printRaw(argv[2], argv[4], bytes);
    std::printf("ok=%d step=%s error=%u written=%u\ntext=%s\n", outcome.ok ? 1 : 0,
                stepName(outcome.failedStep), static_cast<unsigned>(outcome.errorCode),
                static_cast<unsigned>(outcome.bytesWritten),
                outcome.errorCode != 0 ? utf8(windows_spooler::errorText(outcome.errorCode)).c_str() : "");
    return 0;
  }
  std::fprintf(stderr, "usage: spooler_probe list | print <printer> <file> <document name>\n");
  return 2;
}
