#pragma once

#include <QString>
#include <QWidget>

#include "features/order/domain/entities/order_detail_entity.h"

class KimoButton;
class KimoText;
class OrderActionCubit;

// The payment method of a delivery order, with the button that changes it.
class PaymentInfo : public QWidget {
  Q_OBJECT

 public:
  explicit PaymentInfo(OrderActionCubit* actionCubit, QWidget* parent = nullptr);

  void setOrder(const OrderDetailEntity& order);

  // The name of a payment method id in the current language.
  static QString paymentMethodName(qint64 id);
  // No receipt, and status none of 5, 6 and 10.
  static bool canUpdate(const OrderDetailEntity& order);

  KimoText* methodView() const { return method_; }
  KimoButton* updateButton() const { return update_; }

 private:
  void openPicker();

  OrderActionCubit* actionCubit_;
  OrderDetailEntity order_;
  KimoText* method_;
  KimoButton* update_;
};
