#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "core/presentation/ui_kit/inputs/text_input_formatter.h"

class QLineEdit;
class QPlainTextEdit;
class QValidator;
class KimoText;

// An outlined text field with a floating label.
//
//   auto* phone = new KimoTextField(QStringLiteral("Phone"), QStringLiteral("0912 345 678"));
//   phone->setOnChanged([](const QString& text) { ... });   // user edits only
//   phone->setOnSubmitted([](const QString& text) { ... }); // Enter (single line)
//
// maxLines 1 gives a single-line field (lineEdit()); more gives a multi-line one (textEdit()).
class KimoTextField : public QWidget {
  Q_OBJECT

 public:
  enum class KeyboardType { text, multiline, number, phone, email, password };

  explicit KimoTextField(const QString& label = {}, const QString& hint = {}, int maxLines = 1,
                         QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  void setLabel(const QString& label);
  QString label() const { return label_; }
  void setHint(const QString& hint);
  QString hint() const { return hint_; }
  void setMaxLength(std::optional<int> maxLength);
  // Defaults to text for one line and multiline otherwise.
  void setKeyboardType(KeyboardType type);
  void addInputFormatter(TextInputFormatter formatter);
  void setValidator(QValidator* validator);
  void setOnChanged(std::function<void(const QString&)> onChanged);
  void setOnSubmitted(std::function<void(const QString&)> onSubmitted);
  // Shows the error border and the text below the field; empty clears it.
  void setErrorText(const QString& error);
  QString errorText() const { return error_; }

  int maxLines() const { return maxLines_; }
  QLineEdit* lineEdit() const { return line_; }
  QPlainTextEdit* textEdit() const { return multi_; }
  QWidget* editor() const;

 Q_SIGNALS:
  void changed(const QString& text);
  void submitted(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool labelFloats() const;
  void refreshHint();
  void handleEdited(const QString& text);
  QRectF frameRect() const;

  QString label_;
  QString hint_;
  QString error_;
  int maxLines_;
  std::optional<int> maxLength_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  LineEditFormatting* formatting_ = nullptr;
  QWidget* box_ = nullptr;
  KimoText* errorView_ = nullptr;
  std::function<void(const QString&)> onChanged_;
  std::function<void(const QString&)> onSubmitted_;
};
