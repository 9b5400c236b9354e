/*
 * Converts between money text and qint64, and hooks live grouping onto a QLineEdit: an edit passes
 * through the formatter, after which valueChanged carries the parsed amount.
 */
#include "core/presentation/ui_kit/inputs/currency_line_edit.h"

#include <QLineEdit>

qint64 parseCurrencyText(const QString& text) {
  QString digits;
  for (QChar c : text) {
    if (c.isDigit()) digits += c;
  }
  bool ok = false;
  // Empty text and amounts beyond qint64 both fail here and give 0. Separators are already gone, a
  // decimal point among them, so "12.50" reads as 1250.
  const qint64 value = digits.toLongLong(&ok);
  if (!ok) return 0;
  return text.trimmed().startsWith(QLatin1Char('-')) ? -value : value;
}

TextInputFormatter CurrencyLineEdit::formatter() {
  // Copies of the returned function share this state; a new one is made per call so that fields do
  // not mix.
  auto state = std::make_shared<CurrencyTextInputFormatter>();
  return [state](const TextEditValue& oldValue, const TextEditValue& newValue) {
    return state->formatEditUpdate(oldValue, newValue);
  };
}

CurrencyLineEdit::CurrencyLineEdit(QLineEdit* edit) : QObject(edit), edit_(edit) {
  auto* formatting = new LineEditFormatting(edit);
  formatting->addFormatter(formatter());
  connect(formatting, &LineEditFormatting::edited, this,
          [this](const QString& text) { Q_EMIT valueChanged(parseCurrencyText(text)); });
}

CurrencyLineEdit* CurrencyLineEdit::attach(QLineEdit* edit) { return new CurrencyLineEdit(edit); }

qint64 CurrencyLineEdit::value() const { return parseCurrencyText(edit_->text()); }

void CurrencyLineEdit::setValue(qint64 amount) {
  QString text = groupDigits(amount < 0 ? -amount : amount);
  if (amount < 0) text.prepend(QLatin1Char('-'));
  edit_->setText(text);
}
