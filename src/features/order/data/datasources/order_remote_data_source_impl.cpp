/*
 * Talks to the back office about orders, payments, customers, shipping, table transfers and
 * promotions. An operation builds its query or body, sends it through client_ and gives fetchReply
 * a small reader that turns the reply into models. The readers differ in strictness: readList,
 * objectAt and readOrder throw on a wrong shape, while objectElements and customerListOf settle
 * for fewer items or none. Operations that may throw before sending are coroutines themselves, and
 * the simpler ones just hand back the task of fetchReply.
 */
#include "features/order/data/datasources/order_remote_data_source_impl.h"

#include <QFile>
#include <QJsonObject>
#include <QMimeDatabase>
#include <algorithm>
#include <exception>
#include <type_traits>

#include "core/errors/error_message.h"
#include "core/errors/exceptions.h"
#include "core/network/api_client.h"
#include "core/network/api_fetch.h"
#include "core/utils/json_result.h"
#include "features/order/data/models/payment_model.h"

namespace {

// The order and table bases end in a slash and take an operation name directly. The customer base
// has none, because it is also posted to and queried as it stands, so the promotion paths bring
// their own slash.
const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");
const QString kCustomer = QStringLiteral("/fnb/v1/admin/customer");
const QString kTable = QStringLiteral("/fnb/v1/admin/table/");

QString orderPath(const char* operation) { return kOrder + QLatin1String(operation); }

QString number(qint64 value) { return QString::number(value); }

// The reply's "data"; a missing member reads as null.
QJsonValue dataOf(const QJsonValue& body) {
  // A body that is not an object turns into an empty object here, so it also ends as null and the
  // caller decides whether null is an error.
  const QJsonValue data = body.toObject().value(QLatin1String("data"));
  return data.isUndefined() ? QJsonValue() : data;
}
QJsonValue dataOf(const ApiResponse& reply) { return dataOf(reply.data); }

// Does not return, so the code after a failed shape check can rely on the value having the right
// type.
[[noreturn]] void failRead(const QString& record, const QString& key, const QString& reason) {
  throw JsonReadException(JsonReadError{record, key, reason, {}});
}

// Null fails here too, so an operation that reads its result through this needs a real object in
// the reply. The record and key only serve to name the failing place in the error.
QJsonObject objectAt(const QJsonValue& value, const QString& record, const QString& key) {
  if (!value.isObject()) failRead(record, key, QStringLiteral("must be an object"));
  return value.toObject();
}

// Every element of a list that must be a list of objects.
template <typename Read>
auto readList(const QJsonValue& data, const QString& record, Read read) {
  using Item = std::decay_t<std::invoke_result_t<Read&, const QJsonObject&>>;
  // Null is not a list and throws as well. A caller that accepts a reply without data has to
  // handle that first, as readOrderList does.
  if (!data.isArray()) failRead(record, QStringLiteral("data"), QStringLiteral("must be a list"));
  const QJsonArray array = data.toArray();
  QList<Item> items;
  items.reserve(array.size());
  // One bad element fails the whole read, so the caller does not get a silently shortened list.
  // For [{...}, 5] the error names data[1].
  for (qsizetype i = 0; i < array.size(); ++i) {
    const QJsonValue element = array.at(i);
    // The element's name is only made for the error.
    if (!element.isObject())
      failRead(record, QStringLiteral("data[%1]").arg(i), QStringLiteral("must be an object"));
    items.append(read(element.toObject()));
  }
  return items;
}

// The object elements of a list; anything but a list gives none.
template <typename Item>
QList<Item> objectElements(const QJsonValue& value) {
  // The lenient counterpart of readList: [{...}, 5, null] gives one item, and null gives an empty
  // list without an error.
  QList<Item> items;
  if (!value.isArray()) return items;
  for (const QJsonValue& element : value.toArray()) {
    if (element.isObject()) items.append(Item::fromJson(element.toObject()));
  }
  return items;
}

// The key only labels the error. It defaults to the usual place, and updateInvoiceInfo passes its
// own because its order lies one level deeper. valueOrThrow() turns a failed model read into an
// exception.
OrderDetailModel readOrder(const QJsonValue& value, const QString& key = QStringLiteral("data")) {
  return OrderDetailModel::fromJson(objectAt(value, QStringLiteral("OrderDetailModel"), key)).valueOrThrow();
}

// Keeps the order of the payments. An empty list gives an empty array, so the "payments" member is
// sent in either case.
QJsonArray paymentsJson(const QList<PaymentInputEntity>& payments) {
  QJsonArray array;
  for (const PaymentInputEntity& payment : payments) array.append(toJson(payment));
  return array;
}

// QJsonObject walks its members sorted by key, not in the order the server wrote them. With lists
// under both "rows" and "items", the one under "items" is taken.
std::optional<QJsonArray> firstList(const QJsonObject& object) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.value().isArray()) return it.value().toArray();
  }
  return std::nullopt;
}

