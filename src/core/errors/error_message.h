#pragma once

#include <QString>
#include <exception>

// The user-facing text of a caught error: a ServerException gives its message,
// anything else its text without "Exception: ".
QString errorMessage(const std::exception& error);
QString errorMessage(std::exception_ptr error);
QString errorMessage(const QString& errorText);
