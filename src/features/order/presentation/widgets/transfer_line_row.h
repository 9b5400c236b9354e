#pragma once

#include <QWidget>
#include <functional>

#include "features/order/domain/entities/order_item_entity.h"

class KimoIconButton;
class KimoText;
class QCheckBox;

// One line of the transfer's first step: a check box, the product with its
// status, price and quantity, and at the right what is picked of it (a
// stepper for a partial quantity, else "x" and the quantity). A tap anywhere
// on the row picks or unpicks the line.
class TransferLineRow : public QWidget {
  Q_OBJECT

 public:
  TransferLineRow(const OrderItemEntity& line, std::function<void()> onToggle,
                  std::function<void(int)> onBump, QWidget* parent = nullptr);

  // 0 when the line is not picked.
  void setPickedQuantity(double quantity);

  const OrderItemEntity& line() const { return line_; }
  QCheckBox* checkBox() const { return check_; }
  KimoText* detailView() const { return detail_; }
  KimoText* comboNote() const { return comboNote_; }
  QWidget* stepper() const { return stepper_; }
  KimoIconButton* minusButton() const { return minus_; }
  KimoIconButton* plusButton() const { return plus_; }
  KimoText* stepperQuantity() const { return stepperQty_; }
  KimoText* pickedView() const { return picked_; }  // "x" and the quantity

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  OrderItemEntity line_;
  std::function<void()> onToggle_;
  QCheckBox* check_;
  KimoText* detail_;
  KimoText* comboNote_ = nullptr;
  QWidget* stepper_;
  KimoIconButton* minus_;
  KimoIconButton* plus_;
  KimoText* stepperQty_;
  KimoText* picked_;
  bool hovered_ = false;
};
