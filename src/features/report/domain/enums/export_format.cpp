/*
 * Derives an export's query code and file extension from its format, and turns the Base64 reply
 * back into bytes.
 */
#include "features/report/domain/enums/export_format.h"

int exportFormatPostfix(ExportFormat format) { return format == ExportFormat::excel ? 1 : 2; }

QString exportFormatExtension(ExportFormat format) {
  return format == ExportFormat::excel ? QStringLiteral("xlsx") : QStringLiteral("csv");
}

std::optional<QByteArray> decodeExportFile(const QString& base64) {
  QByteArray text = base64.toLatin1();  // a letter outside Latin-1 becomes '?', which fails below
  // Strict decoding below would reject whitespace, so it goes first: "TWFu\r\n" becomes "TWFu" and
  // decodes to "Man".
  text.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  if (text.isEmpty()) return std::nullopt;
  auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
  return std::move(decoded.decoded);
}
