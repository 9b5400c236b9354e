#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

enum class ToastKind { error, success, warning, info };

// What one toast shows.
struct ToastSpec {
  ToastKind kind = ToastKind::info;
  QString title;
  QString description;  // empty: none
  std::chrono::milliseconds duration{5000};
  // Flat: white card with a coloured glyph and border; otherwise filled in the kind's colour.
  bool flat = false;
  // Called when the toast is clicked (the toast then closes).
  std::function<void()> onTap;
};

// One toast: glyph, title, description, a bar showing the time left. It closes
// itself after its duration.
class ToastWidget : public QWidget {
  Q_OBJECT

 public:
  ToastWidget(ToastSpec spec, std::chrono::milliseconds effectiveDuration, QWidget* parent);

  const ToastSpec& spec() const { return spec_; }
  ToastKind kind() const { return spec_.kind; }
  QString title() const { return spec_.title; }
  QString description() const { return spec_.description; }
  std::chrono::milliseconds duration() const { return spec_.duration; }
  // 1 at start, 0 when the toast goes.
  qreal timeLeft() const;

  static QColor colorOf(ToastKind kind);

 Q_SIGNALS:
  void dismissed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void dismiss();

  ToastSpec spec_;
  qint64 lifeMs_;
  QElapsedTimer clock_;
  QTimer tick_;
  QTimer end_;
  bool dismissed_ = false;
};

// The place where toasts appear: the top right of the window it is attached
// to, newest on top. The root creates one for the main window; it is the
// application's overlay while it lives. The host does not own it.
class ToastOverlay : public QObject {
  Q_OBJECT

 public:
  explicit ToastOverlay(QWidget* host, QObject* parent = nullptr);
  ~ToastOverlay() override;

  // The application's overlay, or null when none exists yet.
  static ToastOverlay* current();
  // The overlay of the context's window, else the application's one.
  static ToastOverlay* of(QWidget* context);

  ToastWidget* show(ToastSpec spec);
  QList<ToastWidget*> toasts() const;
  QWidget* host() const { return host_; }

  // Tests only: every duration is multiplied by the factor.
  static void setTimeScaleForTesting(double factor);

  static constexpr int kWidth = 380;
  static constexpr int kMargin = 16;
  static constexpr int kSpacing = 10;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void relayout();

  QPointer<QWidget> host_;
  QList<QPointer<ToastWidget>> toasts_;
};
