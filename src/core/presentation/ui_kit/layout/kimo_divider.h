#pragma once

#include <QWidget>

// A horizontal line, 1 px, in the divider colour.
class KimoDivider : public QWidget {
  Q_OBJECT

 public:
  explicit KimoDivider(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// 12 px of empty vertical space.
class KimoGap : public QWidget {
  Q_OBJECT

 public:
  explicit KimoGap(QWidget* parent = nullptr);
};
