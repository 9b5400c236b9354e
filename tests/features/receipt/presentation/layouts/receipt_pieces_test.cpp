/*
 * Tests the parts that receipt layouts share: date and quantity texts, the two kinds of payment QR
 * and the document that holds a receipt's note. Addresses are taken apart into keys and values, QR
 * images are checked pixel by pixel, and notes are either drawn and their dark pixels counted or
 * walked block by block. The note tests need real drawing because a loaded picture leaves no trace
 * in the text.
 */
#include "features/receipt/presentation/layouts/receipt_pieces.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrlQuery>

#include "core/config/environment.h"
#include "features/receipt/presentation/layouts/payment_qr.h"
#include "features/receipt/presentation/layouts/receipt_note_document.h"
#include "support/receipt_samples.h"

namespace {

// Dark pixels of the document laid out 288 wide.
int darkPixels(QTextDocument& document) {
  // A canvas without a painter only measures. Its result sizes the image, and the same call with a
  // painter then draws the document.
  ReceiptCanvas measuring;
  const qreal height = measuring.document(0, 0, 288, document);
  // Adds a row after cutting off the fraction, so a height of 20.4 gets 21 rows and the last line
  // is not clipped.
  QImage image(288, std::max(1, static_cast<int>(height) + 1), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, which would be counted as dark without this.
  image.fill(Qt::white);
  QPainter painter(&image);
  ReceiptCanvas canvas(&painter);
  canvas.document(0, 0, 288, document);
  painter.end();
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    // Counts pixels in the darker half of the grey scale, so the pale edges of smoothed letters
    // are left out.
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return dark;
}

// Keeps the order and any repeats of the keys. A second "amount" in an address therefore shows up
// here, whereas value() would return just the first.
QStringList keys(const QUrl& url) {
  QStringList names;
  for (const auto& [name, value] : QUrlQuery(url).queryItems()) names.append(name);
  return names;
}

// Undoes the percent escapes, so the result compares directly with the text that went in.
// QUrlQuery leaves a plus sign as a plus sign.
QString value(const QUrl& url, const QString& key) {
  return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

// Restaurant R01, order DH123, deposits of 100,000 and 50,000, total price 420,000.
OrderDetailEntity qrOrder(const QString& restaurantCode = QStringLiteral("R01"),
                          const QString& bankName = QStringLiteral("Vietcombank")) {
  return ReceiptSamples::order([&](QJsonObject& json) {
    json["code"] = "DH123";
    json["total_price"] = 420000;
    json["deposits"] = QJsonArray{ReceiptSamples::payment("Chuyển khoản", 100000, 0, 0, 1),
                                  ReceiptSamples::payment("Tiền mặt", 50000, 0, 0, 1)};
    // The order's restaurant is read from its configuration object.
    QJsonObject restaurant = json["restaurant"].toObject();
    // The nested objects are copies, so configuration goes back into restaurant and restaurant
    // into the order; skipping either step would lose the new code and bank name.
    QJsonObject configuration = restaurant["configuration"].toObject();
    configuration["code"] = restaurantCode;
    configuration["bank_name"] = bankName;
    restaurant["configuration"] = configuration;
    json["restaurant"] = restaurant;
  });
}

}  // namespace

TEST(ReceiptPieces, DateAndTimeReadOnATwelveHourClockWithSaOrCh) {
  // The edges are the hours around noon and midnight: 00:30 reads 12:30 SA, 12:00 stays 12:00 but
  // turns to CH, and 13:00 starts again at 01:00.
  const struct {
    QTime time;
    const char* expected;
  } cases[] = {
      {QTime(14, 5), "03/03/2025 02:05 CH"},  {QTime(0, 30), "03/03/2025 12:30 SA"},
      {QTime(13, 0), "03/03/2025 01:00 CH"},  {QTime(12, 0), "03/03/2025 12:00 CH"},
      {QTime(11, 59), "03/03/2025 11:59 SA"}, {QTime(23, 9), "03/03/2025 11:09 CH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(ReceiptPieces::formatDateTime(QDateTime(QDate(2025, 3, 3), c.time)),
              QString::fromUtf8(c.expected));
  }
  // The fields as they are: a time the server gave in UTC is not moved to the local zone.
  const QDateTime utc(QDate(2026, 12, 21), QTime(23, 15), Qt::UTC);
  EXPECT_EQ(ReceiptPieces::formatDateTime(utc), QStringLiteral("21/12/2026 11:15 CH"));
}

// The value decides, not how it was written: 3.0 prints as "3" and 2.5 keeps its decimal. Zero is
// printed as "0", not left empty.
TEST(ReceiptPieces, WholeQuantitiesHaveNoDecimalsOthersOne) {
  EXPECT_EQ(ReceiptPieces::formatQty(2), "2");
  EXPECT_EQ(ReceiptPieces::formatQty(3.0), "3");
  EXPECT_EQ(ReceiptPieces::formatQty(2.5), "2.5");
  EXPECT_EQ(ReceiptPieces::formatQty(1.5), "1.5");
  EXPECT_EQ(ReceiptPieces::formatQty(0), "0");
}

TEST(PaymentQr, TheSepayAddressCarriesTheAmountOnlyWhenAskedFor) {
  const OrderDetailEntity order = qrOrder();
  const QUrl withAmount = PaymentQr::sepayImageUrl(order, true);
  // The build's SePay service: https://qr.sepay.vn/img unless the build points elsewhere.
  const QUrl service(Environment::sepayQrUrl());
  // Compares the parts with the configured service instead of a fixed text, so the test holds for
  // whatever address the build uses.
  EXPECT_EQ(withAmount.scheme(), service.scheme());
  EXPECT_EQ(withAmount.host(), service.host());
  EXPECT_EQ(withAmount.port(), service.port());
  EXPECT_EQ(withAmount.path(), service.path());
  EXPECT_EQ(keys(withAmount), (QStringList{"acc", "bank", "amount", "des"}));
  EXPECT_EQ(value(withAmount, "acc"), "0071000123456");
  EXPECT_EQ(value(withAmount, "bank"), "Vietcombank");
  EXPECT_EQ(value(withAmount, "amount"), "270000.0");  // total price less the deposits
  // The transfer text is put together from the restaurant code and the order code: "TKP" + "R01",
  // a space, "QXDT" + "DH123", then " QZ".
  EXPECT_EQ(value(withAmount, "des"), "TKPR01 QXDTDH123 QZ");

  const QUrl without = PaymentQr::sepayImageUrl(order, false);
  // Without an amount the key is missing altogether, not present with an empty value. The other
  // keys keep their order.
  EXPECT_EQ(keys(without), (QStringList{"acc", "bank", "des"}));
  EXPECT_EQ(value(without, "des"), "TKPR01 QXDTDH123 QZ");
}

TEST(PaymentQr, NoValueFromTheServerCanAddOrReplaceAKey) {
  // Unescaped, "&" would start a new key and "#" would end the query. The bank name below adds a
  // plus sign, a space and a percent sign, which have meanings of their own in an address.
  const QString code = QStringLiteral("R&amount=1#top");
  const QString bank = QStringLiteral("A+B 100%&acc=999");
  const OrderDetailEntity order = qrOrder(code, bank);
  // Both forms matter: without an amount, a key slipped in through the code would be the sole
  // "amount" in the address.
  for (const bool withAmount : {false, true}) {
    SCOPED_TRACE(withAmount);
    const QUrl url = PaymentQr::sepayImageUrl(order, withAmount);
    EXPECT_EQ(keys(url), withAmount ? QStringList({"acc", "bank", "amount", "des"})
                                    : QStringList({"acc", "bank", "des"}));
    EXPECT_EQ(url.fragment(), QString());
    EXPECT_EQ(value(url, "acc"), "0071000123456");
    EXPECT_EQ(value(url, "bank"), bank);
    EXPECT_EQ(value(url, "des"), QStringLiteral("TKP") + code + QStringLiteral(" QXDTDH123 QZ"));
    if (withAmount) {
      EXPECT_EQ(value(url, "amount"), "270000.0");
    }
    // The address as it goes on the wire, read back by a form decoder too.
    const QString wire = url.toString(QUrl::FullyEncoded);
    // The genuine amount begins with 2, so "&amount=1" can only come from an unescaped restaurant
    // code.
    EXPECT_FALSE(wire.contains("&amount=1")) << wire.toStdString();
    // Form decoders read a plus sign as a space, so the one in the bank name has to travel as an
    // escape, and spaces must not be written as plus signs.
    EXPECT_FALSE(wire.contains("+")) << wire.toStdString();
  }
}

TEST(PaymentQr, TheLocalCodeHasAOneModuleMarginAndFinderPatterns) {
  const QImage code = PaymentQr::localCode(QStringLiteral("00020101021138570010A000000727"));
  ASSERT_FALSE(code.isNull());
  EXPECT_EQ(code.width(), code.height());
  // One pixel is one module, and the margin takes one on either side. The smallest code is 21 + 2
  // = 23 wide, and a version 3 code 29 + 2 = 31, where 31 - 2 - 21 = 8 divides by 4.
  EXPECT_EQ((code.width() - 2 - 21) % 4, 0);  // a QR version: 21 + 4k modules
  for (int i = 0; i < code.width(); ++i) EXPECT_EQ(code.pixel(i, 0), qRgb(255, 255, 255));
  // The top-left finder: a 7-module black ring around a white ring around a 3 × 3 core.
  EXPECT_EQ(code.pixel(1, 1), qRgb(0, 0, 0));
  // The margin shifts the finder by one, so its ring runs from 1 to 7. Pixel 2 lies in the white
  // ring and pixel 4 in the middle of the core, which covers 3 to 5.
  EXPECT_EQ(code.pixel(7, 7), qRgb(0, 0, 0));
  EXPECT_EQ(code.pixel(2, 2), qRgb(255, 255, 255));
  EXPECT_EQ(code.pixel(4, 4), qRgb(0, 0, 0));
}

TEST(ReceiptNoteDocument, LoadsNoPictureOrStyleSheetTheNoteNames) {
  QTemporaryDir dir;
  const QString picture = QDir(dir.path()).filePath("black.png");
  QImage black(120, 120, QImage::Format_RGB32);
  black.fill(Qt::black);
  // The picture has to exist on disk, or the note would stay white for the wrong reason.
  ASSERT_TRUE(black.save(picture));
  const QString css = QDir(dir.path()).filePath("note.css");
  QFile sheet(css);
  ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
  sheet.write("p { background-color: black; font-size: 80px; }");
  // Closing writes the buffered text out, so the style sheet is complete before a document could
  // read it.
  sheet.close();

  // Names pictures in several places: in the body, in a list item, in a paragraph, from the
  // program's resources and over HTTP. The numbered places are filled by number, so %1 is the
  // picture and %2 the style sheet although %2 comes first.
  const QString html = QStringLiteral(
                           "<html><head><link rel=\"stylesheet\" href=\"%2\"></head><body>"
                           "<p>Wifi</p><img src=\"%1\" width=\"120\" height=\"120\">"
                           "<ul><li><img src=\"%1\" width=\"120\" height=\"120\"></li></ul>"
                           "<p><img src=\"qrc:/svg/logo.svg\" width=\"100\" height=\"100\"></p>"
                           "<img src=\"http://127.0.0.1:1/x.png\" width=\"120\" height=\"120\">"
                           "</body></html>")
                           .arg(QUrl::fromLocalFile(picture).toString(), QUrl::fromLocalFile(css).toString());
  // A plain document loads the picture: the test sees it when it is there.
  QTextDocument plain;
  plain.setHtml(html);
  // One picture alone has 120 × 120 = 14,400 dark pixels, so half of that cannot be reached by the
  // text at its normal size.
  EXPECT_GT(darkPixels(plain), 120 * 120 / 2);

  ReceiptNoteDocument note(html, ReceiptFonts::font(10), ReceiptFonts::font(10), Qt::AlignLeft);
  EXPECT_LT(darkPixels(note), 400);  // the word "Wifi" and a list bullet
  // Shows that the document did ask for a resource and was turned down, rather than the tags
  // having been dropped unnoticed.
  EXPECT_GE(note.refusedResources(), 1);
}

TEST(ReceiptNoteDocument, ParagraphsArePlainTextInTheParagraphFaceAndAlignment) {
  // The markup sets its own alignment, colour, size, bold and italics. The checks below expect
  // none of these to survive.
  const QString html = QStringLiteral(
      "<p style=\"text-align:right\">Hẹn <b>gặp</b> <span style=\"color:#f00;font-size:30px\">lại</span>!</p>"
      "<p><i>Wifi</i>: kimo123</p><ul><li>Mục</li></ul>");
  for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter}) {
    // The second font is the paragraph face. Making it bold while the first is not lets the test
    // see which one was applied.
    ReceiptNoteDocument note(html, ReceiptFonts::font(11), ReceiptFonts::font(11, ReceiptFonts::Weight::bold),
                             alignment);
    QStringList paragraphs;
    for (QTextBlock block = note.begin(); block.isValid(); block = block.next()) {
      // List items are passed over, so "Mục" is missing from the expected paragraphs.
      if (block.textList()) continue;
      paragraphs.append(block.text());
      EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, alignment);
      // Goes through the runs of equal format in the block, so a word that kept its own style
      // would be caught even in the middle of a paragraph.
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        EXPECT_EQ(format.font().pixelSize(), 11);
        EXPECT_EQ(format.font().weight(), QFont::Bold);
        EXPECT_FALSE(format.font().italic());
        EXPECT_EQ(format.foreground().color(), QColor(Qt::black));
      }
    }
    EXPECT_EQ(paragraphs, (QStringList{"Hẹn gặp lại!", "Wifi: kimo123"}));
  }
}
