/*
 * Lays what staff do in the dialogs over the sample orders: payment method, invoice, returned
 * products, shipments and promotions. Handlers check a request and write the change to one
 * process-wide record, except that confirming returns sets the status in DemoOrders. dressOrder()
 * carries the record onto an order's JSON, so a change must be recorded before the order is read
 * for the answer. Two sample orders also get content of their own, returned products on one and a
 * waiting shipment on the other. Photo links are built from the base URL that serve() stores.
 */
#include "support/demo_dialogs.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QSet>
#include <QString>
#include <cmath>
#include <optional>

#include "support/demo_clock.h"
#include "support/demo_orders.h"
#include "support/fake_back_office.h"
#include "support/test_images.h"

namespace {

const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");
const QString kCustomer = QStringLiteral("/fnb/v1/admin/customer/");
const QString kNoOrder = QStringLiteral("Không tìm thấy đơn hàng");
constexpr qint64 kBillOrder = 52803;       // asks for the bill, with returned products
constexpr qint64 kAssigningOrder = 52812;  // a delivery whose driver is being found

struct Photo {
  QByteArray bytes;
  QByteArray contentType;
};

struct Shipment {
  QString transactionId;
  QDateTime bookedAt;
  std::optional<QString> cancelReason;  // set once cancelled
  QDateTime cancelledAt;
};

struct Cancellation {
  QString reason;
  QDateTime at;
};

// What staff changed through the dialogs while the demo runs.
struct LiveChanges {
  QString baseUrl;
  QHash<qint64, QList<qint64>> promotions;  // applied promotion ids, in the order applied
  QHash<qint64, qint64> paymentMethods;
  QHash<qint64, int> invoices;           // the invoice flag
  QHash<qint64, QString> invoicePhotos;  // the photo's name under invoicePhotoPath
  QHash<QString, Photo> photos;
  QHash<qint64, QList<Shipment>> shipments;  // booked here, after the sample's own
  // Kept apart from the shipments so that the sample's own shipment, which is built anew on each
  // read, can be cancelled too.
  QHash<QString, Cancellation> cancelled;    // by transaction id
  QSet<qint64> returnsRejected;  // their returns are cleared
  // Numbers the uploads, so that a second photo for the same order gets a new name.
  int uploads = 0;
};

LiveChanges& live() {
  static LiveChanges changes;
  return changes;
}

// Reads an id sent as a number or as a numeric string; a missing or unreadable one gives 0.
qint64 idIn(const QJsonObject& body, const char* key) {
  return body.value(QLatin1String(key)).toVariant().toLongLong();
}

// All sizes share one link, since a single image is kept per photo.
QJsonObject picture(const QString& url) {
  return {{"url", url}, {"thumbnail", url}, {"preview", url}, {"original_url", url}, {"preview_url", url}};
}

// The link is empty while no base URL is known; dressOrder() tests for that on the sample's card.
QString photoUrl(const QString& name) {
  return live().baseUrl.isEmpty() ? QString() : live().baseUrl + DemoDialogs::invoicePhotoPath + name;
}

// A photographed company card with the invoice details: header band, text lines, tax code boxes, stamp.
QByteArray drawInvoiceCard() {
  QImage image(480, 360, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0xE8, 0xE4, 0xDC));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // A faint black shape set 6 right and 8 down from the card serves as its shadow, so it is drawn
  // first.
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawRoundedRect(QRectF(34, 30, 420, 300), 10, 10);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(28, 22, 420, 300), 10, 10);
  p.setBrush(QColor(0xC6, 0x28, 0x28));
  p.drawRoundedRect(QRectF(28, 22, 420, 54), 10, 10);
  // Squares off the lower corners of the rounded band, which also ends at y = 76.
  p.drawRect(QRectF(28, 56, 420, 20));
  p.setBrush(QColor(255, 255, 255, 220));
  p.drawRoundedRect(QRectF(48, 40, 220, 10), 5, 5);
  p.drawRoundedRect(QRectF(48, 56, 150, 7), 3.5, 3.5);
  const double widths[] = {330, 290, 350, 240, 310};
  for (int i = 0; i < 5; ++i) {
    p.setBrush(QColor(0x9E, 0x9E, 0x9E));
    p.drawRoundedRect(QRectF(48, 100 + i * 30, 70, 8), 4, 4);
    p.setBrush(QColor(0x42, 0x42, 0x42));
    // Labels are all 70 wide while the values vary: the first row's is 330 - 110 = 220.
    p.drawRoundedRect(QRectF(128, 100 + i * 30, widths[i] - 110, 8), 4, 4);
  }
  p.setPen(QPen(QColor(0x42, 0x42, 0x42), 1.5));
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 10; ++i) p.drawRect(QRectF(48 + i * 24, 262, 20, 26));
  p.setPen(QPen(QColor(0xC6, 0x28, 0x28, 170), 4));
  p.drawEllipse(QRectF(352, 230, 76, 76));
  p.drawEllipse(QRectF(364, 242, 52, 52));
  // Painting must be finished before the image is encoded.
  p.end();
  return pngBytes(image);
}

