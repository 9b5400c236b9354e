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

// The place where toasts appear: the top right of the station's window, newest
// on top. The toasts are child widgets of that window, in one layer kept above
// everything else it holds; while a modal dialog of the station (a window of
// its own) is open over it, the layer moves into that dialog so toasts stay on
// top. The root creates one overlay for the main window; it is the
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

  // Null when the host is gone: there is no window to show it in.
  ToastWidget* show(ToastSpec spec);
  QList<ToastWidget*> toasts() const;
  QWidget* host() const { return host_; }
  // The widget holding the toasts: a child of the host's window, or of a modal
  // dialog open over it; null before the first toast.
  QWidget* layer() const { return layer_; }

  // Tests only: every duration is multiplied by the factor.
  static void setTimeScaleForTesting(double factor);

  static constexpr int kWidth = 380;
  static constexpr int kMargin = 16;
  static constexpr int kSpacing = 10;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The topmost modal dialog opened over the window, but the one leaving.
  static QWidget* modalOver(QWidget* base, const QWidget* leaving);
  void place(const QWidget* leaving = nullptr);
  void queuePlace();
  void watch(QWidget* base, QWidget* target);
  void onToastsChanged();

  QPointer<QWidget> host_;
  QPointer<QWidget> layer_;
  QPointer<QWidget> watchedBase_;
  QPointer<QWidget> watchedTarget_;
  QList<QPointer<ToastWidget>> toasts_;
  bool watchingApp_ = false;
  bool placeQueued_ = false;
};
