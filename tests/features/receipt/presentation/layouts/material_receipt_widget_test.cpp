#include "features/receipt/presentation/layouts/material_receipt_widget.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "features/receipt/presentation/layouts/individual_product_receipt_widget.h"
#include "l10n/app_localizations.h"

namespace {

const QDateTime kPrinted(QDate(2025, 3, 9), QTime(18, 5));

MaterialReceiptProduct line(qint64 id, const QString& name, double quantity, const QString& note = {},
                            qint64 orderDetailId = 0) {
  MaterialReceiptProduct product;
  product.productId = id;
  product.productName = name;
  product.productUnitName = QStringLiteral("Phần");
  product.responsibleDepartment = QStringLiteral("1");
  product.quantity = quantity;
  product.note = note;
  product.orderDetailId = orderDetailId;
  return product;
}

MaterialReceiptProduct combo(qint64 orderDetailId, const QString& name) {
  MaterialReceiptProduct product = line(900 + orderDetailId, name, 1, {}, orderDetailId);
  product.isProductSet = true;
  return product;
}

MaterialReceiptProduct child(qint64 id, const QString& name, qint64 parentId,
                             std::optional<QString> parentName = std::nullopt) {
  MaterialReceiptProduct product = line(id, name, 1);
  product.parentId = parentId;
  product.parentName = std::move(parentName);
  return product;
}

MaterialReceiptOrderInfo order(qint64 type, QList<QJsonObject> tables = {}) {
  MaterialReceiptOrderInfo info;
  info.id = 52;
  info.code = QStringLiteral("DH20");
  info.type = type;
  info.slot = 4;
  info.table = std::move(tables);
  info.userName = QStringLiteral("Nguyễn Minh Anh");
  return info;
}

const AppLocalizations& vi() { return AppLocalizations::of(QStringLiteral("vi")); }
const AppLocalizations& en() { return AppLocalizations::of(QStringLiteral("en")); }

// A row as "type:name" with its quantity and note, for comparing whole tables.
QString describe(const QVariantMap& row) {
  QString text = row.value("rowType").toString() + ':' + row.value("productName").toString();
  if (row.contains("quantity")) text += '|' + QString::number(row.value("quantity").toDouble());
  if (!row.value("note").toString().isEmpty()) text += '|' + row.value("note").toString();
  return text;
}

QStringList describe(const QList<QVariantMap>& rows) {
  QStringList all;
  for (const QVariantMap& row : rows) all.append(describe(row));
  return all;
}

}  // namespace

TEST(MaterialReceiptMerge, OneProductMergesItsQuantitiesAndKeepsEachNoteOnce) {
  const QList<QVariantMap> rows = MaterialReceiptWidget::mergeItems(
      {line(7, "Phở bò", 1, "Ít hành"), line(8, "Trà đá", 2), line(7, "Phở bò", 0.5, ""),
       line(7, "Phở bò", 1, "Ít hành"), line(7, "Phở bò", 1, "Không mì chính")});
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].value("productId").toLongLong(), 7);
  EXPECT_DOUBLE_EQ(rows[0].value("quantity").toDouble(), 3.5);
  EXPECT_EQ(rows[0].value("notes").toStringList(), (QStringList{"Ít hành", "Không mì chính"}));
  EXPECT_EQ(rows[0].value("note").toString(), "Ít hành; Không mì chính");
  EXPECT_EQ(rows[1].value("productName").toString(), "Trà đá");
  EXPECT_EQ(rows[1].value("note").toString(), "");
  EXPECT_FALSE(rows[0].contains("rowType"));
}