// Covers control characters such as line breaks and also invisible format characters such as text
// direction marks.
bool isControl(QChar c) {
  const QChar::Category category = c.category();
  return category == QChar::Other_Control || category == QChar::Other_Format;
}

}  // namespace

// Orders.

QCoro::Task<QList<BaseOrderModel>> OrderRemoteDataSourceImpl::getOrders(qint64 restaurantId,
                                                                        std::optional<QString> statuses,
                                                                        QString types) {
  // The parameter is spelled restaurantId here but restaurant_id in countOrdersByType, so the two
  // queries cannot share one name.
  ApiClient::Query query{{QStringLiteral("restaurantId"), number(restaurantId)},
                         {QStringLiteral("type"), types}};
  // Only an absent value leaves the parameter out; a given string is passed on unchanged.
  if (statuses) query.append({QStringLiteral("status"), *statuses});
  return fetchReply(client_->get(orderPath("getOrderList"), query),
                    [](const ApiResponse& reply) { return readOrderList(reply.data); });
}

QCoro::Task<QList<OrderCountModel>> OrderRemoteDataSourceImpl::countOrdersByType(qint64 restaurantId) {
  return fetchReply(client_->get(orderPath("countOrderGroupByType"),
                                 {{QStringLiteral("restaurant_id"), number(restaurantId)}}),
                    [](const ApiResponse& reply) {
                      return readList(dataOf(reply), QStringLiteral("OrderCountModel"),
                                      &OrderCountModel::fromJson);
                    });
}

QCoro::Task<OrderDetailModel> OrderRemoteDataSourceImpl::getOrderDetail(qint64 orderId) {
  // Uses the same operation as getOrders but asks by id, and the reply is then read as one object
  // instead of a list.
  return fetchReply(client_->get(orderPath("getOrderList"), {{QStringLiteral("id"), number(orderId)}}),
                    [](const ApiResponse& reply) { return readOrderDetail(reply.data); });
}

QList<BaseOrderModel> OrderRemoteDataSourceImpl::readOrderList(const QJsonValue& body) {
  const QJsonValue data = dataOf(body);
  // No data means no orders. Without this line readList would throw on the null.
  if (data.isNull()) return {};
  return readList(data, QStringLiteral("BaseOrderModel"), &BaseOrderModel::fromJson);
}

OrderDetailModel OrderRemoteDataSourceImpl::readOrderDetail(const QJsonValue& body) {
  return readOrder(dataOf(body));
}

// Money.

QCoro::Task<std::optional<OrderDetailModel>> OrderRemoteDataSourceImpl::createDebt(qint64 orderId) {
  const QJsonObject body{{QStringLiteral("order_id"), orderId}};
  // A failure here leaves createDebt as an exception and nothing is read again. The body of a good
  // reply is not looked at, so the reader just returns true.
  co_await fetchReply(client_->post(orderPath("debtMoney"), body), [](const ApiResponse&) { return true; });
  // The debt is recorded from here on: a failed re-read must not look like a
  // failed debt, or staff would record it twice.
  std::optional<OrderDetailModel> order;
  try {
    order = co_await getOrderDetail(orderId);
  } catch (const std::exception&) {
    order.reset();
  }
  co_return order;
}

QCoro::Task<OrderDetailModel> OrderRemoteDataSourceImpl::collectMoneyNew(qint64 orderId,
                                                                         QList<PaymentInputEntity> payments) {
  // The payments are turned into JSON before the request starts, so the body does not depend on
  // the caller's list afterwards.
  const QJsonObject body{{QStringLiteral("order_id"), orderId},
                         {QStringLiteral("payments"), paymentsJson(payments)}};
  return fetchReply(client_->post(orderPath("collectMoney"), body),
                    [](const ApiResponse& reply) { return readOrder(dataOf(reply)); });
}

