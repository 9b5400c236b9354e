#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "core/presentation/base_state.h"
#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"

class KimoButton;
class KimoSpinner;
class KimoText;
class OrderActionCubit;
class QRadioButton;
class QWidget;

// Cancels the partner shipment of a delivery order with one of the fixed
// reasons, through the order's action holder; closes itself when the
// cancellation succeeded.
class CancelShippingDialog : public KimoOverlayDialog {
  Q_OBJECT

 public:
  struct Reason {
    QString code;   // sent as the cancel code
    QString label;  // shown, and sent as the comment
  };
  static const QList<Reason>& reasons();

  CancelShippingDialog(const QString& partnerTransactionId, OrderActionCubit* actionCubit,
                       QWidget* parent = nullptr);

  QString partnerTransactionId() const { return partnerTransactionId_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }
  std::optional<Reason> reason() const;

  void selectReason(qsizetype index);
  // The confirm button's step: asks for a reason, or sends the cancellation.
  void confirm();

  KimoText* titleView() const { return title_; }
  QList<QRadioButton*> reasonButtons() const { return radios_; }
  QList<KimoText*> reasonLabels() const { return labels_; }
  QList<QWidget*> reasonRows() const { return rows_; }
  KimoText* errorView() const { return error_; }
  KimoButton* backButton() const { return back_; }
  KimoButton* confirmButton() const { return confirm_; }
  KimoSpinner* spinner() const { return spinner_; }

 private:
  void refreshReasons();
  void onActionState();

  QString partnerTransactionId_;
  QPointer<OrderActionCubit> actionCubit_;
  std::optional<qsizetype> reason_;
  BaseStatus shippingStatus_ = BaseStatus::initial;

  KimoText* title_ = nullptr;
  QList<QWidget*> rows_;
  QList<QRadioButton*> radios_;
  QList<KimoText*> labels_;
  KimoText* error_ = nullptr;
  QWidget* buttons_ = nullptr;
  KimoButton* back_ = nullptr;
  KimoButton* confirm_ = nullptr;
  KimoSpinner* spinner_ = nullptr;
};
