#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "core/presentation/ui_kit/icons/kimo_icons.h"

namespace rlottie {
class Animation;
}

// Plays a Lottie animation from a file or resource (":/lotties/loading.json"),
// looping while visible. A missing or unreadable file shows the still glyph
// instead. The animation fills the widget, keeping its aspect ratio.
class LottieView : public QWidget {
  Q_OBJECT

 public:
  LottieView(const QString& path, KimoGlyph fallback, QWidget* parent = nullptr);
  ~LottieView() override;

  // True when the file was read and can play.
  bool isAnimated() const { return animation_ != nullptr; }
  QString path() const { return path_; }

  // Tests: the frame shown now.
  int currentFrame() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void load();

  QString path_;
  KimoGlyph fallback_;
  std::unique_ptr<rlottie::Animation> animation_;
  size_t frames_ = 0;
  double frameRate_ = 30.0;
  QTimer timer_;
  QElapsedTimer clock_;
  QImage buffer_;
};