const Photo& staticPhoto() {
  static const Photo photo{drawInvoiceCard(), "image/png"};
  return photo;
}

// "date" is when the shipment last changed: its booking, or its cancellation.
QJsonObject shipmentJson(const QJsonObject& order, const Shipment& s, qint64 index) {
  const bool cancelled = s.cancelReason.has_value();
  // Order 52812 gives 760 + 12 = 772 for its first shipment and 773 for the next, so ids stay
  // distinct within an order.
  return {{"id", 760 + order.value("id").toInteger() % 100 + index},
          {"partner_id", 2},
          {"order_id", order.value("id")},
          {"date", DemoClock::stamp(cancelled ? s.cancelledAt : s.bookedAt)},
          {"parner_transaction_id", s.transactionId},
          {"service_code", "SGN-BIKE"},
          {"is_cod", 1},
          {"status", cancelled ? "CANCELLED" : "ASSIGNING"},
          {"path_status", cancelled ? "cancelled" : "assigning"},
          {"driver_name", QString()},
          {"driver_phone", QString()},
          {"cancel_reason", cancelled ? QJsonValue(*s.cancelReason) : QJsonValue()},
          {"shipping_fee", 15000},
          {"cod_commission_fee", 0}};
}

// The sample's own shipments, then those booked here, oldest first.
QList<Shipment> shipmentsOf(qint64 orderId) {
  QList<Shipment> list;
  if (orderId == kAssigningOrder) {
    // Booked just before the demo started; a driver is still being found.
    list.append({QStringLiteral("AHM-88812"), DemoClock::start().addSecs(-4 * 60), {}, {}});
  }
  list.append(live().shipments.value(orderId));
  for (Shipment& s : list) {
    const auto cancelled = live().cancelled.constFind(s.transactionId);
    if (cancelled == live().cancelled.constEnd()) continue;
    // Even an empty reason sets the optional, and that is what makes the shipment count as
    // cancelled.
    s.cancelReason = cancelled->reason;
    s.cancelledAt = cancelled->at;
  }
  return list;
}

double subtotalOf(const QJsonObject& order) { return DemoOrders::subtotal(order); }

// A percent above 0 decides the discount, otherwise the fixed amount does; with both at 0 the
// offer is a gift and takes nothing off.
struct Offer {
  qint64 id;
  const char* code;
  const char* name;
  const char* description;
  double percent;
  double amount;
  double minimum;
  qint64 excludes;  // the offer it cannot be combined with, 0 for none
};

const QList<Offer>& offers() {
  // Offers 21 and 25 name each other, because refusal() looks only at what the offer being added
  // excludes.
  static const QList<Offer> all{
      {21, nullptr, "Giảm 10% khung giờ trưa", "Áp dụng 10:30 - 13:30 các ngày trong tuần", 10, 0, 0, 25},
      {25, nullptr, "Combo gia đình giảm 15%", "Không áp chung với ưu đãi khung giờ trưa", 15, 0, 200000, 21},
      {22, nullptr, "Thành viên Vàng giảm 5%", "Dành cho hội viên hạng Vàng", 5, 0, 0, 0},
      {23, "KIMO50K", "Voucher KIMO50K", "Giảm 50.000 đ cho hóa đơn từ 300.000 đ", 0, 50000, 300000, 0},
      {24, nullptr, "Tặng trà đào cho đơn từ 500.000 đ", "Tặng 1 ly trà đào cam sả", 0, 0, 500000, 0},
  };
  return all;
}

