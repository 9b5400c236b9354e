/*
 * Holds a fixed menu and answers the admin product list and picture requests from it. The list
 * handler turns the items into JSON, whose avatar links point back to the same server under
 * picturePath. A request for such a link goes through picture(), which draws the dish with
 * QPainter on first use and keeps the PNG bytes for later calls. The item's look picks the drawing
 * and also decides several JSON fields. serve() reads the server's base URL once, so that URL must
 * be final before serve() is called.
 */
#include "support/demo_products.h"

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "support/fake_back_office.h"
#include "support/test_images.h"

namespace {

// Besides picking the drawing, the look drives toJson(): combo sets the product type, glass and
// cup shorten the preparation time, glass makes an item returnable and towel needs no processing.
enum class Look { bowl, plate, roll, glass, cup, combo, towel };

struct Item {
  qint64 id;
  const char* name;
  double price;
  // Sent unchanged as price_discount; 0 on items without one.
  double discount;
  const char* unit;  // "" for none
  Look look;
  QColor colour;        // the dish's main colour
  bool picture = true;  // false: the product has no picture
};

// Built on the first call and shared by reference afterwards, so callers that reorder it must take
// a copy, as products() does.
const QList<Item>& items() {
  static const QList<Item> all{
      {301, "Phở bò tái", 65000, 0, "Tô", Look::bowl, QColor(0xC8, 0x6B, 0x3C)},
      {302, "Phở bò viên", 60000, 0, "Tô", Look::bowl, QColor(0x8D, 0x5A, 0x3B)},
      {303, "Phở đặc biệt", 85000, 79000, "Tô", Look::bowl, QColor(0xB2, 0x3A, 0x22)},
      {304, "Bún chả Hà Nội", 55000, 0, "Phần", Look::plate, QColor(0x9C, 0x4F, 0x1E)},
      {305, "Gỏi cuốn tôm thịt", 45000, 0, "Phần", Look::roll, QColor(0xF2, 0xA0, 0x8B)},
      {306, "Chả giò", 50000, 45000, "Đĩa", Look::roll, QColor(0xD9, 0x8E, 0x2B)},
      {307, "Cơm tấm sườn bì", 60000, 0, "Đĩa", Look::plate, QColor(0xE0, 0x8A, 0x3A)},
      {308, "Bánh mì thịt", 30000, 0, "Ổ", Look::roll, QColor(0xE8, 0xB0, 0x5A)},
      {309, "Trà đá", 5000, 0, "Ly", Look::glass, QColor(0xD8, 0xA8, 0x4E)},
      {310, "Trà đào cam sả", 40000, 35000, "Ly", Look::glass, QColor(0xF5, 0x9E, 0x42)},
      {311, "Cà phê sữa đá", 29000, 0, "Ly", Look::cup, QColor(0x6F, 0x4E, 0x37)},
      {312, "Nước cam", 35000, 0, "Ly", Look::glass, QColor(0xFF, 0x98, 0x00)},
      {313, "Quẩy", 5000, 0, "", Look::roll, QColor(0xE3, 0xB3, 0x6B)},
      {410, "Combo nướng 4 người", 399000, 359000, "Phần", Look::combo, QColor(0xA8, 0x3F, 0x2B)},
      {411, "Combo trưa văn phòng", 89000, 0, "Phần", Look::combo, QColor(0x4C, 0xAF, 0x50)},
      {501, "Khăn lạnh", 2000, 0, "Cái", Look::towel, QColor(0xFF, 0xFF, 0xFF), false},
  };
  return all;
}

// The white body is painted after the broth and the meat, and its straight top edge at y 68 hides
// the lower half of the rim, which makes the food look as if it lies inside.
void drawBowl(QPainter& p, const QColor& colour) {
  p.setBrush(QColor(0xF5, 0xF0, 0xE6));
  p.drawEllipse(QRectF(26, 48, 108, 40));  // the broth's rim
  p.setBrush(colour.lighter(150));
  p.drawEllipse(QRectF(34, 53, 92, 28));
  p.setBrush(colour);
  for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(48 + i * 22, 58, 20, 12));  // meat
  p.setBrush(QColor(0x6A, 0xB0, 0x4C));
  p.drawEllipse(QRectF(76, 56, 10, 6));
  QPainterPath body;
  body.moveTo(26, 68);
  body.cubicTo(30, 126, 130, 126, 134, 68);
  body.closeSubpath();
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawPath(body);
  p.setBrush(QColor(0x1E, 0x6F, 0xB5));
  p.drawRect(QRectF(46, 96, 68, 5));  // the bowl's blue band
}

