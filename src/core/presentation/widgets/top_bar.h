#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;

// The white top bar of a page, 56 px high: the title on the left; widgets added to row() follow on the right.
class TopBar : public QWidget {
  Q_OBJECT

 public:
  explicit TopBar(const QString& title, QWidget* parent = nullptr);

  QHBoxLayout* row() const { return row_; }

 private:
  QHBoxLayout* row_;
};
