/*
 * Checks the tickets that tell a kitchen what to make: the combined one with all lines of an order
 * and the one for a single product. The merge and the grouping into combos are first checked as
 * plain rows, then as the strings of a finished ticket, and at last as pieces cut to a paper
 * height. A child belongs to a combo when its parentId equals the combo's orderDetailId, not its
 * product id, and the builders below keep these two numbers apart. Very long input is covered too,
 * as it must not run out metres of paper.
 */
#include "features/receipt/presentation/layouts/material_receipt_widget.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "features/receipt/presentation/layouts/individual_product_receipt_widget.h"
#include "features/receipt/presentation/layouts/ticket_texts.h"
#include "l10n/app_localizations.h"

namespace {

const QDateTime kPrinted(QDate(2025, 3, 9), QTime(18, 5));

// Lines with the same id and name are meant to merge, so a test that needs separate rows has to
// vary one of them.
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
  // The product id differs from the order detail id on purpose: combo(50) has product id 950, so
  // matching children by product id would find nothing.
  MaterialReceiptProduct product = line(900 + orderDetailId, name, 1, {}, orderDetailId);
  product.isProductSet = true;
  return product;
}

// Leaving out the parent name makes the combo header look for its text elsewhere, first in the
// parent line and then in the child itself.
MaterialReceiptProduct child(qint64 id, const QString& name, qint64 parentId,
                             std::optional<QString> parentName = std::nullopt) {
  MaterialReceiptProduct product = line(id, name, 1);
  product.parentId = parentId;
  product.parentName = std::move(parentName);
  return product;
}

// The type decides the fourth string of the ticket: guests and tables for 2 and 3, the service
// name for 0 and 1.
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
  // Rows straight from mergeItems have no rowType, so their text starts with the colon, as in ":Cà
  // phê|3".
  QString text = row.value("rowType").toString() + ':' + row.value("productName").toString();
  // Combo headers have no quantity, and leaving it out here tells them apart from a row whose
  // quantity is 0.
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
  // The four lines of product 7 add up to 1 + 0.5 + 1 + 1 = 3.5. The empty note adds nothing and
  // the repeated "Ít hành" is kept once. The merged row stays where its first line stood, ahead of
  // product 8.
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
  // The row type belongs to the display rows; a merged row does not have one yet.
  EXPECT_FALSE(rows[0].contains("rowType"));
}

TEST(MaterialReceiptMerge, TheKeyIsIdAndNameAndTheFirstLineGivesTheUnit) {
  MaterialReceiptProduct glass = line(3, "Cà phê", 1);
  glass.productUnitName = "Ly";
  MaterialReceiptProduct jug = line(3, "Cà phê", 2);
  jug.productUnitName = "Bình";
  const QList<QVariantMap> rows =
      MaterialReceiptWidget::mergeItems({glass, line(3, "Cà phê sữa", 1), jug, line(4, "Cà phê", 1)});
  // Glass and jug share id and name and merge to 1 + 2 = 3 in spite of their units. The same id
  // with another name, or the same name with another id, stays a row of its own.
  EXPECT_EQ(describe(rows), (QStringList{":Cà phê|3", ":Cà phê sữa|1", ":Cà phê|1"}));
  EXPECT_EQ(rows[0].value("productUnitName").toString(), "Ly");
}

TEST(MaterialReceiptRows, PlainItemsComeFirstThenEachComboUnderItsHeader) {
  struct Case {
    const char* name;
    QList<MaterialReceiptProduct> products;
    QStringList rows;
  };
  // In the third case the parents come as 50, 60, 50, 50. Group 50 was seen first and prints whole
  // before group 60, and its two lines of product 1 merge to a quantity of 2. In the fourth case
  // the parent stands after its child, so the header name can't be settled in one pass that looks
  // only backwards.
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
  // The two tickets differ for "ingredient" alone: the combined one has a heading for it, the
  // single one uses the general heading. The plain word "kitchen" gets the general heading as
  // well.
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
  // Phở bò adds up to 1 + 0.5 + 0 = 1.50. The line with quantity 0 still takes part in the merge,
  // but its note is already there. The combo header has neither unit nor quantity; those stand
  // with the child.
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
  // Type 9 is unknown and prints an empty string. It still takes its place in texts(), so the
  // strings after it keep their index.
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
  // The guest label stays Vietnamese although the English texts were passed in; only the service
  // names follow the language.
  EXPECT_EQ(booking.texts().at(3), "SL khách: 4");
}