TEST(MaterialReceiptMerge, TheKeyIsIdAndNameAndTheFirstLineGivesTheUnit) {
  MaterialReceiptProduct glass = line(3, "Cà phê", 1);
  glass.productUnitName = "Ly";
  MaterialReceiptProduct jug = line(3, "Cà phê", 2);
  jug.productUnitName = "Bình";
  const QList<QVariantMap> rows =
      MaterialReceiptWidget::mergeItems({glass, line(3, "Cà phê sữa", 1), jug, line(4, "Cà phê", 1)});
  EXPECT_EQ(describe(rows), (QStringList{":Cà phê|3", ":Cà phê sữa|1", ":Cà phê|1"}));
  EXPECT_EQ(rows[0].value("productUnitName").toString(), "Ly");
}

TEST(MaterialReceiptRows, PlainItemsComeFirstThenEachComboUnderItsHeader) {
  struct Case {
    const char* name;
    QList<MaterialReceiptProduct> products;
    QStringList rows;
  };
  const QList<Case> cases{
      {"a combo with its children prints only through them",
       {combo(50, "Combo trưa"), child(1, "Cơm gà", 50, "Combo trưa"), line(9, "Trà đá", 1),
        child(2, "Canh chua", 50, "Combo trưa")},
       {"item:Trà đá|1", "comboHeader:Combo trưa", "comboChild:Cơm gà|1", "comboChild:Canh chua|1"}},
      {"a combo without children in the ticket is an ordinary item",
       {combo(50, "Combo trưa"), line(9, "Trà đá", 1)},
       {"item:Combo trưa|1", "item:Trà đá|1"}},
      {"children apart in the list print together, groups in order of first child",
       {child(1, "Cơm gà", 50, "Combo A"), child(5, "Nem", 60, "Combo B"), child(2, "Canh", 50, "Combo A"),
        child(1, "Cơm gà", 50, "Combo A")},
       {"comboHeader:Combo A", "comboChild:Cơm gà|2", "comboChild:Canh|1", "comboHeader:Combo B",
        "comboChild:Nem|1"}},
      {"without a parent name the header reads the parent line's name",
       {child(1, "Cơm gà", 50), combo(50, "Combo trưa")},
       {"comboHeader:Combo trưa", "comboChild:Cơm gà|1"}},
      {"without the parent in the list the header is the child's own name",
       {child(1, "Cơm gà", 77)},
       {"comboHeader:Cơm gà", "comboChild:Cơm gà|1"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(MaterialReceiptWidget::buildDisplayRows(c.products)), c.rows) << c.name;
  }
}

TEST(MaterialReceiptTicket, TitlesFollowTheDepartmentWord) {
  struct Case {
    const char* department;
    const char* combined;
    const char* single;
  };
  const QList<Case> cases{{"kitchenMain", "CHẾ BIẾN BẾP CHÍNH", "CHẾ BIẾN BẾP CHÍNH"},
                          {"kitchenSub", "CHẾ BIẾN BẾP PHỤ", "CHẾ BIẾN BẾP PHỤ"},
                          {"bar", "PHIẾU CHẾ BIẾN", "PHIẾU CHẾ BIẾN"},
                          {"ingredient", "PHIẾU NGUYÊN LIỆU", "PHIẾU CHẾ BIẾN"},
                          {"kitchen", "PHIẾU CHẾ BIẾN", "PHIẾU CHẾ BIẾN"}};
  for (const Case& c : cases) {
    const MaterialReceiptWidget combined(order(3), {line(1, "Phở", 1)}, c.department, vi(), 288, kPrinted);
    const IndividualProductReceiptWidget single(order(3), line(1, "Phở", 1), c.department, vi(), 288,
                                                kPrinted);
    EXPECT_EQ(combined.texts().first(), QString::fromUtf8(c.combined)) << c.department;
    EXPECT_EQ(single.texts().first(), QString::fromUtf8(c.single)) << c.department;
  }
}

TEST(MaterialReceiptTicket, PrintsTheOrderTheStaffAndEveryRow) {
  const MaterialReceiptWidget ticket(
      order(3, {QJsonObject{{"name", "A1"}}, QJsonObject{{"name", "A2"}}}),
      {line(7, "Phở bò", 1, "Ít hành"), line(7, "Phở bò", 0.5, ""), line(7, "Phở bò", 0, "Ít hành"),
       combo(50, "Combo trưa"), child(1, "Cơm gà", 50, "Combo trưa")},
      "kitchenMain", vi(), 288, kPrinted);
  EXPECT_EQ(ticket.texts(), (QStringList{"CHẾ BIẾN BẾP CHÍNH", "Đơn: DH20", "Ngày: 09/03/2025 18:05",
                                         "SL khách: 4    Bàn: A1, A2", "NV: Nguyễn Minh Anh", "Sản phẩm",
                                         "ĐVT", "SL", "PHỞ BÒ", "GC: Ít hành", "Phần", "1.50",
                                         "COMBO: COMBO TRƯA", "- CƠM GÀ", "Phần", "1.00"}));
}

TEST(MaterialReceiptTicket, OtherServiceTypesPrintTheirNameInTheCurrentLanguage) {
  struct Case {
    qint64 type;
    const AppLocalizations* tables;
    const char* line;
  };
  const QList<Case> cases{{0, &vi(), "MANG ĐI"},
                          {0, &en(), "TAKE AWAY"},
                          {1, &vi(), "GIAO HÀNG"},
                          {1, &en(), "DELIVERY"},
                          {9, &vi(), ""}};
  for (const Case& c : cases) {
    const MaterialReceiptWidget ticket(order(c.type), {line(1, "Phở", 1)}, "bar", *c.tables, 288, kPrinted);
    EXPECT_EQ(ticket.texts().at(3), QString::fromUtf8(c.line)) << c.type;
  }
  // A booking without tables prints the guests alone.
  const MaterialReceiptWidget booking(order(2), {line(1, "Phở", 1)}, "bar", en(), 288, kPrinted);
  EXPECT_EQ(booking.texts().at(3), "SL khách: 4");
}

TEST(IndividualProductTicket, PrintsOneLineInLargeTypeWithItsComboAndNote) {
  MaterialReceiptProduct product = child(1, "Cơm gà", 50, "Combo trưa");
  product.quantity = 1.5;
  product.note = "Không hành";
  const IndividualProductReceiptWidget ticket(
      order(2, {QJsonObject{{"name", "A1"}}, QJsonObject{{"name", "B2"}}}), product, "kitchenSub", vi(), 288,
      kPrinted);
  EXPECT_EQ(ticket.texts(),
            (QStringList{"CHẾ BIẾN BẾP PHỤ", "Đơn: DH20", "Ngày: 09/03/2025 18:05", "Slot: 4    Bàn: A1 - B2",
                         "Nhân viên: Nguyễn Minh Anh", "Món ăn", "ĐVT", "SL", "CƠM GÀ",
                         "Thuộc combo: COMBO TRƯA", "Ghi chú: Không hành", "Phần", "1.50"}));

  const IndividualProductReceiptWidget plain(order(0), line(1, "Phở", 2), "kitchenMain", en(), 288, kPrinted);
  EXPECT_EQ(plain.texts().at(3), "TAKE AWAY");
  EXPECT_FALSE(plain.texts().join('\n').contains("Thuộc combo"));
  EXPECT_EQ(plain.texts().last(), "2.00");
}

TEST(MaterialReceiptTicket, GrowsWithItsRowsAndPaintsAtItsNaturalHeight) {
  QList<MaterialReceiptProduct> lines;
  const MaterialReceiptWidget one(order(3), {line(1, "Phở", 1)}, "kitchenMain", vi(), 288, kPrinted);
  for (int i = 0; i < 8; ++i)
    lines.append(line(i, QString("Món số %1 có tên khá dài để xuống dòng").arg(i), 1));
  const MaterialReceiptWidget eight(order(3), lines, "kitchenMain", vi(), 288, kPrinted);
  EXPECT_GT(one.heightForWidth(288), 150);
  EXPECT_GT(eight.heightForWidth(288), one.heightForWidth(288) + 7 * 30);
}