void drawPlate(QPainter& p, const QColor& colour) {
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawEllipse(QRectF(20, 44, 120, 80));
  p.setBrush(QColor(0xFA, 0xF7, 0xEF));
  p.drawEllipse(QRectF(36, 56, 88, 56));
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(46, 66, 42, 24), 10, 10);
  p.setBrush(QColor(0xF7, 0xF3, 0xDC));
  p.drawEllipse(QRectF(82, 70, 34, 26));  // rice
  p.setBrush(QColor(0x6A, 0xB0, 0x4C));
  p.drawEllipse(QRectF(62, 90, 22, 10));
}

void drawRoll(QPainter& p, const QColor& colour) {
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawEllipse(QRectF(18, 70, 124, 52));
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(32, 62, 96, 26), 13, 13);
  p.setBrush(colour.darker(115));
  p.drawRoundedRect(QRectF(40, 86, 88, 24), 12, 12);
  // The stripes need a pen, while the other shapes rely on the NoPen that draw() sets. It is put
  // back at the end so that later shapes get no outline.
  p.setPen(QPen(colour.darker(150), 2));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(52 + i * 20, 66), QPointF(46 + i * 20, 84));
  p.setPen(Qt::NoPen);
}

void drawGlass(QPainter& p, const QColor& colour) {
  QPainterPath glass;
  glass.moveTo(50, 34);
  glass.lineTo(110, 34);
  glass.lineTo(102, 132);
  glass.lineTo(58, 132);
  glass.closeSubpath();
  p.setBrush(QColor(0xE8, 0xF4, 0xFA));
  p.drawPath(glass);
  QPainterPath drink;
  drink.moveTo(53, 56);
  drink.lineTo(107, 56);
  drink.lineTo(101, 128);
  drink.lineTo(59, 128);
  drink.closeSubpath();
  p.setBrush(colour);
  p.drawPath(drink);
  p.setBrush(QColor(255, 255, 255, 170));
  p.drawRoundedRect(QRectF(62, 64, 16, 14), 3, 3);  // ice
  p.drawRoundedRect(QRectF(82, 80, 16, 14), 3, 3);
  p.setBrush(QColor(0xE5, 0x39, 0x35));
  p.drawRect(QRectF(88, 18, 6, 60));  // straw
}

// Reuses the glass and covers the lowest 24 units of the drink, from y 104 to 128, with a pale
// layer.
void drawCup(QPainter& p, const QColor& colour) {
  drawGlass(p, colour);
  p.setBrush(QColor(0xF3, 0xE5, 0xD0));
  p.drawRect(QRectF(57, 104, 46, 24));  // condensed milk
}

// Shrinks the plate and the glass into one picture. Each sits between save() and restore(), so its
// shift and scale do not reach the next shape; the plate maps x to 0.8x - 22 and y to 0.8(y + 30).
void drawCombo(QPainter& p, const QColor& colour) {
  p.save();
  p.translate(-22, 0);
  p.scale(0.8, 0.8);
  p.translate(0, 30);
  drawPlate(p, colour);
  p.restore();
  p.save();
  p.translate(70, 10);
  p.scale(0.55, 0.55);
  drawGlass(p, QColor(0xFF, 0x98, 0x00));
  p.restore();
  // Drawn in plain image coordinates after both restores. The two white bars cross at (130, 130),
  // the badge's centre, and form a plus sign.
  p.setBrush(QColor(0xF9, 0x66, 0x0C));
  p.drawEllipse(QRectF(112, 112, 36, 36));  // the combo badge
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawRect(QRectF(122, 128, 16, 4));
  p.drawRect(QRectF(128, 122, 4, 16));
}

// Paints on a 160 by 160 square whose background is a light tint of the dish's colour. The shadow
// comes before the dish so that the dish covers it.
QByteArray draw(const Item& item) {
  QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
  image.fill(item.colour.lighter(185));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 24));
  p.drawEllipse(QRectF(20, 118, 120, 20));  // shadow
  switch (item.look) {
    case Look::bowl: drawBowl(p, item.colour); break;
    case Look::plate: drawPlate(p, item.colour); break;
    case Look::roll: drawRoll(p, item.colour); break;
    case Look::glass: drawGlass(p, item.colour); break;
    case Look::cup: drawCup(p, item.colour); break;
    case Look::combo: drawCombo(p, item.colour); break;
    // Leaves just the background and the shadow. The one towel item has no picture, so picture()
    // does not get this far for it.
    case Look::towel: break;
  }
  // The painter must let go of the image before it is encoded.
  p.end();
  return pngBytes(image);
}

