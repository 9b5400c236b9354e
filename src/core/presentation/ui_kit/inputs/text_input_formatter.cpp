/*
 * Keeps a before-and-after record of the text through textChanged, so that when textEdited
 * follows, the formatters can run in the order they were added, each receiving the previous one's
 * result.
 */
#include "core/presentation/ui_kit/inputs/text_input_formatter.h"

#include <QLineEdit>

LineEditFormatting::LineEditFormatting(QLineEdit* edit) : QObject(edit), edit_(edit), current_(edit->text()) {
  // textChanged comes first for every change; textEdited follows for user edits only.
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
    before_ = current_;
    current_ = text;
  });
  connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
    TextEditValue value{text, edit_->cursorPosition()};
    const TextEditValue old{before_, 0};
    for (const auto& formatter : formatters_) value = formatter(old, value);
    if (value.text != edit_->text()) {
      // Blocking keeps the rewrite from emitting textChanged, so the first lambda does not run and
      // current_ has to be updated by hand.
      const QSignalBlocker block(edit_);
      edit_->setText(value.text);
      current_ = value.text;
    }
    edit_->setCursorPosition(value.caret);
    Q_EMIT edited(value.text);
  });
}

void LineEditFormatting::addFormatter(TextInputFormatter formatter) {
  formatters_.push_back(std::move(formatter));
}
