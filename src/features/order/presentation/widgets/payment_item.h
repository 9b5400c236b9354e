#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "features/order/domain/entities/payment_item_entity.h"

class KimoText;

// The round red button with a white cross that removes a payment line.
class RemovePaymentButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kDiameter = 26;

  explicit RemovePaymentButton(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {kDiameter, kDiameter}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One chosen payment line: the method's name and the amount on a light orange
// box, and a button that calls onRemove.
class PaymentItem : public QWidget {
  Q_OBJECT

 public:
  PaymentItem(PaymentItemEntity item, std::function<void()> onRemove, QWidget* parent = nullptr);

  const PaymentItemEntity& item() const { return item_; }
  KimoText* nameView() const { return name_; }
  KimoText* amountView() const { return amount_; }
  QAbstractButton* removeButton() const { return remove_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PaymentItemEntity item_;
  std::function<void()> onRemove_;
  KimoText* name_;
  KimoText* amount_;
  RemovePaymentButton* remove_;
};
