#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "core/utils/formatters.h"

class QLineEdit;

// A text and its caret, before or after an edit.
using TextEditValue = CurrencyTextInputFormatter::Value;

// Rewrites the value of a user edit, given the value before it.
using TextInputFormatter =
    std::function<TextEditValue(const TextEditValue& oldValue, const TextEditValue& newValue)>;

// Runs formatters on every user edit of a line edit, then emits edited() with
// the final text. Changes made by code are not formatted and not reported.
// Owned by the line edit.
class LineEditFormatting : public QObject {
  Q_OBJECT

 public:
  explicit LineEditFormatting(QLineEdit* edit);

  void addFormatter(TextInputFormatter formatter);

 Q_SIGNALS:
  void edited(const QString& text);

 private:
  QLineEdit* edit_;
  std::vector<TextInputFormatter> formatters_;
  QString before_;   // text before the change being handled
  QString current_;  // text after the last change
};
