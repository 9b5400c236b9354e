/*
 * Turns an error into display text; the exception_ptr overload rethrows to reach the exception
 * overload, which picks the text by type.
 */
#include "core/errors/error_message.h"

#include "core/errors/exceptions.h"

QString errorMessage(const QString& errorText) {
  QString text = errorText;
  text.remove(QStringLiteral("Exception: "));
  return text.trimmed();
}

QString errorMessage(const std::exception& error) {
  // Tested before its base class MessageException, because this message is returned untouched,
  // without stripping or trimming.
  if (auto server = dynamic_cast<const ServerException*>(&error)) return server->message();
  if (auto own = dynamic_cast<const MessageException*>(&error)) return errorMessage(own->message());
  return errorMessage(QString::fromUtf8(error.what()));
}

QString errorMessage(std::exception_ptr error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return errorMessage(e);
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}
