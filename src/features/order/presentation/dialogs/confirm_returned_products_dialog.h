#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>

#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"
#include "features/order/domain/entities/order_detail_entity.h"

class KimoButton;
class KimoDialog;
class KimoIconButton;
class KimoText;
class LoadingOverlay;
class OrderActionCubit;
class PictureBox;
class ProductReturnedItem;

// Shows the products a guest handed back with the guest's split-bill and
// invoice requests, and confirms or rejects the return after a second
// confirmation. Closes accepted once its own confirm or reject succeeded; a
// failure only lifts the overlay (the order screen toasts it).
class ConfirmReturnedProductsDialog : public KimoOverlayDialog {
  Q_OBJECT

 public:
  enum class Kind { confirm = 1, reject = 2 };

  ConfirmReturnedProductsDialog(const OrderDetailEntity& order, OrderActionCubit* actionCubit,
                                QWidget* parent = nullptr);

  // The lines with a returned quantity, in the order's order.
  static QList<OrderItemEntity> returnedLines(const OrderDetailEntity& order);

  const OrderDetailEntity& order() const { return order_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }

  KimoText* titleView() const { return title_; }
  KimoIconButton* closeButton() const { return close_; }
  QList<ProductReturnedItem*> items() const { return items_; }
  KimoText* emptyText() const { return empty_; }
  KimoText* splitBillText() const { return splitBill_; }
  KimoText* splitBillNote() const { return splitBillNote_; }
  KimoText* invoiceText() const { return invoice_; }
  PictureBox* invoicePicture() const { return invoicePicture_; }
  KimoButton* rejectButton() const { return reject_; }
  KimoButton* confirmButton() const { return confirm_; }
  LoadingOverlay* overlay() const { return overlay_; }
  // The second confirmation while it is open.
  KimoDialog* confirmation() const { return confirmation_; }

  // What the footer buttons do: the second confirmation, then the action.
  QCoro::Task<void> showConfirmationDialog(Kind kind);

 private:
  void onActionState();
  QCoro::Task<void> run(Kind kind);

  OrderDetailEntity order_;
  QPointer<OrderActionCubit> actionCubit_;
  QPointer<KimoDialog> confirmation_;

  KimoText* title_ = nullptr;
  KimoIconButton* close_ = nullptr;
  QList<ProductReturnedItem*> items_;
  KimoText* empty_ = nullptr;
  KimoText* splitBill_ = nullptr;
  KimoText* splitBillNote_ = nullptr;
  KimoText* invoice_ = nullptr;
  PictureBox* invoicePicture_ = nullptr;
  KimoButton* reject_ = nullptr;
  KimoButton* confirm_ = nullptr;
  LoadingOverlay* overlay_ = nullptr;
};
