#pragma once

#include <QJsonValue>
#include <QString>

// An exported file as a reply carries it: the Base64 text, checked.
struct ExportFileReply {
  QString base64;
  QString problem;  // why the reply holds no file; empty when it holds one

  bool ok() const { return problem.isEmpty(); }

  static inline const QString emptyMessage = QStringLiteral("Máy chủ không gửi tệp xuất báo cáo.");
  static inline const QString notTextMessage = QStringLiteral("Tệp xuất báo cáo không đúng định dạng.");
  static inline const QString notBase64Message = QStringLiteral("Tệp xuất báo cáo bị hỏng, không đọc được.");
};

// The value must be Base64 text of at least one byte: absent, null or empty
// text is no file, and so is any other kind of value or text that is not Base64.
ExportFileReply readExportFile(const QJsonValue& value);
