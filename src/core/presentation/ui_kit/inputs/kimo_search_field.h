#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class KimoIconButton;

// A one-line search box: search glyph at the start, a clear button at the end
// while it holds text. Clearing empties the field and calls onChanged("") once.
class KimoSearchField : public QWidget {
  Q_OBJECT

 public:
  explicit KimoSearchField(const QString& hint = {}, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  void setHint(const QString& hint);
  // Called on user edits and after a clear.
  void setOnChanged(std::function<void(const QString&)> onChanged);
  // Called on Enter.
  void setOnSubmitted(std::function<void(const QString&)> onSubmitted);

  QLineEdit* lineEdit() const { return edit_; }
  KimoIconButton* clearButton() const { return clear_; }

  QSize sizeHint() const override;

 Q_SIGNALS:
  void changed(const QString& text);
  void submitted(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void notifyChanged(const QString& text);

  QLineEdit* edit_;
  KimoIconButton* clear_;
  std::function<void(const QString&)> onChanged_;
  std::function<void(const QString&)> onSubmitted_;
};