QCoro::Task<QJsonValue> OrderRemoteDataSourceImpl::collectMoneyForDebtNew(QList<PaymentInputEntity> payments,
                                                                          qint64 receiptId) {
  // Paying off a debt is addressed by receipt, not by order as in collectMoneyNew. The reader
  // checks no shape, so null is a valid result here.
  const QJsonObject body{{QStringLiteral("receipt_id"), receiptId},
                         {QStringLiteral("payments"), paymentsJson(payments)}};
  return fetchReply(client_->post(orderPath("collectMoneyForDebt"), body),
                    [](const ApiResponse& reply) { return dataOf(reply); });
}

QCoro::Task<ReceiptDetailModel> OrderRemoteDataSourceImpl::getReceiptDetail(qint64 orderId) {
  return fetchReply(
      client_->get(orderPath("getReceiptDetail"), {{QStringLiteral("order_id"), number(orderId)}}),
      [](const ApiResponse& reply) {
        const QJsonValue data = dataOf(reply);
        // With null data, a text message from the server is a better error than a failed read. If
        // there is no such text, the null goes on to objectAt, which throws.
        if (data.isNull()) {
          const QJsonValue message = reply.data.toObject().value(QStringLiteral("message"));
          if (message.isString()) throw ServerException(message.toString());
        }
        const QJsonObject object =
            objectAt(data, QStringLiteral("ReceiptDetailModel"), QStringLiteral("data"));
        return ReceiptDetailModel::fromJson(object).valueOrThrow();
      });
}

QCoro::Task<QList<PaymentMethodModel>> OrderRemoteDataSourceImpl::getPaymentMethods() {
  return fetchReply(client_->get(orderPath("getPaymentMethods")), [](const ApiResponse& reply) {
    // Null data throws here, unlike in readOrderList, so a missing list is not mistaken for having
    // no payment methods.
    return readList(dataOf(reply), QStringLiteral("PaymentMethodModel"), &PaymentMethodModel::fromJson);
  });
}

QCoro::Task<OrderDetailModel> OrderRemoteDataSourceImpl::updatePaymentMethod(qint64 orderId,
                                                                             qint64 paymentMethodId) {
  const QJsonObject body{{QStringLiteral("order_id"), orderId},
                         {QStringLiteral("payment_method_id"), paymentMethodId}};
  return fetchReply(client_->post(orderPath("updatePaymentMethod"), body),
                    [](const ApiResponse& reply) { return readOrder(dataOf(reply)); });
}

// Customer and invoice.

QCoro::Task<OrderDetailModel> OrderRemoteDataSourceImpl::updateCustomerInfo(qint64 customerId,
                                                                            qint64 orderId) {
  const QJsonObject body{{QStringLiteral("order_id"), orderId}, {QStringLiteral("customer_id"), customerId}};
  return fetchReply(client_->post(orderPath("updateCustomerInfo"), body),
                    [](const ApiResponse& reply) { return readOrder(dataOf(reply)); });
}

QString OrderRemoteDataSourceImpl::uploadFileName(const QString& path) {
  // lastIndexOf gives -1 when a separator is missing, so a bare name is kept whole by mid(0). For
  // "C:\scan\bill.jpg" the last separator is at 7 and mid(8) gives "bill.jpg".
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  QString name = path.mid(cut + 1);
  // The name ends up in a multipart header, where a quote or a line break could end the file name
  // early. Removing characters can leave nothing, which updateInvoiceInfo covers with a fixed
  // name.
  name.removeIf([](QChar c) { return c == QLatin1Char('"') || isControl(c); });
  return name;
}

