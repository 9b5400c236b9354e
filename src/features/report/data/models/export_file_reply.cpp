/*
 * Checks an export reply step by step and returns at the first problem found.
 */
#include "features/report/data/models/export_file_reply.h"

#include "features/report/domain/enums/export_format.h"

ExportFileReply readExportFile(const QJsonValue& value) {
  if (value.isUndefined() || value.isNull()) return {{}, ExportFileReply::emptyMessage};
  if (!value.isString()) return {{}, ExportFileReply::notTextMessage};
  const QString text = value.toString();
  if (text.trimmed().isEmpty()) return {{}, ExportFileReply::emptyMessage};
  // Decoding serves as the test here; the text itself is returned, untrimmed.
  if (!decodeExportFile(text)) return {{}, ExportFileReply::notBase64Message};
  return {text, {}};
}
