#pragma once

#include <QCoroTask>
#include <QList>
#include <chrono>
#include <functional>
#include <optional>

#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"
#include "features/order/domain/entities/payment_method.h"

class KimoButton;
class KimoText;
class LoadingOverlay;
class QButtonGroup;
class QRadioButton;

// Chooses one of the four payment types for an order. "Cập nhật" waits a
// moment under a spinner, hands the chosen type to the callback and closes;
// the dialog itself sends nothing.
class PaymentMethodPickerDialog : public KimoOverlayDialog {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kApplyDelay{500};

  // currentPaymentMethodId: the order's payment method, 0 when it has none.
  PaymentMethodPickerDialog(qint64 currentPaymentMethodId, std::function<void(PaymentMethod)> onSelected,
                            QWidget* parent = nullptr);

  // The type whose id is given, else the first one (cash).
  static PaymentMethod initialMethod(std::optional<qint64> paymentMethodId);

  qint64 currentPaymentMethodId() const { return currentId_; }
  const PaymentMethod& selectedMethod() const { return selected_; }
  bool isLoading() const { return loading_; }
  void setApplyDelay(std::chrono::milliseconds delay) { delay_ = delay; }

  // Selects the method and presses "Cập nhật", as the rows and the button do.
  void choose(const PaymentMethod& method);

  QList<QRadioButton*> rows() const { return rows_; }
  KimoText* titleView() const { return title_; }
  KimoButton* cancelButton() const { return cancel_; }
  KimoButton* updateButton() const { return update_; }
  LoadingOverlay* overlay() const { return overlay_; }

 private:
  void select(qsizetype index);
  void setLoading(bool loading);
  QCoro::Task<void> updatePaymentMethod();

  qint64 currentId_;
  std::function<void(PaymentMethod)> onSelected_;
  PaymentMethod selected_;
  bool loading_ = false;
  std::chrono::milliseconds delay_ = kApplyDelay;

  KimoText* title_ = nullptr;
  QButtonGroup* group_ = nullptr;
  QList<QRadioButton*> rows_;
  KimoButton* cancel_ = nullptr;
  KimoButton* update_ = nullptr;
  LoadingOverlay* overlay_ = nullptr;
};