QCoro::Task<OrderDetailModel> OrderRemoteDataSourceImpl::updateInvoiceInfo(
    qint64 invoice, std::optional<QString> invoicePhotoPath, qint64 orderId) {
  MultipartBody body;
  // Form fields are text, so the numbers are converted, whereas the JSON bodies of the other
  // operations carry them as numbers.
  body.fields = {{QStringLiteral("order_id"), number(orderId)}, {QStringLiteral("invoice"), number(invoice)}};
  if (invoicePhotoPath) {
    QFile file(*invoicePhotoPath);
    // An unreadable photo stops the operation before anything is sent, so the invoice data is not
    // updated without its picture.
    if (!file.open(QIODevice::ReadOnly)) {
      throw ServerException(QStringLiteral("Không đọc được ảnh thông tin hóa đơn: ") + file.errorString());
    }
    MultipartFile photo;
    photo.fieldName = QStringLiteral("invoice_info_photo");
    photo.fileName = uploadFileName(*invoicePhotoPath);
    // Happens when the path ends in a separator or its name held only removed characters.
    if (photo.fileName.isEmpty()) photo.fileName = QStringLiteral("invoice_info_photo");
    photo.contentType =
        QMimeDatabase().mimeTypeForFile(*invoicePhotoPath, QMimeDatabase::MatchExtension).name();
    // The whole photo is read into memory, so the file need not stay open while the request runs.
    photo.bytes = file.readAll();
    body.files.append(std::move(photo));
  }
  // Awaiting here makes the function a coroutine, so the exception for an unreadable photo reaches
  // the caller through the task, like a network failure.
  co_return co_await fetchReply(
      client_->post(orderPath("updateReturnedProduct"), std::move(body)), [](const ApiResponse& reply) {
        // The order is nested one level deeper in this reply, so both levels are checked and an
        // error names the one that failed.
        const QJsonObject data =
            objectAt(dataOf(reply), QStringLiteral("OrderDetailModel"), QStringLiteral("data"));
        return readOrder(data.value(QStringLiteral("order")), QStringLiteral("data.order"));
      });
}

// Finds the customer list in several reply shapes, trying named members before falling back to the
// first list found. A shape without a list gives an empty array, which searchCustomers shows as no
// match.
QJsonArray OrderRemoteDataSourceImpl::customerListOf(const QJsonValue& reply) {
  if (reply.isArray()) return reply.toArray();
  if (!reply.isObject()) return {};
  const QJsonObject object = reply.toObject();
  std::optional<QJsonArray> list;
  // The mere presence of "data" decides the branch. If it is null or a text, "customers" and
  // "results" beside it are not tried and the result is empty.
  if (object.contains(QStringLiteral("data"))) {
    const QJsonValue data = object.value(QStringLiteral("data"));
    if (data.isArray()) {
      list = data.toArray();
    } else if (data.isObject()) {
      const QJsonObject inner = data.toObject();
      // "data" wins over "customers" when both are lists; any other list is taken only when
      // neither is one.
      if (inner.value(QStringLiteral("data")).isArray()) {
        list = inner.value(QStringLiteral("data")).toArray();
      } else if (inner.value(QStringLiteral("customers")).isArray()) {
        list = inner.value(QStringLiteral("customers")).toArray();
      } else {
        list = firstList(inner);
      }
    }
  } else if (object.value(QStringLiteral("customers")).isArray()) {
    list = object.value(QStringLiteral("customers")).toArray();
  } else if (object.value(QStringLiteral("results")).isArray()) {
    list = object.value(QStringLiteral("results")).toArray();
  } else {
    list = firstList(object);
  }
  return list.value_or(QJsonArray());
}

QCoro::Task<QList<CustomerModel>> OrderRemoteDataSourceImpl::searchCustomers(QString keyword) {
  const ApiClient::Query query{{QStringLiteral("keyword"), keyword},
                               {QStringLiteral("limit"), QStringLiteral("15")}};
  return fetchReply(client_->get(kCustomer, query), [](const ApiResponse& reply) {
    // customerListOf always gives an array, so only an element that is not an object can fail the
    // shape check of readList.
    return readList(customerListOf(reply.data), QStringLiteral("CustomerModel"), &CustomerModel::fromJson);
  });
}

QCoro::Task<CustomerModel> OrderRemoteDataSourceImpl::createCustomer(QString firstName, qint64 gender,
                                                                     QString lastName, QString phone) {
  // full_name puts the last name first: last name "A" and first name "B" give "A B".
  const QJsonObject body{{QStringLiteral("first_name"), firstName},
                         {QStringLiteral("last_name"), lastName},
                         {QStringLiteral("full_name"), lastName + QLatin1Char(' ') + firstName},
                         {QStringLiteral("phone"), phone},
                         {QStringLiteral("gender"), gender}};
  return fetchReply(client_->post(kCustomer, body), [](const ApiResponse& reply) {
    return CustomerModel::fromJson(
        objectAt(dataOf(reply), QStringLiteral("CustomerModel"), QStringLiteral("data")));
  });
}

// Returned products.