TEST(IndividualProductTicket, PrintsOneLineInLargeTypeWithItsComboAndNote) {
  MaterialReceiptProduct product = child(1, "Cơm gà", 50, "Combo trưa");
  product.quantity = 1.5;
  product.note = "Không hành";
  const IndividualProductReceiptWidget ticket(
      order(2, {QJsonObject{{"name", "A1"}}, QJsonObject{{"name", "B2"}}}), product, "kitchenSub", vi(), 288,
      kPrinted);
  // The wording is not that of the combined ticket: Slot instead of SL khách, tables joined by a
  // dash, and the labels for staff and note written out. The combo is a line under the product
  // here and not a header above it.
  EXPECT_EQ(ticket.texts(),
            (QStringList{"CHẾ BIẾN BẾP PHỤ", "Đơn: DH20", "Ngày: 09/03/2025 18:05", "Slot: 4    Bàn: A1 - B2",
                         "Nhân viên: Nguyễn Minh Anh", "Món ăn", "ĐVT", "SL", "CƠM GÀ",
                         "Thuộc combo: COMBO TRƯA", "Ghi chú: Không hành", "Phần", "1.50"}));

  // Without a parent name or a note, nothing is printed for either, and the quantity ends the
  // ticket.
  const IndividualProductReceiptWidget plain(order(0), line(1, "Phở", 2), "kitchenMain", en(), 288, kPrinted);
  EXPECT_EQ(plain.texts().at(3), "TAKE AWAY");
  EXPECT_FALSE(plain.texts().join('\n').contains("Thuộc combo"));
  EXPECT_EQ(plain.texts().last(), "2.00");
}

TEST(MaterialReceiptTicket, GrowsWithItsRowsAndPaintsAtItsNaturalHeight) {
  QList<MaterialReceiptProduct> lines;
  const MaterialReceiptWidget one(order(3), {line(1, "Phở", 1)}, "kitchenMain", vi(), 288, kPrinted);
  // The ids run from 0 to 7, so nothing merges and eight rows are laid out.
  for (int i = 0; i < 8; ++i)
    lines.append(line(i, QString("Món số %1 có tên khá dài để xuống dòng").arg(i), 1));
  const MaterialReceiptWidget eight(order(3), lines, "kitchenMain", vi(), 288, kPrinted);
  EXPECT_GT(one.heightForWidth(288), 150);
  // Seven more rows have to add over 30 each, 210 together, which fails if long names are cut to
  // one line or drawn over each other.
  EXPECT_GT(eight.heightForWidth(288), one.heightForWidth(288) + 7 * 30);
}

TEST(TicketTexts, AnEventTextIsCutToWhatATicketCarries) {
  // Leaves a single place before the limit of 300, so the cut falls inside whatever two-unit
  // letter follows.
  const QString a299(299, 'a');
  const QString ellipsis(QChar(0x2026));
  struct Case {
    const char* name;
    QString text;
    QString printed;
  };
  // The ellipsis comes on top of the 300 units. With 299 letters and then e plus a combining
  // accent, a plain cut would keep the bare e; the whole letter goes instead, leaving 299 and the
  // ellipsis. A surrogate pair is treated the same way. With 298 letters and two spaces, the cut
  // at 300 would end in spaces, so these go too.
  const QList<Case> cases{
      {"a name that fits", "Phở bò tái", "Phở bò tái"},
      {"exactly the longest text", QString(300, 'a'), QString(300, 'a')},
      {"one character too many", QString(301, 'a'), QString(300, 'a') + ellipsis},
      {"a hundred thousand characters", QString(100000, 'x'), QString(300, 'x') + ellipsis},
      {"six lines at most", "1\n2\n3\n4\n5\n6\n7\n8", "1\n2\n3\n4\n5\n6" + ellipsis},
      {"a letter keeps its mark", a299 + "e\u0301zz", a299 + ellipsis},
      {"a pair of surrogates stays whole", a299 + "\U0001F600zz", a299 + ellipsis},
      {"no space before the ellipsis", QString(298, 'a') + "  bbb", QString(298, 'a') + ellipsis},
  };
  for (const Case& c : cases) EXPECT_EQ(TicketTexts::bounded(c.text), c.printed) << c.name;
}

