#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "features/order/domain/entities/payment_input_entity.h"
#include "features/order/domain/entities/payment_item_entity.h"
#include "features/order/domain/entities/payment_method_entity.h"
#include "features/order/domain/entities/receipt_lite_entity.h"

// What the collect-money dialog holds and computes: the payment lines, the
// amount being entered, the tip, the odd-amount reduction and the debt option,
// with the rules that turn taps and edits into lines. No widgets: the dialog
// shows what this says and hands every tap and edit to it.
//
// Amounts are in dong. The amount to collect is taken in whole dong, so that
// the change and the shortfall are whole too and a payment of the amount shown
// is complete. An auto-filled line is the one line the model made for the
// whole amount to collect; while it is alone it follows the amount field and
// the quick-cash keys.
class CollectMoneyModel {
 public:
  // How a submission goes, decided in this order.
  enum class Mode { payDebtReceipt, recordDebt, collect };
  // Why a submission may not go on.
  enum class Invalid { noPayment, notEnough };

  CollectMoneyModel(double amountToCollect, std::optional<qint64> customerId, bool isDebtCollection);

  double amountToCollect() const { return amountToCollect_; }
  std::optional<qint64> customerId() const { return customerId_; }
  bool isDebtCollection() const { return isDebtCollection_; }

  const QList<PaymentMethodEntity>& paymentMethods() const { return paymentMethods_; }
  const QList<PaymentItemEntity>& payments() const { return payments_; }
  double enteredAmount() const { return enteredAmount_; }
  bool isTipEnabled() const { return isTipEnabled_; }
  double tipAmount() const { return tipAmount_; }
  bool isReducedEnabled() const { return isReducedEnabled_; }
  double reducedAmount() const { return reducedAmount_; }
  bool isDebt() const { return isDebt_; }
  bool isLoadingMethods() const { return isLoadingMethods_; }

  // What the three fields should show. Edits by the user are kept as typed.
  const QString& amountText() const { return amountText_; }
  const QString& tipText() const { return tipText_; }
  const QString& reducedText() const { return reducedText_; }

  // Loading the methods.
  void initializeDefaultPayment();
  // The methods arrived: they are kept and the default line is made.
  void setPaymentMethods(QList<PaymentMethodEntity> methods);
  // The methods could not be had: no buttons, no default line.
  void failLoadingMethods();
  // Makes the auto-filled line when there are methods and no line yet.
  void setDefaultPayment();
  // The method the default line takes: the first cash method (by name or id 1), else the first one.
  static std::optional<PaymentMethodEntity> defaultMethodOf(const QList<PaymentMethodEntity>& methods);

  // Taps and edits.
  void onAmountChanged(const QString& text);
  void onAmountTap(double amount);
  void onPaymentMethodTap(const PaymentMethodEntity& method);
  void onRemovePayment(const PaymentItemEntity& line);
  void onTipChanged(bool enabled);
  void onTipAmountChanged(const QString& text);
  void onReducedChanged(bool enabled);
  void onReducedAmountChanged(const QString& text);
  void onDebtChanged(bool debt);

  // The lines' sum, less the tip, plus the reduction (each when ticked).
  double totalCustomerAmount() const;
  // Change due when positive, money missing when negative.
  double extraMoney() const;

  // The optional rows.
  bool showsDebtOption() const;
  bool showsChangeRow() const;
  bool showsTipRow() const;
  bool showsReducedRow() const;
  // "Tiền trả lại cho khách:" or "Tiền thiếu:", and the amount it shows.
  QString changeLabel() const;
  QString changeValue() const;

  bool isConfirmButtonDisabled() const;
  // None when a submission may go on.
  std::optional<Invalid> validate() const;
  static QString invalidTitle(bool vietnamese);
  static QString invalidText(Invalid invalid, bool vietnamese);

  Mode mode() const;
  // One payment per line, in line order. Only the method and the amount
  // received differ: every line carries the order's totals unchanged (the
  // amount to collect, the tip, the change and the reduction), as the back
  // office reads them.
  QList<PaymentInputEntity> paymentInputs() const;

 private:
  void replaceAutoFilled(const PaymentMethodEntity& method, double amount);
  void showEntered();
  void addLine(PaymentItemEntity line);
  bool hasOnlyAutoFilled() const;

  double amountToCollect_;
  std::optional<qint64> customerId_;
  bool isDebtCollection_;

  QList<PaymentMethodEntity> paymentMethods_;
  QList<PaymentItemEntity> payments_;
  double enteredAmount_ = 0;
  bool isTipEnabled_ = false;
  double tipAmount_ = 0;
  bool isReducedEnabled_ = false;
  double reducedAmount_ = 0;
  bool isDebt_ = false;
  bool isLoadingMethods_ = true;
  QString amountText_;
  QString tipText_;
  QString reducedText_;
};

// The debt receipt printed after a debt payment, read from the payment's reply
// ("data" as it came). A missing or null member takes its default; a member of
// the wrong kind throws std::invalid_argument naming it.
ReceiptLiteEntity debtReceiptRecord(const QJsonValue& data, qint64 orderId,
                                    std::optional<qint64> debtReceiptId, double amountToCollect);