// Percentages are rounded to a whole amount: 15% of 333333 is 49999.95 and becomes 50000.
double discountOf(const Offer& offer, double subtotal) {
  return offer.percent > 0 ? std::round(subtotal * offer.percent / 100) : offer.amount;
}

const Offer* offerOf(qint64 id) {
  for (const Offer& offer : offers()) {
    if (offer.id == id) return &offer;
  }
  return nullptr;
}

// Why an offer cannot be applied to the order now, or none.
std::optional<QString> refusal(const Offer& offer, const QJsonObject& order, const QList<qint64>& applied) {
  // The minimum is tested first, and reaching it exactly is enough: KIMO50K on 250000 is refused
  // as "Đơn tối thiểu 300.000 đ", on 300000 it passes. enginePromotions() names its reason in the
  // same order, so keep the two in step.
  if (subtotalOf(order) < offer.minimum) {
    return QStringLiteral("Đơn tối thiểu %1 đ")
        .arg(QLocale(QLocale::Vietnamese).toString(offer.minimum, 'f', 0));
  }
  if (offer.excludes && applied.contains(offer.excludes)) {
    return QStringLiteral("Không áp chung được với ưu đãi đang áp");
  }
  return std::nullopt;
}

void applyPromotions(QJsonObject& order, const QList<qint64>& applied) {
  // Returning here leaves an order without promotions as it came, with any discount of its own.
  if (applied.isEmpty()) return;
  // Each discount is taken from the full subtotal, not from what an earlier one left: on 400000,
  // offers 22 and 23 give 20000 + 50000 = 70000.
  const double subtotal = subtotalOf(order);
  QJsonArray list;
  double total = 0;
  for (qint64 id : applied) {
    const Offer* offer = offerOf(id);
    if (!offer) continue;
    const double discount = discountOf(*offer, subtotal);
    total += discount;
    // The list is still empty while the first entry is built, so that one alone becomes primary.
    list.append(
        QJsonObject{{"promotion_id", id},
                    {"name", QString::fromUtf8(offer->name)},
                    {"code", offer->code ? QJsonValue(QString::fromLatin1(offer->code)) : QJsonValue()},
                    {"discount_amount", discount},
                    {"is_primary", list.isEmpty()}});
  }
  // The voucher fields describe a single campaign, so the offer applied first fills them.
  // offerOf() finds it because the record holds only ids that offers() lists.
  const Offer* first = offerOf(applied.first());
  order["applied_promotions"] = list;
  order["discount_coupon"] = total;  // the order's totals follow in DemoOrders
  order["voucher_issue_id"] = 900 + first->id;
  order["voucher_issue"] =
      QJsonObject{{"id", 900 + first->id},
                  {"campaign_id", first->id},
                  {"status", 1},
                  {"type", QJsonValue()},
                  {"campaign", QJsonObject{{"id", first->id},
                                           {"name", QString::fromUtf8(first->name)},
                                           {"discount_description", QString::fromUtf8(first->description)},
                                           {"base_amount_type", 2},
                                           {"calculate_type", first->percent > 0 ? 2 : 1},
                                           {"fixed_amount", first->amount},
                                           {"percentage", first->percent},
                                           {"max_amount_of_percentage", QJsonValue()}}}};
}

FakeReply dressedOrder(qint64 id) {
  QJsonObject order = DemoOrders::order(id);
  if (order.isEmpty()) return FakeReply::error(404, kNoOrder);
  return FakeReply::ok(order);
}

QJsonArray allOrders() {
  QJsonArray all = DemoOrders::orders(12);
  for (const QJsonValue& order : DemoOrders::orders(27)) all.append(order);
  return all;
}

}  // namespace