TEST(MaterialReceiptTicket, AHugeLineIsCutOnBothTickets) {
  MaterialReceiptProduct huge = line(1, QString(100000, 'p'), 1, QString(100000, 'n'));
  huge.productUnitName = QString(100000, 'u');
  huge.parentName = QString(100000, 'c');
  // Each table name is short, but 5000 of them joined are not, so the joined text needs the limit
  // as well.
  MaterialReceiptOrderInfo info = order(3, QList<QJsonObject>(5000, QJsonObject{{"name", "Bàn dài"}}));
  info.userName = QString(100000, 's');
  const MaterialReceiptWidget combined(info, {huge}, "kitchenMain", vi(), 288, kPrinted);
  const IndividualProductReceiptWidget single(info, huge, "kitchenMain", vi(), 288, kPrinted);
  // The casts give both pointers one type, without which the braced list could not be looped over.
  for (const TicketLayout* ticket :
       {static_cast<const TicketLayout*>(&combined), static_cast<const TicketLayout*>(&single)}) {
    // Well under a metre of paper, every event text cut short.
    EXPECT_LT(ticket->heightForWidth(288), 4000) << ticket->typeName().toStdString();
    for (const QString& text : ticket->texts()) {
      EXPECT_LE(text.size(), TicketTexts::kMaxTextLength + 40)
          << ticket->typeName().toStdString();  // and a label
    }
  }
  // The capitals show that the limit also holds for the upper-case form of the name that is
  // printed.
  EXPECT_TRUE(combined.texts().contains(QString(300, 'P') + QChar(0x2026)));
  EXPECT_TRUE(single.texts().contains("Ghi chú: " + QString(300, 'n') + QChar(0x2026)));
}

TEST(MaterialReceiptTicket, AComboSplitAcrossPiecesHasItsHeaderAgain) {
  const QList<MaterialReceiptProduct> lines{line(1, "Phở", 1),      combo(50, "Combo trưa"),
                                            child(2, "Cơm gà", 50), child(3, "Trà chanh", 50),
                                            child(4, "Chè", 50),    child(5, "Nem", 50)};
  const MaterialReceiptWidget ticket(order(0), lines, "kitchenMain", vi(), 288, kPrinted);
  ASSERT_EQ(ticket.pieces().size(), 1);
  EXPECT_EQ(ticket.pieces().first()->texts(), ticket.texts());
  // An uncut ticket has a count of 0 and not 1, which goes with a heading without numbering.
  EXPECT_EQ(ticket.pieces().first()->pieceCount(), 0);

  // Paper for the plain line, the header and two children.
  const MaterialReceiptWidget firstPart(order(0), lines.mid(0, 4), "kitchenMain", vi(), 288, kPrinted);
  // The height of a real ticket serves as the limit, so the test holds no font sizes and keeps
  // working when row heights change.
  const auto pieces = ticket.pieces(firstPart.heightForWidth(288));
  ASSERT_EQ(pieces.size(), 2);
  // Keeps the heading and the rows after the last column title, SL, and skips the order lines that
  // each piece repeats.
  const auto rowsOf = [](const MaterialReceiptWidget& piece) {
    QStringList texts = piece.texts();
    return QStringList{texts.first()} + texts.mid(texts.indexOf("SL") + 1);
  };
  EXPECT_EQ(rowsOf(*pieces[0]),
            (QStringList{"CHẾ BIẾN BẾP CHÍNH (1/2)", "PHỞ", "Phần", "1.00", "COMBO: COMBO TRƯA", "- CƠM GÀ",
                         "Phần", "1.00", "- TRÀ CHANH", "Phần", "1.00"}));
  // The header is printed again above Chè, so the kitchen can see which combo the remaining
  // children belong to.
  EXPECT_EQ(rowsOf(*pieces[1]), (QStringList{"CHẾ BIẾN BẾP CHÍNH (2/2)", "COMBO: COMBO TRƯA", "- CHÈ", "Phần",
                                             "1.00", "- NEM", "Phần", "1.00"}));
  for (const auto& piece : pieces) EXPECT_LE(piece->heightForWidth(288), firstPart.heightForWidth(288));
  EXPECT_EQ(pieces[1]->piece(), 2);
  EXPECT_EQ(pieces[1]->pieceCount(), 2);
}
