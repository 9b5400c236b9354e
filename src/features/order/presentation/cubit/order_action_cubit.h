#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "core/errors/result.h"
#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"
#include "features/order/domain/entities/customer_entity.h"
#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/domain/entities/payment_input_entity.h"
#include "features/order/domain/entities/payment_method_entity.h"
#include "features/order/domain/entities/receipt_detail_entity.h"
#include "features/order/domain/entities/shipping_order_status.h"

class OrderRepository;

// Progress and outcome of the actions on one order. `status` reports the
// general actions; the receipt load, the delivery actions and the customer
// creation have progress fields of their own. `message` is shared and holds
// the last failure text (or the cancel success text).
struct OrderActionState : BaseState {
  qint64 orderId = 0;
  std::optional<OrderDetailEntity> orderDetail;  // returned by the last successful action
  std::optional<ReceiptDetailEntity> receiptDetail;
  BaseStatus receiptStatus = BaseStatus::initial;
  BaseStatus shippingStatus = BaseStatus::initial;
  ShippingActionType shippingActionType = ShippingActionType::none;
  BaseStatus createCustomerStatus = BaseStatus::initial;

  // The fields to change; whatever is left out is kept.
  struct Changes {
    std::optional<BaseStatus> status = std::nullopt;
    std::optional<QString> message = std::nullopt;
    std::optional<qint64> orderId = std::nullopt;
    std::optional<OrderDetailEntity> orderDetail = std::nullopt;
    std::optional<ReceiptDetailEntity> receiptDetail = std::nullopt;
    std::optional<BaseStatus> receiptStatus = std::nullopt;
    std::optional<BaseStatus> shippingStatus = std::nullopt;
    std::optional<ShippingActionType> shippingActionType = std::nullopt;
    std::optional<BaseStatus> createCustomerStatus = std::nullopt;
  };
  OrderActionState copyWith(Changes changes) const;

  bool operator==(const OrderActionState&) const = default;
};

// Carries out the actions staff take on one order from its detail screen and
// its dialogs. Each emitting operation finishes after its last state; work
// still in flight when the holder is closed or deleted stops without a state.
class OrderActionCubit : public Cubit<OrderActionState> {
  Q_OBJECT

 public:
  explicit OrderActionCubit(OrderRepository* repository, QObject* parent = nullptr);

  // The repository the actions go through; the collect-money dialog reloads the order with it.
  OrderRepository* repository() const { return repository_; }

  // General actions, reported in `status`. The two money actions also give
  // their own outcome to the caller that started them, since other actions on
  // the holder may change the state meanwhile: createDebt's order is none when
  // the debt is recorded but the order could not be read back.
  QCoro::Task<Result<std::optional<OrderDetailEntity>>> createDebt(qint64 orderId);
  QCoro::Task<Result<OrderDetailEntity>> collectMoneyNew(qint64 orderId, QList<PaymentInputEntity> payments);
  QCoro::Task<void> updatePaymentMethod(qint64 orderId, qint64 paymentMethodId);
  QCoro::Task<void> updateCustomerInfo(qint64 customerId, qint64 orderId);
  // invoicePhotoPath: a local file, or none.
  QCoro::Task<void> updateInvoiceInfo(qint64 invoice, std::optional<QString> invoicePhotoPath,
                                      qint64 orderId);
  QCoro::Task<void> confirmReturnedProducts(QJsonObject extraBody, qint64 orderId);
  QCoro::Task<void> rejectReturnedProducts(QJsonObject extraBody, qint64 orderId);

  // Actions with progress fields of their own.
  QCoro::Task<void> getReceiptDetail(qint64 orderId);
  // The new customer, or none on failure.
  QCoro::Task<std::optional<CustomerEntity>> createCustomer(QString firstName, qint64 gender,
                                                            QString lastName, QString phone);
  QCoro::Task<void> bookShipping(qint64 orderId, qint64 shippingPartnerId);
  QCoro::Task<void> cancelShipping(QString cancelCode, std::optional<QString> comment,
                                   QString partnerTransactionId);

  // The repository's results, unchanged; no state.
  QCoro::Task<Result<QJsonValue>> collectMoneyForDebtNew(QList<PaymentInputEntity> payments,
                                                         qint64 receiptId);
  QCoro::Task<Result<QList<PaymentMethodEntity>>> getPaymentMethods();

 private:
  void startGeneral(qint64 orderId);
  void failGeneral(const Failure& failure);
  void finishGeneral(const Result<OrderDetailEntity>& result);
  void finishGeneral(const Result<bool>& result);

  OrderRepository* repository_;
};
