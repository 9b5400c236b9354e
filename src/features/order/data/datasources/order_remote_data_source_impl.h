/*
 * Declares the order calls as coroutines that share one borrowed ApiClient, the object's only
 * state. A call returns a QCoro::Task to be awaited, while the reading of order replies sits in
 * public static functions that need no client. List entries and full orders are read separately,
 * because BaseOrderModel gives a value for whatever object it is handed while OrderDetailModel can
 * report a failure. String, list and JSON arguments are taken by value, so that the coroutine
 * frame holds its own copies after the caller's temporaries are gone.
 */
#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include "features/order/data/datasources/order_remote_data_source.h"

// A forward declaration is enough, since the inline constructor and client_ handle just the
// pointer.
class ApiClient;

// The order operations over the shared REST client.
class OrderRemoteDataSourceImpl : public OrderRemoteDataSource {
 public:
  // client is not owned.
  explicit OrderRemoteDataSourceImpl(ApiClient* client) : client_(client) {}

  QCoro::Task<QList<BaseOrderModel>> getOrders(qint64 restaurantId, std::optional<QString> statuses,
                                               QString types) override;
  QCoro::Task<QList<OrderCountModel>> countOrdersByType(qint64 restaurantId) override;
  QCoro::Task<OrderDetailModel> getOrderDetail(qint64 orderId) override;

  // The optional has to be tested before use: the type allows a finish without an order detail.
  QCoro::Task<std::optional<OrderDetailModel>> createDebt(qint64 orderId) override;
  QCoro::Task<OrderDetailModel> collectMoneyNew(qint64 orderId, QList<PaymentInputEntity> payments) override;
  // Keyed by the receipt, not the order, and with the payments first, the reverse of
  // collectMoneyNew. The result is raw JSON rather than a model.
  QCoro::Task<QJsonValue> collectMoneyForDebtNew(QList<PaymentInputEntity> payments,
                                                 qint64 receiptId) override;
  QCoro::Task<ReceiptDetailModel> getReceiptDetail(qint64 orderId) override;
  QCoro::Task<QList<PaymentMethodModel>> getPaymentMethods() override;
  QCoro::Task<OrderDetailModel> updatePaymentMethod(qint64 orderId, qint64 paymentMethodId) override;

  // The customer id comes before the order id here, while updatePaymentMethod starts with the
  // order id. Both are qint64, so swapped arguments compile silently.
  QCoro::Task<OrderDetailModel> updateCustomerInfo(qint64 customerId, qint64 orderId) override;
  QCoro::Task<OrderDetailModel> updateInvoiceInfo(qint64 invoice, std::optional<QString> invoicePhotoPath,
                                                  qint64 orderId) override;
  QCoro::Task<QList<CustomerModel>> searchCustomers(QString keyword) override;
  QCoro::Task<CustomerModel> createCustomer(QString firstName, qint64 gender, QString lastName,
                                            QString phone) override;

  QCoro::Task<bool> confirmReturnedProducts(QJsonObject extraBody, qint64 orderId) override;
  QCoro::Task<bool> rejectReturnedProducts(QJsonObject extraBody, qint64 orderId) override;

  QCoro::Task<OrderDetailModel> bookShipping(qint64 orderId, qint64 shippingPartnerId) override;
  QCoro::Task<OrderDetailModel> cancelShipping(QString cancelCode, std::optional<QString> comment,
                                               QString partnerTransactionId) override;

  QCoro::Task<QList<TransferTableAreaEntity>> getTransferTableAreas(qint64 restaurantId) override;
  QCoro::Task<QList<TransferTableEntity>> getTransferTables(qint64 tableAreaId) override;
  QCoro::Task<QList<TransferReasonEntity>> getTransferReasons() override;
  // The source order comes first and the target order last, both qint64; the compiler does not
  // notice if they are exchanged.
  QCoro::Task<TransferResultEntity> transferOrderDetail(qint64 fromOrderId, QJsonArray items,
                                                        QString reasonCode, std::optional<QString> reasonText,
                                                        QString requestId, qint64 toOrderId) override;

  QCoro::Task<EnginePromotionsResultEntity> getEnginePromotions(qint64 orderId) override;
  // Both code and promotionId may be nullopt as far as the types go; missingPromotionTargetMessage
  // is the text for a promotion with no identifier.
  QCoro::Task<EnginePromotionsResultEntity> applyEnginePromotion(std::optional<QString> code, qint64 orderId,
                                                                 std::optional<qint64> promotionId) override;
  QCoro::Task<EnginePromotionsResultEntity> removeEnginePromotion(std::optional<QString> code, qint64 orderId,
                                                                  std::optional<qint64> promotionId) override;

  // The records of an order list reply body and of an order detail reply body;
  // a reply that cannot be read throws JsonReadException.
  static QList<BaseOrderModel> readOrderList(const QJsonValue& body);
  static OrderDetailModel readOrderDetail(const QJsonValue& body);
  // Where a customer search reply keeps its list; empty when it has none.
  static QJsonArray customerListOf(const QJsonValue& reply);
  // The name an invoice photo is sent under: the path's last part, without
  // quotes or control characters.
  static QString uploadFileName(const QString& path);

  static inline const QString missingPromotionTargetMessage =
      QStringLiteral("Ưu đãi thiếu định danh — không gửi lên hệ thống được.");
  static inline const QString malformedPromotionsMessage =
      QStringLiteral("Phản hồi khuyến mãi không đúng định dạng");
  static inline const QString confirmRefusedMessage =
      QStringLiteral("Hệ thống chưa xác nhận được sản phẩm trả lại. Vui lòng thử lại.");
  static inline const QString rejectRefusedMessage =
      QStringLiteral("Hệ thống chưa từ chối được sản phẩm trả lại. Vui lòng thử lại.");

 private:
  // Takes the arguments of confirmReturnedProducts and rejectReturnedProducts plus a path and a
  // refusal text, which lets one body answer for both.
  QCoro::Task<bool> answerReturnedProducts(QString path, QJsonObject extraBody, qint64 orderId,
                                           QString refusedMessage);
  QCoro::Task<EnginePromotionsResultEntity> mutateEnginePromotion(QString path, std::optional<QString> code,
                                                                  qint64 orderId,
                                                                  std::optional<qint64> promotionId);

  // Must outlive this object and its unfinished tasks, because a suspended coroutine may use it
  // again after it resumes.
  ApiClient* client_;
};