QCoro::Task<bool> OrderRemoteDataSourceImpl::answerReturnedProducts(QString path, QJsonObject extraBody,
                                                                    qint64 orderId, QString refusedMessage) {
  QJsonObject body{{QStringLiteral("order_id"), orderId}};
  // insert() replaces an existing key, so an "order_id" inside extraBody would take the place of
  // the argument.
  for (auto it = extraBody.begin(); it != extraBody.end(); ++it) body.insert(it.key(), it.value());
  // refusedMessage is captured by value because the reader can run after this function has
  // returned its task.
  return fetchReply(client_->post(path, body), [refusedMessage](const ApiResponse& reply) {
    // The comparison also checks the JSON type, so 1 or the text "true" does not count as a yes.
    if (dataOf(reply) == QJsonValue(true)) return true;
    // Anything but true is a refusal, never a success.
    const QJsonValue message = reply.data.toObject().value(QStringLiteral("message"));
    // A message of spaces only would show staff an empty error, so it gives way to refusedMessage.
    // Trimming is only for this test; the message itself is thrown as received.
    if (message.isString() && !message.toString().trimmed().isEmpty())
      throw ServerException(message.toString());
    throw ServerException(refusedMessage);
  });
}

QCoro::Task<bool> OrderRemoteDataSourceImpl::confirmReturnedProducts(QJsonObject extraBody, qint64 orderId) {
  // Confirming and rejecting differ only in the path and in the text used when the server gives no
  // reason.
  return answerReturnedProducts(orderPath("confirmReturnedProducts"), std::move(extraBody), orderId,
                                confirmRefusedMessage);
}

QCoro::Task<bool> OrderRemoteDataSourceImpl::rejectReturnedProducts(QJsonObject extraBody, qint64 orderId) {
  return answerReturnedProducts(orderPath("rejectReturnedProducts"), std::move(extraBody), orderId,
                                rejectRefusedMessage);
}

// Shipping.

QCoro::Task<OrderDetailModel> OrderRemoteDataSourceImpl::bookShipping(qint64 orderId,
                                                                      qint64 shippingPartnerId) {
  const QJsonObject body{{QStringLiteral("order_id"), orderId},
                         {QStringLiteral("shipping_partner_id"), shippingPartnerId}};
  return fetchReply(client_->post(orderPath("bookShip"), body),
                    [](const ApiResponse& reply) { return readOrder(dataOf(reply)); });
}

QCoro::Task<OrderDetailModel> OrderRemoteDataSourceImpl::cancelShipping(QString cancelCode,
                                                                        std::optional<QString> comment,
                                                                        QString partnerTransactionId) {
  // A missing comment is sent as an explicit null, so the key is present either way, whereas
  // transferOrderDetail leaves out its optional reason text.
  const QJsonObject body{{QStringLiteral("shipping_partner_transaction_id"), partnerTransactionId},
                         {QStringLiteral("cancel_code"), cancelCode},
                         {QStringLiteral("comment"), comment ? QJsonValue(*comment) : QJsonValue()}};
  return fetchReply(client_->post(orderPath("cancelShip"), body),
                    [](const ApiResponse& reply) { return readOrder(dataOf(reply)); });
}

// Table transfer.

QCoro::Task<QList<TransferTableAreaEntity>> OrderRemoteDataSourceImpl::getTransferTableAreas(
    qint64 restaurantId) {
  return fetchReply(
      client_->get(kTable + QStringLiteral("getTableAreaList"),
                   {{QStringLiteral("restaurant_id"), number(restaurantId)}}),
      [](const ApiResponse& reply) { return objectElements<TransferTableAreaEntity>(dataOf(reply)); });
}

QCoro::Task<QList<TransferTableEntity>> OrderRemoteDataSourceImpl::getTransferTables(qint64 tableAreaId) {
  return fetchReply(client_->get(kTable + QStringLiteral("getTableList"),
                                 {{QStringLiteral("table_area_id"), number(tableAreaId)}}),
                    [](const ApiResponse& reply) {
                      QJsonValue data = dataOf(reply);
                      // Accepts the list directly in "data" or wrapped as "tableList". An object
                      // without that member gives an undefined value, which objectElements reads
                      // as an empty list.
                      if (data.isObject()) data = data.toObject().value(QStringLiteral("tableList"));
                      return objectElements<TransferTableEntity>(data);
                    });
}

