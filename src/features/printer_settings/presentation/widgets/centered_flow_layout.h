#pragma once

#include <QLayout>
#include <QList>

// Lays its widgets out in rows that wrap when the width runs out, each row
// centred, `spacing` apart in both directions.
class CenteredFlowLayout : public QLayout {
 public:
  explicit CenteredFlowLayout(int spacing, QWidget* parent = nullptr);
  ~CenteredFlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int gap_;
};
