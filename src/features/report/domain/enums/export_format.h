#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The two file formats of a report export.
enum class ExportFormat { csv, excel };

// The "postfix" query value: 1 for Excel, 2 for CSV.
int exportFormatPostfix(ExportFormat format);
// The saved file's extension, without the dot: "xlsx" or "csv".
QString exportFormatExtension(ExportFormat format);

// The bytes of an exported file sent as Base64 text. Line breaks and spaces
// between the groups are allowed; none when the text is empty, holds anything
// but Base64, or decodes to nothing.
std::optional<QByteArray> decodeExportFile(const QString& base64);