QCoro::Task<QList<TransferReasonEntity>> OrderRemoteDataSourceImpl::getTransferReasons() {
  return fetchReply(
      client_->get(orderPath("getTransferReasons"), {{QStringLiteral("channel"), QStringLiteral("POS")}}),
      [](const ApiResponse& reply) {
        QJsonValue data = dataOf(reply);
        // The reasons may come as a list or inside a second "data" level; both end in the same
        // lenient read.
        if (data.isObject()) data = data.toObject().value(QStringLiteral("data"));
        return objectElements<TransferReasonEntity>(data);
      });
}

QCoro::Task<TransferResultEntity> OrderRemoteDataSourceImpl::transferOrderDetail(
    qint64 fromOrderId, QJsonArray items, QString reasonCode, std::optional<QString> reasonText,
    QString requestId, qint64 toOrderId) {
  // request_id is the caller's own and is passed through, so a repeated call carries a new id only
  // if the caller makes one.
  QJsonObject body{{QStringLiteral("request_id"), requestId},
                   {QStringLiteral("from_order_id"), fromOrderId},
                   {QStringLiteral("to_order_id"), toOrderId},
                   {QStringLiteral("reason_code"), reasonCode}};
  // A blank text is left out entirely, and " wrong table " is sent as "wrong table".
  if (reasonText && !reasonText->trimmed().isEmpty()) {
    body.insert(QStringLiteral("reason_text"), reasonText->trimmed());
  }
  body.insert(QStringLiteral("items"), items);
  return fetchReply(client_->post(orderPath("transferOrderDetail"), body), [](const ApiResponse& reply) {
    const QJsonValue data = dataOf(reply);
    // A reply without an object in "data" is read from an empty object, so what the result then
    // holds is up to TransferResultEntity::fromJson.
    return TransferResultEntity::fromJson(data.isObject() ? data.toObject() : QJsonObject());
  });
}

// Engine promotions.

namespace {
// Shared by the three promotion operations, so reading, applying and removing all return the
// resulting promotions in the same form.
EnginePromotionsResultEntity parseEnginePromotions(const ApiResponse& reply) {
  const QJsonValue data =
      reply.data.isObject() ? reply.data.toObject().value(QStringLiteral("data")) : QJsonValue();
  // Null, a list or a missing member ends here with a message for staff instead of a technical
  // read error.
  if (!data.isObject()) throw ServerException(OrderRemoteDataSourceImpl::malformedPromotionsMessage);
  return EnginePromotionsResultEntity::fromJson(data.toObject());
}
}  // namespace

QCoro::Task<EnginePromotionsResultEntity> OrderRemoteDataSourceImpl::getEnginePromotions(qint64 orderId) {
  // Promotions live under the customer path although they are asked for by order. The probe
  // options go with each promotion request and with no other request here.
  return fetchReply(client_->get(kCustomer + QStringLiteral("/enginePromotions"),
                                 {{QStringLiteral("order_id"), number(orderId)}}, ApiClient::probeOptions()),
                    parseEnginePromotions);
}

QCoro::Task<EnginePromotionsResultEntity> OrderRemoteDataSourceImpl::mutateEnginePromotion(
    QString path, std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) {
  QJsonObject body{{QStringLiteral("order_id"), orderId}};
  // Exactly one target is sent. With both a code and promotion id 7, only the code goes out; an
  // empty code counts as not given, and then the id is used.
  if (code && !code->isEmpty()) {
    body.insert(QStringLiteral("code"), *code);
  } else if (promotionId) {
    body.insert(QStringLiteral("promotion_id"), *promotionId);
  } else {
    // Without a target no request is sent.
    throw ServerException(missingPromotionTargetMessage);
  }
  // co_await makes this a coroutine, so the exception above reaches the caller when the task is
  // awaited, not at the call itself.
  co_return co_await fetchReply(client_->post(path, body, ApiClient::probeOptions()), parseEnginePromotions);
}

QCoro::Task<EnginePromotionsResultEntity> OrderRemoteDataSourceImpl::applyEnginePromotion(
    std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) {
  // Applying and removing share the choice of target and the reader; only the path differs.
  return mutateEnginePromotion(kCustomer + QStringLiteral("/applyEnginePromotion"), std::move(code), orderId,
                               promotionId);
}

QCoro::Task<EnginePromotionsResultEntity> OrderRemoteDataSourceImpl::removeEnginePromotion(
    std::optional<QString> code, qint64 orderId, std::optional<qint64> promotionId) {
  return mutateEnginePromotion(kCustomer + QStringLiteral("/removeEnginePromotion"), std::move(code), orderId,
                               promotionId);
}
