#pragma once

#include <QPointer>
#include <QWidget>

class KimoText;

// Covers a view while it is busy: a dim layer with a white card holding a
// spinner and an optional message. While loading, the covered view gets no
// mouse or keyboard input.
//
//   auto* overlay = new LoadingOverlay(form, parent);   // takes the form as its child
//   overlay->setLoading(true, QStringLiteral("Đang lưu..."));
class LoadingOverlay : public QWidget {
  Q_OBJECT

 public:
  explicit LoadingOverlay(QWidget* child, QWidget* parent = nullptr);
  ~LoadingOverlay() override;

  void setLoading(bool loading, const QString& message = {});
  bool isLoading() const { return loading_; }
  QString message() const { return message_; }
  QWidget* child() const { return child_; }
  // The layer shown while loading (for tests).
  QWidget* layer() const { return layer_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool covers(QObject* object) const;

  QPointer<QWidget> child_;
  QWidget* layer_;
  KimoText* messageView_;
  bool loading_ = false;
  QString message_;
};