namespace DemoDialogs {

// Meant for an order not yet dressed: booked shipments are appended to shipping_orders, so a
// second pass would list them twice. Fields with no recorded change keep the values they came
// with, apart from the two special orders.
void dressOrder(QJsonObject& order) {
  const qint64 id = order.value("id").toInteger();
  LiveChanges& changes = live();

  if (id == kBillOrder) {
    QJsonArray lines = order.value("order_details").toArray();
    const bool rejected = changes.returnsRejected.contains(id);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      QJsonObject line = lines[i].toObject();
      // Of the spring rolls one came back, of the peach teas two.
      line["returned_quantity"] = rejected ? 0 : (i == 1 ? 1.0 : (i == 3 ? 2.0 : 0.0));
      // toObject() returned a copy, so the changed line must be put back; the same goes for the
      // payment below.
      lines[i] = line;
    }
    order["order_details"] = lines;
    QJsonObject payment = order.value("order_payment").toObject();
    payment["bill_splitting"] = 1;
    payment["bill_splitting_note"] = QStringLiteral("Tách 2 hóa đơn: phòng kinh doanh và phòng kế toán");
    // The bill order asks for an invoice from the start. A recorded invoice flag replaces this
    // further down, so that block must stay after this one.
    payment["invoice"] = 1;
    const QString url = photoUrl(QString::number(id) + QStringLiteral(".png"));
    payment["invoice_info_photo"] = url.isEmpty() ? QJsonValue() : QJsonValue(picture(url));
    order["order_payment"] = payment;
  }

  const QList<Shipment> shipments = shipmentsOf(id);
  if (!shipments.isEmpty()) {
    QJsonArray list = order.value("shipping_orders").toArray();
    // For this order shipmentsOf() already supplies the sample's shipment, so the list starts
    // empty.
    if (id == kAssigningOrder) list = {};
    for (qsizetype i = 0; i < shipments.size(); ++i) list.append(shipmentJson(order, shipments.at(i), i));
    order["shipping_orders"] = list;
  }

  if (changes.paymentMethods.contains(id)) order["payment_method"] = changes.paymentMethods.value(id);
  if (changes.invoices.contains(id)) {
    QJsonObject payment = order.value("order_payment").toObject();
    const int flag = changes.invoices.value(id);
    payment["invoice"] = flag;
    // With flag 0 the photo becomes null, even on the bill order, whose card was put in above.
    const QString photo = changes.invoicePhotos.value(id);
    payment["invoice_info_photo"] =
        flag == 1 && !photo.isEmpty() ? QJsonValue(picture(photoUrl(photo))) : QJsonValue();
    order["order_payment"] = payment;
  }
  // Comes last, so the subtotal is taken from the order with its returned quantities already
  // filled in.
  applyPromotions(order, changes.promotions.value(id));
}