// An item with an empty unit, such as 313, gets unit id 0 and a null product_unit; the others
// reuse the product's own id as the unit's id.
QJsonObject toJson(const Item& item, const QString& baseUrl) {
  const bool combo = item.look == Look::combo;
  QJsonObject json{{"id", item.id},
                   {"name", QString::fromUtf8(item.name)},
                   {"is_product_set", combo ? 1 : 0},
                   {"type", combo ? 2 : 1},
                   {"price", item.price},
                   {"price_discount", item.discount},
                   {"quantity", 1},
                   {"product_unit_id", *item.unit ? item.id : 0},
                   {"selling_unit_type", 1},
                   {"preparation_time", item.look == Look::glass || item.look == Look::cup ? 3 : 12},
                   {"need_to_be_processed", item.look == Look::towel ? 0 : 1},
                   {"returnable", item.look == Look::glass ? 1 : 0},
                   {"product_extras", QJsonArray()}};
  json.insert("product_unit",
              *item.unit ? QJsonValue(QJsonObject{
                               {"id", item.id}, {"name", QString::fromUtf8(item.unit)}, {"type", "unit"}})
                         : QJsonValue());
  // The five links are the same address, as there is one picture size. Without a picture the
  // avatar is null.
  if (item.picture) {
    const QString url =
        baseUrl + DemoProducts::picturePath + QString::number(item.id) + QStringLiteral(".png");
    json.insert(
        "avatar",
        QJsonObject{
            {"url", url}, {"thumbnail", url}, {"preview", url}, {"original_url", url}, {"preview_url", url}});
  } else {
    json.insert("avatar", QJsonValue());
  }
  return json;
}

}  // namespace

namespace DemoProducts {

// Sorts a copy by falling id, the order that the list handler takes as DESC.
QJsonArray products(const QString& baseUrl) {
  QList<Item> sorted = items();
  std::sort(sorted.begin(), sorted.end(), [](const Item& a, const Item& b) { return a.id > b.id; });
  QJsonArray list;
  for (const Item& item : sorted) list.append(toJson(item, baseUrl));
  return list;
}

// Caches by product id, so each picture is drawn once per run. An unknown id and an item without a
// picture both give empty bytes, which the handler turns into a 404.
QByteArray picture(qint64 productId) {
  static QHash<qint64, QByteArray> drawn;
  for (const Item& item : items()) {
    if (item.id != productId || !item.picture) continue;
    if (!drawn.contains(productId)) drawn.insert(productId, draw(item));
    return drawn.value(productId);
  }
  return {};
}

void serve(FakeBackOffice& server) {
  // Trailing slashes are cut because picturePath begins with one; otherwise the links would hold a
  // double slash.
  QString base = server.baseUrl().toString();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  server.onRequest("GET", "/api/v1/admin/products", [base](const RecordedRequest& request) {
    // A missing, non-numeric or negative page becomes 1. A non-numeric limit reads as 0 and is
    // raised to 1, and a large one stops at 100.
    const int page = qMax(1, request.queryValue("page").value_or("1").toInt());
    const int limit = qBound(1, request.queryValue("limit").value_or("20").toInt(), 100);
    QJsonArray all = products(base);
    // products() is already in falling order, so ascending is that list read backwards. Any other
    // sort_value keeps the falling order.
    if (request.queryValue("sort_value").value_or("DESC").compare("ASC", Qt::CaseInsensitive) == 0) {
      QJsonArray ascending;
      for (qsizetype i = all.size() - 1; i >= 0; --i) ascending.append(all.at(i));
      all = ascending;
    }
    QJsonArray pageItems;
    // Page 2 with limit 5 starts at index 5. A page past the end skips the loop and gives an empty
    // list with the true total.
    for (qsizetype i = qsizetype(page - 1) * limit; i < all.size() && pageItems.size() < limit; ++i) {
      pageItems.append(all.at(i));
    }
    // last_page rounds up: 16 items at limit 5 give (16 + 4) / 5 = 4.
    return FakeReply::ok(QJsonObject{{"data", pageItems},
                                     {"current_page", page},
                                     {"per_page", limit},
                                     {"total", all.size()},
                                     {"last_page", (all.size() + limit - 1) / limit}});
  });
  server.onRequest("GET", picturePath + QStringLiteral("*"), [](const RecordedRequest& request) {
    QString name = request.path.mid(picturePath.size());
    if (!name.endsWith(QLatin1String(".png"))) return FakeReply::error(404, QStringLiteral("Không có ảnh"));
    name.chop(4);
    bool ok = false;
    // A name that is not a number reads as 0, which matches no item, and ok then sends it to the
    // same 404.
    const QByteArray bytes = picture(name.toLongLong(&ok));
    if (!ok || bytes.isEmpty()) return FakeReply::error(404, QStringLiteral("Không có ảnh"));
    FakeReply reply = FakeReply::withRaw(200, bytes, "image/png");
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=3600")));
    return reply;
  });
}

}  // namespace DemoProducts
