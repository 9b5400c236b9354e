#pragma once

#include <QObject>
#include <memory>

#include "core/presentation/ui_kit/inputs/text_input_formatter.h"

class QLineEdit;

// Money entry on a line edit: as the user types, the text keeps digits only,
// grouped by three ("1,250,000"). Owned by the line edit.
//
//   auto* money = CurrencyLineEdit::attach(edit);
//   connect(money, &CurrencyLineEdit::valueChanged, ...);   // 1250000
class CurrencyLineEdit : public QObject {
  Q_OBJECT

 public:
  static CurrencyLineEdit* attach(QLineEdit* edit);

  // A formatter for KimoTextField::addInputFormatter; each call makes a new one.
  static TextInputFormatter formatter();

  // The amount shown (0 when empty).
  qint64 value() const;
  // Shows an amount, formatted.
  void setValue(qint64 amount);

 Q_SIGNALS:
  void valueChanged(qint64 amount);

 private:
  explicit CurrencyLineEdit(QLineEdit* edit);

  QLineEdit* edit_;
};

// The amount in a money text ("1,250,000" -> 1250000; "-5,000" -> -5000; "" -> 0).
qint64 parseCurrencyText(const QString& text);
