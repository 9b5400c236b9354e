#pragma once

// The Windows print spooler in plain C++ (no Qt): wide strings and byte vectors in, no handles out.

#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/raw_spool_job.h"

namespace windows_spooler {

// Names of the local and connected printers (EnumPrintersW, level 2), in the spooler's order.
// Empty when there are none or the spooler fails.
std::vector<std::wstring> printerNames();

// One RAW document of one page, written with one WritePrinter call.
rawspool::Outcome printRaw(const std::wstring& printerName, const std::wstring& documentName,
                           const std::vector<unsigned char>& bytes);

// The system's text for a GetLastError code, without the trailing line break; empty when unknown.
std::wstring errorText(std::uint32_t code);

}  // namespace windows_spooler
