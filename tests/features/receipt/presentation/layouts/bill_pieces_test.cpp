/*
 * Builds the payment receipt and the temporary bill from sample orders and checks two limits on
 * them: how tall one printed piece may be, and how much text an event may put on a ticket. Both
 * layouts go through the same loops, wrapped in a common form, with tables that say what differs
 * between them. The first test splits a long bill and collects its rows from all the pieces, the
 * second feeds oversized texts into many fields, and the last looks closely at how a note is
 * shortened.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <functional>
#include <memory>

#include "features/receipt/presentation/layouts/order_receipt_widget.h"
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "features/receipt/presentation/layouts/receipt_note_document.h"
#include "features/receipt/presentation/layouts/ticket_texts.h"
#include "support/receipt_samples.h"

// The payment receipt and the temporary bill printed in pieces, and what an
// event's texts may take on them.

namespace {

using ReceiptSamples::payment;

// The amount and the times are fixed, so the output does not depend on the clock. The total is not
// derived from the order's lines.
ReceiptLiteEntity receipt() {
  ReceiptLiteEntity record;
  record.status = 1;
  record.receiptCode = QStringLiteral("HD2612210042");
  record.totalAmount = 1245000;
  record.createdAt = QDateTime(QDate(2026, 12, 21), QTime(19, 10));
  return record;
}

QJsonObject line(int i, const QString& name) {
  return {{"id", 100000 + i},
          {"order_id", 52817},
          {"product_id", 5000 + i},
          {"quantity", 1},
          {"price", 10000},
          {"status", 1},
          {"product", QJsonObject{{"id", 5000 + i}, {"name", name}, {"price", 10000}}}};
}

using ReceiptSamples::setConfiguration;

// Puts the two layout classes, each with its own pieces() method, behind one form, so that a
// single loop can test both.
struct Bill {
  std::shared_ptr<const PiecedReceiptLayout> whole;
  std::function<QList<std::shared_ptr<const PiecedReceiptLayout>>(int)> pieces;
};

Bill paymentReceipt(const OrderDetailEntity& order) {
  auto whole = std::make_shared<OrderReceiptWidget>(order, receipt(), 288,
                                                    QDateTime(QDate(2026, 12, 21), QTime(19, 12)));
  // The closure holds its own shared pointer to the layout, so pieces can still be asked for after
  // this function has returned. The loop turns each piece into a pointer to the common base.
  return {whole, [whole](int height) {
            QList<std::shared_ptr<const PiecedReceiptLayout>> all;
            for (auto& piece : whole->pieces(height)) all.append(piece);
            return all;
          }};
}

Bill temporaryBill(const OrderDetailEntity& order) {
  auto whole = std::make_shared<OrderTemporaryReceiptWidget>(order, false, false);
  return {whole, [whole](int height) {
            QList<std::shared_ptr<const PiecedReceiptLayout>> all;
            for (auto& piece : whole->pieces(height)) all.append(piece);
            return all;
          }};
}

}  // namespace

TEST(BillPieces, ALongBillPrintsInNumberedPiecesWithEveryRowOnOne) {
  QStringList names;
  QStringList methods;
  // The callback fills names and methods while the order is built, so the table of expected rows
  // must come after this call.
  const OrderDetailEntity order = ReceiptSamples::order([&](QJsonObject& json) {
    QJsonArray lines;
    for (int i = 1; i <= 40; ++i) {
      names.append(QStringLiteral("Món %1").arg(i));
      lines.append(line(i, names.last()));
    }
    json["order_details"] = lines;
    QJsonArray payments;
    for (int i = 1; i <= 30; ++i) {
      methods.append(QStringLiteral("Thẻ %1").arg(i));
      payments.append(payment(methods.last(), 1000));
    }
    json["payments"] = payments;
    // Deposits are emptied so that the payment rows on the receipt are just the 30 methods listed
    // here.
    json["deposits"] = QJsonArray{};
  });
  // The receipt is expected to print 40 lines and then 30 payment methods, 70 rows; the temporary
  // bill lists the 40 lines alone.
  const struct {
    const char* what;
    Bill bill;
    QString title;
    QStringList rows;  // in print order
  } cases[] = {
      {"payment receipt", paymentReceipt(order), "HÓA ĐƠN THANH TOÁN", names + methods},
      {"temporary bill", temporaryBill(order), "PHIẾU TẠM TÍNH", names},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A bill that fits is its one piece, as it is.
    const auto fits = c.bill.pieces(kMaxTicketHeight);
    ASSERT_EQ(fits.size(), 1);
    // A piece count of 0 marks a bill that was not split, so its title carries no number.
    EXPECT_EQ(fits.first()->pieceCount(), 0);
    EXPECT_EQ(fits.first()->texts(), c.bill.whole->texts());
    EXPECT_EQ(fits.first()->heightForWidth(288), c.bill.whole->heightForWidth(288));

    const auto pieces = c.bill.pieces(700);
    // At least three pieces are needed so that there is a middle one, with neither the branch at
    // the top nor the thanks at the bottom.
    ASSERT_GE(pieces.size(), 3);
    QStringList printed;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_LE(pieces[i]->heightForWidth(288), 700);
      const QStringList texts = pieces[i]->texts();
      // Pieces are numbered from 1, so the first of three would end in "(1/3)". The title must
      // appear once on every piece.
      EXPECT_EQ(texts.count(c.title + QStringLiteral(" (%1/%2)").arg(i + 1).arg(pieces.size())), 1);
      EXPECT_EQ(texts.contains(QStringLiteral("CN: Kimo Quận 1")), i == 0);
      EXPECT_EQ(texts.contains(QStringLiteral("Cảm ơn quý khách!")), i == pieces.size() - 1);
      qsizetype firstLine = -1;
      for (qsizetype t = 0; t < texts.size(); ++t) {
        // Whole texts are compared, so "Món 1" is not taken for "Món 10".
        if (!c.rows.contains(texts[t])) continue;
        printed.append(texts[t]);
        // Only order lines count here. A piece that holds nothing but payment methods leaves
        // firstLine at -1 and needs no table head.
        if (firstLine < 0 && texts[t].startsWith(QStringLiteral("Món "))) firstLine = t;
      }
      // The table's head over the lines of every piece that has some.
      if (firstLine >= 0) {
        EXPECT_EQ(texts.count(QStringLiteral("Sản phẩm")), 1);
        EXPECT_LT(texts.indexOf(QStringLiteral("Sản phẩm")), firstLine);
      }
    }
    // Rows gathered over all the pieces must equal the full list, which catches a row that is lost
    // at a break, printed twice or out of order.
    EXPECT_EQ(printed, c.rows);
  }
}

TEST(BillPieces, AnEventsTextIsCutToWhatATicketCarries) {
  const QString huge(100000, QLatin1Char('x'));
  QString paragraphs;
  for (int i = 1; i <= 2000; ++i) paragraphs += QStringLiteral("<p>Dòng %1</p>").arg(i);
  // Each case changes one part of the order. The flags say whether a long shortened text must then
  // appear on the receipt and on the temporary bill; a payment method, for instance, shows up on
  // the first alone and the bank on the second alone.
  const struct {
    const char* what;
    std::function<void(QJsonObject&)> change;
    bool longCode = false;  // the receipt's code too
    // A text of its own is cut on the payment receipt, on the temporary bill.
    bool cutOnReceipt = true;
    bool cutOnBill = true;
  } cases[] = {
      {"line name", [&](QJsonObject& json) { json["order_details"] = QJsonArray{line(1, huge)}; }},
      {"combo child",
       [&](QJsonObject& json) {
         // The parent id is that of line(1), 100000 + 1, which makes this line a child of the
         // combo.
         QJsonObject child = line(2, huge);
         child["parent_id"] = 100001;
         json["order_details"] = QJsonArray{line(1, "Combo"), child};
       }},
      {"gift unit",
       [&](QJsonObject& json) {
         QJsonObject gift = line(1, "Trà");
         gift["gift_quantity"] = 1;
         // toObject() returns a copy, so the changed product has to be put back into the line
         // afterwards.
         QJsonObject product = gift["product"].toObject();
         product["product_unit"] = QJsonObject{{"id", 1}, {"name", huge}};
         gift["product"] = product;
         json["order_details"] = QJsonArray{gift};
       }},
      {"branch name",
       [&](QJsonObject& json) {
         // A restaurant with a configuration is read from it.
         setConfiguration(json, "name", huge);
         setConfiguration(json, "address", huge);
       }},
      {"codes and tables",
       [&](QJsonObject& json) {
         json["code"] = huge;
         QJsonArray tables;
         // Each table name is short and only their number is large, so limiting the single names
         // would not be enough.
         for (int i = 0; i < 5000; ++i) tables.append(QJsonObject{{"id", i}, {"name", "Bàn"}});
         json["tables"] = tables;
       },
       true},
      {"payment method",
       [&](QJsonObject& json) {
         json["payments"] = QJsonArray{payment(huge, 1000)};
         json["deposits"] = QJsonArray{payment(huge, 1000, 0, 0, 1)};
       },
       false, true, false},
      {"bank",
       [&](QJsonObject& json) {
         setConfiguration(json, "bank_name", huge);
         setConfiguration(json, "bank_account_holder_name", huge);
       },
       false, false, true},
      {"one long note",
       [&](QJsonObject& json) { setConfiguration(json, "receipt_note", "<p>" + huge + "</p>"); }},
      {"a note of many paragraphs",
       [&](QJsonObject& json) { setConfiguration(json, "receipt_note", paragraphs); }, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OrderDetailEntity order = ReceiptSamples::order(c.change);
    ReceiptLiteEntity record = receipt();
    if (c.longCode) record.receiptCode = huge;
    // Both layouts are converted to a pointer to the common base, because the elements of a braced
    // list must share one type.
    for (const auto& layout : {std::shared_ptr<const ReceiptLayout>(std::make_shared<OrderReceiptWidget>(
                                   order, record, 288, QDateTime(QDate(2026, 12, 21), QTime(19, 12)))),
                               std::shared_ptr<const ReceiptLayout>(
                                   std::make_shared<OrderTemporaryReceiptWidget>(order, false, false))}) {
      SCOPED_TRACE(layout->typeName().toStdString());
      bool cut = false;
      for (const QString& text : layout->texts()) {
        // The label before a cut text is all it may add.
        EXPECT_LE(text.size(), TicketTexts::kMaxTextLength + 20) << text.left(40).toStdString();
        // A text of n lines has n - 1 line breaks, hence the minus one.
        EXPECT_LE(text.count(QLatin1Char('\n')), TicketTexts::kMaxTextLines - 1);
        // Only a long text that ends in an ellipsis counts as cut. The note of many paragraphs is
        // shortened by its line count instead: six lines like "Dòng 1" come to roughly 42
        // characters, far below 200, so its flags are false.
        cut |= text.endsWith(QChar(0x2026)) && text.size() > 200;
      }
      // The comparison works both ways: a cut that shows up on a layout where none is expected
      // fails as well.
      EXPECT_EQ(cut, dynamic_cast<const OrderReceiptWidget*>(layout.get()) ? c.cutOnReceipt : c.cutOnBill);
    }
  }
}

TEST(BillPieces, ANoteKeepsItsFirstLinesAndMarksTheCut) {
  // A note keeps at most six lines and 300 characters. Of seven paragraphs the sixth gets the
  // mark, and of 400 letters 300 stay. With 299 letters the paragraph break is the 300th
  // character, so nothing of "sau" fits, and the mark follows the last letter directly and not on
  // a line of its own.
  const struct {
    const char* what;
    QString html;
    QString plain;
  } cases[] = {
      {"fits", "<p>Hẹn gặp lại!</p><p>Wifi: kimo</p>", "Hẹn gặp lại!\nWifi: kimo"},
      {"seven paragraphs", "<p>1</p><p>2</p><p>3</p><p>4</p><p>5</p><p>6</p><p>7</p>",
       QStringLiteral("1\n2\n3\n4\n5\n6…")},
      {"a long paragraph", "<p>" + QString(400, QLatin1Char('a')) + "</p><p>sau</p>",
       QString(300, QLatin1Char('a')) + QChar(0x2026)},
      {"cut after a whole paragraph", "<p>" + QString(299, QLatin1Char('a')) + "</p><p>sau</p>",
       QString(299, QLatin1Char('a')) + QChar(0x2026)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReceiptNoteDocument note(c.html, ReceiptFonts::font(11), ReceiptFonts::font(11), Qt::AlignLeft);
    // bound() shortens the document in place, so the plain text is read after it.
    note.bound();
    EXPECT_EQ(note.toPlainText(), c.plain);
  }
}