// Lists the offers with their state for this order and changes nothing. With a subtotal of 250000
// and offer 21 applied, 21 and 22 are usable, 25 is switchable, 23 and 24 are unusable, and
// discount_total is 25000.
QJsonObject enginePromotions(const QJsonObject& order, const QList<qint64>& applied) {
  const double subtotal = subtotalOf(order);
  QJsonArray list;
  double total = 0;
  for (const Offer& offer : offers()) {
    const bool on = applied.contains(offer.id);
    // An applied offer is not tested again: it gets no reason and stays eligible, even if the
    // subtotal has since dropped below its minimum.
    const std::optional<QString> why = on ? std::nullopt : refusal(offer, order, applied);
    const bool blocked = !on && offer.excludes && applied.contains(offer.excludes);
    const bool tooSmall = !on && subtotal < offer.minimum;
    QString state = QStringLiteral("usable");
    // Too small a subtotal outranks a conflict: at 150000 with 21 applied, offer 25 is unusable,
    // though blocked_by still names 21.
    if (!on && tooSmall) {
      state = QStringLiteral("unusable");
    } else if (blocked) {
      state = QStringLiteral("switchable");
    } else if (!on && offer.code) {
      // This state is reached only when nothing else is in the way. The needs_code field below
      // ignores the minimum, so KIMO50K on 250000 is unusable and still has it true.
      state = QStringLiteral("needs_code");
    }
    const bool gift = offer.percent == 0 && offer.amount == 0;
    const double discount = discountOf(offer, subtotal);
    // Only applied offers add to the total. The others just carry an estimate, which is null for
    // gifts and for offers below their minimum.
    if (on) total += discount;
    list.append(QJsonObject{
        {"promotion_id", offer.id},
        {"code", offer.code ? QJsonValue(QString::fromLatin1(offer.code)) : QJsonValue()},
        {"name", QString::fromUtf8(offer.name)},
        {"description", QString::fromUtf8(offer.description)},
        {"eligible", !tooSmall},
        {"selectable", !tooSmall && !blocked},
        {"applied", on},
        {"auto_would_apply", offer.id == 21},
        {"auto_apply", offer.id == 21},
        {"needs_code", offer.code != nullptr && !on},
        {"state", state},
        {"reason", why ? QJsonValue(tooSmall ? "min_order_amount" : "not_stackable") : QJsonValue()},
        {"reason_message", why ? QJsonValue(*why) : QJsonValue()},
        {"stackable_with", QJsonArray{22, 23}},
        {"blocked_by", blocked ? QJsonArray{offer.excludes} : QJsonArray()},
        {"min_order_amount", offer.minimum},
        {"reward_summary",
         QJsonObject{{"kind", offer.percent > 0 ? "percent" : (gift ? "gift" : "amount")},
                     {"scope", "order"},
                     {"percent", offer.percent > 0 ? QJsonValue(offer.percent) : QJsonValue()},
                     {"amount", offer.amount > 0 ? QJsonValue(offer.amount) : QJsonValue()}}},
        {"period", QJsonObject{{"start_at", "2026-01-01T00:00:00Z"}, {"end_at", "2026-12-31T23:59:59Z"}}},
        {"estimated_discount", gift || tooSmall ? QJsonValue() : QJsonValue(discount)}});
  }
  return {{"order_id", order.value("id")},  {"stage", "write"},   {"reason", QJsonValue()},
          {"reason_message", QJsonValue()}, {"promotions", list}, {"discount_total", total}};
}

void reset() {
  // The base URL belongs to the server, not to what staff changed, and only serve() sets it;
  // dropping it would leave the photo links without a host.
  const QString base = live().baseUrl;
  live() = LiveChanges{};
  live().baseUrl = base;
}

