#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "features/order/domain/entities/membership_entity.h"
#include "features/order/domain/entities/order_detail_entity.h"

class FramedBox;
class KimoButton;
class KimoText;
class OrderActionCubit;
class OrderDetailCubit;
class PictureBox;
class PillLabel;
class QVBoxLayout;

// Who the customer of an order is, the button that attaches one, and the
// order's red-invoice request with its photo and its update button.
class CustomerInfo : public QWidget {
  Q_OBJECT

 public:
  CustomerInfo(OrderDetailCubit* detailCubit, OrderActionCubit* actionCubit, QWidget* parent = nullptr);

  // Shows the order's customer and membership.
  void setOrder(const OrderDetailEntity& order);

  // "Thành viên " + the discount written as a decimal number + the name, unseparated.
  static QString membershipText(const MembershipEntity& membership);
  static bool canAddCustomer(const OrderDetailEntity& order);
  static bool canUpdateInvoice(const OrderDetailEntity& order);
  static bool invoiceRequested(const OrderDetailEntity& order);

  KimoText* nameView() const { return name_; }
  KimoText* phoneView() const { return phone_; }
  PictureBox* avatarView() const { return avatar_; }
  PillLabel* membershipChip() const { return membership_; }
  KimoButton* addCustomerButton() const { return addCustomer_; }
  FramedBox* invoiceRequestBox() const { return invoiceBox_; }
  PictureBox* invoicePhoto() const { return invoicePhoto_; }
  QWidget* noInvoiceLines() const { return noInvoice_; }
  KimoButton* invoiceUpdateButton() const { return invoiceUpdate_; }

  void openCustomerPicker();
  QCoro::Task<void> openInvoiceUpdate();
  void openPhotoViewer();

 private:
  OrderDetailCubit* detailCubit_;
  OrderActionCubit* actionCubit_;
  OrderDetailEntity order_;
  QString photoUrl_;
  QString avatarUrl_;

  PictureBox* avatar_;
  KimoText* name_;
  KimoText* phone_;
  QVBoxLayout* membershipRow_;
  PillLabel* membership_ = nullptr;
  KimoButton* addCustomer_;
  FramedBox* invoiceBox_;
  PictureBox* invoicePhoto_;
  QWidget* noInvoice_;
  QWidget* invoiceUpdateGap_;
  KimoButton* invoiceUpdate_;
};