// Registers the handlers but keeps changes recorded earlier. To start from an empty record call
// reset() before this, not after, as reset() would also drop the promotion put on order 52808
// here.
void serve(FakeBackOffice& server) {
  live().baseUrl = server.baseUrl().toString();
  live().promotions.insert(52808, {21});

  // The invoice photos: the sample's card and what staff uploaded.
  server.onRequest("GET", invoicePhotoPath + QStringLiteral("*"), [](const RecordedRequest& request) {
    const QString name = request.path.mid(invoicePhotoPath.size());
    // contains() comes before the [] lookup, which would otherwise store an empty photo under
    // whatever name is asked for. The pointer into the hash is used at once, before anything is
    // inserted.
    const Photo* photo = name == QString::number(kBillOrder) + QStringLiteral(".png") ? &staticPhoto()
                         : live().photos.contains(name)                               ? &live().photos[name]
                                                                                      : nullptr;
    if (!photo) return FakeReply::error(404, QStringLiteral("Không có ảnh"));
    return FakeReply::withRaw(200, photo->bytes, photo->contentType);
  });

  // Payment method.
  server.onRequest("POST", kOrder + "updatePaymentMethod", [](const RecordedRequest& request) {
    const QJsonObject body = request.json.toObject();
    const qint64 id = idIn(body, "order_id");
    const qint64 method = idIn(body, "payment_method_id");
    // A missing or unreadable method reads as 0 and so falls outside the range.
    if (method < 1 || method > 4)
      return FakeReply::error(422, QStringLiteral("Phương thức thanh toán không hợp lệ"));
    if (DemoOrders::order(id).isEmpty()) return FakeReply::error(404, kNoOrder);
    live().paymentMethods.insert(id, method);
    return dressedOrder(id);
  });

  // Invoice request, with the photo kept and served back.
  server.onRequest("POST", kOrder + "updateReturnedProduct", [](const RecordedRequest& request) {
    const ReceivedPart* idPart = request.part("order_id");
    const ReceivedPart* invoice = request.part("invoice");
    if (!idPart || !invoice) return FakeReply::error(422, QStringLiteral("Thiếu thông tin hóa đơn"));
    const qint64 id = idPart->text().toLongLong();
    if (DemoOrders::order(id).isEmpty()) return FakeReply::error(404, kNoOrder);
    const int flag = invoice->text().toInt();
    if (const ReceivedPart* photo = request.part("invoice_info_photo")) {
      const QString suffix = QFileInfo(photo->fileName).suffix().toLower();
      // If the first upload is a PNG for order 52810, it is named 52810-1.png; a file name without
      // a suffix gets jpg.
      const QString name =
          QStringLiteral("%1-%2.%3").arg(id).arg(++live().uploads).arg(suffix.isEmpty() ? "jpg" : suffix);
      QByteArray type = photo->contentType.toLatin1();
      if (type.isEmpty() || type == "application/octet-stream") type = "image/" + suffix.toLatin1();
      live().photos.insert(name, {photo->data, type});
      live().invoicePhotos.insert(id, name);
    } else if (flag == 1 && !live().invoicePhotos.contains(id) && id != kBillOrder) {
      // Asking for an invoice needs a photo, sent now or kept from an earlier request; the bill
      // order is exempt.
      return FakeReply::error(422, QStringLiteral("Vui lòng gửi ảnh thông tin hóa đơn"));
    }
    live().invoices.insert(id, flag);
    // With the name gone, asking again later needs a new photo, except on the bill order. This
    // runs after the upload branch, so a photo sent along with flag 0 is not shown either.
    if (flag != 1) live().invoicePhotos.remove(id);
    return FakeReply::ok(QJsonObject{{"order", DemoOrders::order(id)}});
  });

  // Returned products: confirming keeps them off the bill and moves the order on to
  // billing; rejecting puts them back on it.
  for (const bool confirm : {true, false}) {
    const QString path = kOrder + (confirm ? "confirmReturnedProducts" : "rejectReturnedProducts");
    // The flag is captured by value, since the loop variable is gone by the time a request comes.
    server.onRequest("POST", path, [confirm](const RecordedRequest& request) {
      const qint64 id = idIn(request.json.toObject(), "order_id");
      if (DemoOrders::order(id).isEmpty()) return FakeReply::error(404, kNoOrder);
      if (confirm) {
        DemoOrders::setStatus(id, 9);
      } else {
        // dressOrder() reads this mark only for the bill order, where it sets the returned
        // quantities to 0.
        live().returnsRejected.insert(id);
      }
      return FakeReply::ok(true);
    });
  }

  // Deliveries: a booked shipment waits for a driver until it is cancelled.
  server.onRequest("POST", kOrder + "bookShip", [](const RecordedRequest& request) {
    const qint64 id = idIn(request.json.toObject(), "order_id");
    const QJsonObject order = DemoOrders::order(id);
    if (order.isEmpty()) return FakeReply::error(404, kNoOrder);
    if (order.value("type").toInt() != 1)
      return FakeReply::error(422, QStringLiteral("Đơn không phải giao hàng"));
    // An order has one open shipment at a time: any status but CANCELLED or FAILED blocks a new
    // booking.
    for (const QJsonValue& shipment : order.value("shipping_orders").toArray()) {
      const QString status = shipment.toObject().value("status").toString();
      if (status != QLatin1String("CANCELLED") && status != QLatin1String("FAILED"))
        return FakeReply::error(422, QStringLiteral("Đơn đang có chuyến giao hàng"));
    }
    QList<Shipment>& booked = live().shipments[id];
    // Order 52807's first booking is AHM-98071 and, once that is cancelled, the next is AHM-98072.
    // Cancelled bookings stay in the list and count, which matters because cancellations are
    // looked up by this id: a reused one would show up cancelled at once.
    booked.append({QStringLiteral("AHM-9%1%2").arg(id % 1000, 3, 10, QLatin1Char('0')).arg(booked.size() + 1),
                   DemoClock::now(),
                   {},
                   {}});
    return dressedOrder(id);
  });
  server.onRequest("POST", kOrder + "cancelShip", [](const RecordedRequest& request) {
    const QJsonObject body = request.json.toObject();
    const QString transaction = body.value("shipping_partner_transaction_id").toString();
    // A comment wins when it is a string, even an empty one; otherwise the cancel code is the
    // reason.
    const QString reason = body.value("comment").isString() ? body.value("comment").toString()
                                                            : body.value("cancel_code").toString();
    for (const QJsonValue& value : allOrders()) {
      const qint64 id = value.toObject().value("id").toInteger();
      for (const Shipment& s : shipmentsOf(id)) {
        if (s.transactionId != transaction) continue;
        if (s.cancelReason) return FakeReply::error(422, QStringLiteral("Chuyến giao hàng đã bị hủy"));
        // The booking itself is left as it is; shipmentsOf() applies this entry the next time it
        // builds the list.
        live().cancelled.insert(transaction, {reason, DemoClock::now()});
        return dressedOrder(id);
      }
    }
    return FakeReply::error(404, QStringLiteral("Không tìm thấy chuyến giao hàng"));
  });

  // The promotion engine, remembering what is applied on each order.
  server.onRequest("GET", kCustomer + "enginePromotions", [](const RecordedRequest& request) {
    const qint64 id = request.queryValue("order_id").value_or("0").toLongLong();
    const QJsonObject order = DemoOrders::order(id);
    if (order.isEmpty()) return FakeReply::error(404, kNoOrder);
    return FakeReply::ok(enginePromotions(order, live().promotions.value(id)));
  });
  for (const bool apply : {true, false}) {
    const QString path = kCustomer + (apply ? "applyEnginePromotion" : "removeEnginePromotion");
    server.onRequest("POST", path, [apply](const RecordedRequest& request) {
      const QJsonObject body = request.json.toObject();
      const qint64 id = idIn(body, "order_id");
      const QJsonObject order = DemoOrders::order(id);
      if (order.isEmpty()) return FakeReply::error(404, kNoOrder);
      const Offer* offer = nullptr;
      // A code, if sent, decides alone and promotion_id is ignored. Case and outer spaces don't
      // matter: " kimo50k " finds offer 23.
      if (body.contains("code")) {
        const QString code = body.value("code").toString().trimmed();
        for (const Offer& candidate : offers()) {
          if (candidate.code && code.compare(QLatin1String(candidate.code), Qt::CaseInsensitive) == 0) {
            offer = &candidate;
          }
        }
        if (!offer) return FakeReply::error(422, QStringLiteral("Mã ưu đãi không tồn tại hoặc đã hết hạn"));
      } else {
        offer = offerOf(idIn(body, "promotion_id"));
        if (!offer) return FakeReply::error(404, QStringLiteral("Không tìm thấy ưu đãi"));
      }
      // The reference points into the hash, so nothing may be inserted into promotions until the
      // handler returns.
      QList<qint64>& applied = live().promotions[id];
      // Applying an offer twice succeeds without change, while removing one that is not applied is
      // refused.
      if (apply && !applied.contains(offer->id)) {
        if (const std::optional<QString> why = refusal(*offer, order, applied))
          return FakeReply::error(422, *why);
        applied.append(offer->id);
      } else if (!apply) {
        if (!applied.contains(offer->id))
          return FakeReply::error(422, QStringLiteral("Ưu đãi chưa được áp cho đơn"));
        applied.removeAll(offer->id);
      }
      // The order is read again because the one above predates the change.
      return FakeReply::ok(enginePromotions(DemoOrders::order(id), applied));
    });
  }
}

}  // namespace DemoDialogs
