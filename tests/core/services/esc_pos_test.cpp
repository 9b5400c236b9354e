/*
 * Checks the conversion of an image into the bytes a receipt printer takes, and the filters that
 * turn a rendered picture into pure black and white first. Expected bytes are written out by hand
 * where they are short. Longer documents are read back with the test decoder and compared with the
 * source image pixel by pixel. The filters run as grayscale, sharpen, contrast and threshold, and
 * are tested one by one and then against the single pass that combines them. The decoder is tested
 * last, since the other checks lean on it to refuse bad documents.
 */
#include "core/services/esc_pos.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "support/escpos_decoder.h"

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

QImage filled(int width, int height, QRgb color) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// Black and white from a fixed seed, different in every row and column.
QImage noise(int width, int height, quint32 seed) {
  QRandomGenerator random(seed);
  // RGB32 is the format the decoder returns, and comparing two QImages with == also compares their
  // formats.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, random.bounded(2) ? 0xff000000 : 0xffffffff);
  }
  return image;
}

QImage grayRows(const std::vector<std::vector<int>>& rows) {
  // The width comes from the first row, so there must be at least one row and the others must be
  // as long as it.
  QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int v = rows[y][x];
      image.setPixel(x, y, qRgba(v, v, v, 255));
    }
  }
  return image;
}

std::vector<std::vector<int>> reds(const QImage& image) {
  std::vector<std::vector<int>> values(image.height(), std::vector<int>(image.width()));
  for (int y = 0; y < image.height(); ++y) {
    // The tables are indexed by row first, then column, the same way grayRows takes them.
    for (int x = 0; x < image.width(); ++x) values[y][x] = qRed(image.pixel(x, y));
  }
  return values;
}

}  // namespace

TEST(EscPosRaster, DocumentsAreCutIntoBandsOf128Rows) {
  struct Case {
    int width;
    int height;
    QList<int> bands;
    qsizetype size;
  };
  // A document has 13 fixed bytes, 5 at the start and 8 at the end. Each band adds a 10-byte
  // header and its rows. For 576 x 300 that is 13 + 3 * 10 + 72 * 300 = 21643. A width of 10 needs
  // (10 + 7) / 8 = 2 bytes a row.
  const std::vector<Case> cases{
      {576, 300, {128, 128, 44}, 21'643},
      {576, 128, {128}, 13 + 10 + 72 * 128},
      {576, 129, {128, 1}, 13 + 20 + 72 * 129},
      {576, 1, {1}, 13 + 10 + 72},
      {10, 3, {3}, 13 + 10 + 2 * 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.width).arg(c.height).toStdString());
    const QImage image = noise(c.width, c.height, quint32(c.width * 1000 + c.height));
    const QByteArray document = EscPos::rasterDocument(image);
    ASSERT_EQ(document.size(), c.size);
    EXPECT_EQ(EscPos::documentSize(c.width, c.height), c.size);

    // Initialise and centre once, then each band's header, then feeds and the cut.
    const int rowBytes = (c.width + 7) / 8;
    EXPECT_EQ(document.left(5), hex("1b401b6131"));
    qsizetype at = 5;
    for (int rows : c.bands) {
      // FS . and GS v 0 are followed by the row width in bytes and the number of rows, each as two
      // bytes with the low one first. The high bytes are 0 here because 72 and 128 both fit in one
      // byte.
      const QByteArray header = hex("1c2e1d763000") + QByteArray(1, char(rowBytes)) + QByteArray(1, 0) +
                                QByteArray(1, char(rows)) + QByteArray(1, 0);
      EXPECT_EQ(document.mid(at, 10), header) << "band at byte " << at;
      at += 10 + qsizetype(rowBytes) * rows;
    }
    // Compares everything that is left, so stray bytes after the last band would show up as well.
    EXPECT_EQ(document.mid(at), hex("0a0a0a0a0a1d5630"));

    const EscPosPrintout printout = decodeEscPos(document, c.width);
    ASSERT_TRUE(printout.ok) << printout.error.toStdString();
    EXPECT_EQ(printout.bandRows, c.bands);
    EXPECT_EQ(printout.image, image);
  }
}

TEST(EscPosRaster, RowsStartAtTheMostSignificantBitAndArePaddedWhite) {
  // Ten black pixels fill one byte and the top two bits of the next, ff c0. The white pixel at x =
  // 1 in the second row clears the second highest bit, giving bf.
  QImage image = filled(10, 2, 0xff000000);
  image.setPixel(1, 1, 0xffffffff);
  const QByteArray document = EscPos::rasterDocument(image);
  EXPECT_EQ(document, hex("1b40"
                          "1b6131"
                          "1c2e1d763000"
                          "0200"
                          "0200"
                          "ffc0"
                          "bfc0"
                          "0a0a0a0a0a1d5630"));
}

TEST(EscPosRaster, APixelPrintsBlackWhenItsRedIsBelow128) {
  QImage image(4, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(127, 255, 255));
  image.setPixel(1, 0, qRgb(128, 0, 0));
  image.setPixel(2, 0, qRgb(0, 255, 255));
  image.setPixel(3, 0, qRgb(255, 0, 0));
  // Byte 15 is the first data byte, after the 5 opening bytes and the 10-byte band header. Black,
  // white, black, white is 1010, and the unused low half stays 0, which makes a0.
  EXPECT_EQ(EscPos::rasterDocument(image).mid(15, 1), hex("a0"));
}

TEST(EscPosRaster, OneBitImagesGiveTheSameBytesWhicheverIndexIsBlack) {
  // 77 is not a multiple of 8 and 140 rows make two bands, so padding and the band change are
  // covered too.
  const QImage image = noise(77, 140, 7);
  const QByteArray expected = EscPos::rasterDocument(image);
  QImage mono = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  QImage swapped = mono.copy();
  // Inverting the pixels and swapping the two colours cancel out: the picture looks the same, but
  // the index that means black is now the other one. Code that reads raw bits without the colour
  // table would print a negative.
  swapped.invertPixels();
  swapped.setColorTable({mono.color(1), mono.color(0)});
  for (const QImage& variant : {mono, swapped, image.convertToFormat(QImage::Format_MonoLSB)}) {
    EXPECT_EQ(EscPos::rasterDocument(variant), expected);
  }
}

TEST(EscPosFilters, GrayscaleRoundsHalvesUp) {
  struct Case {
    QRgb color;
    int gray;
  };
  // The values follow the weights 0.299, 0.587 and 0.114. For (10, 20, 30) the sum is 2.99 + 11.74
  // + 3.42 = 18.15, which gives 18. For (0, 0, 250) it is exactly 28.5, which has to give 29.
  const std::vector<Case> cases{
      {qRgb(0, 0, 0), 0},
      {qRgb(255, 255, 255), 255},
      {qRgb(1, 0, 0), 0},
      {qRgb(0, 1, 0), 1},
      {qRgb(0, 0, 4), 0},
      {qRgb(0, 0, 5), 1},
      {qRgb(100, 0, 0), 30},
      {qRgb(10, 20, 30), 18},
      {qRgb(200, 100, 50), 124},
      // Exact halves, some of which a double sum puts just below .5.
      {qRgb(0, 0, 250), 29},
      {qRgb(9, 7, 50), 13},
      {qRgb(17, 91, 0), 59},
      {qRgb(62, 126, 0), 93},
  };
  for (const Case& c : cases) {
    const QImage out = EscPos::grayscale(filled(1, 1, c.color));
    const QRgb p = out.pixel(0, 0);
    EXPECT_EQ(qRed(p), c.gray) << std::hex << c.color;
    EXPECT_EQ(qGreen(p), c.gray);
    EXPECT_EQ(qBlue(p), c.gray);
  }
  // Alpha is carried along.
  EXPECT_EQ(qAlpha(EscPos::grayscale(filled(1, 1, qRgba(9, 9, 9, 40))).pixel(0, 0)), 40);
}

TEST(EscPosFilters, SharpenRepeatsEdgesAndReadsOnlyTheSource) {
  // Each result is five times the pixel minus its four neighbours, with the edge pixel standing in
  // for a missing neighbour. The centre is 250 - 20 - 80 - 40 - 60 = 50. Working in place would
  // use the new values 0 above and 30 to the left and give 80. The top left corner comes to 50 -
  // 10 - 10 - 20 - 40 = -30, clamped to 0.
  const QImage square = grayRows({{10, 20, 30}, {40, 50, 60}, {70, 80, 90}});
  const std::vector<std::vector<int>> expected{{0, 0, 10}, {30, 50, 70}, {90, 110, 130}};
  EXPECT_EQ(reds(EscPos::sharpen(square)), expected);

  // One row: above and below are the row itself; results are clamped.
  EXPECT_EQ(reds(EscPos::sharpen(grayRows({{100, 60, 90}}))), (std::vector<std::vector<int>>{{140, 0, 120}}));
  // 1000 - 200 - 200 - 200 - 50 = 350 is cut to 255, and 250 - 50 - 50 - 200 - 50 = -100 is raised
  // to 0.
  EXPECT_EQ(reds(EscPos::sharpen(grayRows({{200, 50}}))), (std::vector<std::vector<int>>{{255, 0}}));
  EXPECT_EQ(reds(EscPos::sharpen(grayRows({{77}}))), (std::vector<std::vector<int>>{{77}}));

  // Channels are sharpened apart: a flat green stays flat.
  QImage colored(2, 1, QImage::Format_ARGB32);
  colored.setPixel(0, 0, qRgba(100, 100, 0, 255));
  colored.setPixel(1, 0, qRgba(50, 100, 255, 255));
  const QImage out = EscPos::sharpen(colored);
  EXPECT_EQ(out.pixel(0, 0), qRgba(150, 100, 0, 255));
  EXPECT_EQ(out.pixel(1, 0), qRgba(0, 100, 255, 255));
}

TEST(EscPosFilters, ContrastTableTruncatesAndClamps) {
  // The cases fit a line through 128 with a slope of about 1.435. 200 gives 128 + 72 * 1.435 =
  // 231.3 and is cut to 231, while 100 gives 87.8 and is cut to 87, not rounded to 88.
  const std::vector<std::pair<int, int>> cases{{0, 0},     {38, 0},    {39, 0},    {40, 1},
                                               {64, 36},   {100, 87},  {127, 126}, {128, 128},
                                               {200, 231}, {216, 254}, {217, 255}, {255, 255}};
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(EscPos::contrastTable()[in], out) << in;
    const QRgb p = EscPos::contrast(filled(1, 1, qRgba(in, in, in, 255))).pixel(0, 0);
    EXPECT_EQ(p, qRgba(out, out, out, 255)) << in;
  }
}

TEST(EscPosFilters, ThresholdLooksAtBlue) {
  struct Case {
    QRgb in;
    QRgb out;
  };
  // The third case is bright in red and green and still turns black, because its blue is 127. The
  // last one starts fully transparent and comes out opaque.
  const std::vector<Case> cases{{qRgb(127, 127, 127), 0xff000000},
                                {qRgb(128, 128, 128), 0xffffffff},
                                {qRgb(255, 255, 127), 0xff000000},
                                {qRgba(0, 0, 128, 0), 0xffffffff}};
  for (const Case& c : cases) EXPECT_EQ(EscPos::threshold(filled(1, 1, c.in)).pixel(0, 0), c.out);
}

TEST(EscPosFilters, GrayAfterContrastDecidesInk) {
  // Gray 127 before contrast falls to 126 and prints; 128 stays 128 and does not.
  for (const auto& [gray, black] : std::vector<std::pair<int, bool>>{{127, true}, {128, false}}) {
    const QImage oneBit = EscPos::filterForPrint(filled(8, 3, qRgb(gray, gray, gray)));
    const EscPosPrintout printout = decodeEscPos(EscPos::rasterDocument(oneBit), 8);
    ASSERT_TRUE(printout.ok);
    EXPECT_EQ(printout.image,
              filled(8, 3, black ? 0xff000000 : 0xffffffff).convertToFormat(QImage::Format_RGB32));
  }
}

TEST(EscPosFilters, TheCombinedPassEqualsTheFourFilters) {
  QRandomGenerator random(42);
  // The sizes cover a pixel that is its own neighbour on all sides, a tiny image, a width that
  // does not fill its last byte, and the full print width.
  for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(37, 19), QSize(576, 40)}) {
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        // Colours near the middle, where the filters decide.
        image.setPixel(x, y,
                       qRgba(random.bounded(60, 200), random.bounded(60, 200), random.bounded(60, 200),
                             random.bounded(256)));
      }
    }
    const QImage chain = EscPos::threshold(EscPos::contrast(EscPos::sharpen(EscPos::grayscale(image))));
    const QImage combined = EscPos::filterForPrint(image);
    ASSERT_EQ(combined.size(), size);
    // Converted first because images in different formats are unequal even when they show the same
    // picture.
    EXPECT_EQ(combined.convertToFormat(QImage::Format_ARGB32), chain) << size.width() << "x" << size.height();
    EXPECT_EQ(EscPos::rasterDocument(combined), EscPos::rasterDocument(chain));
  }
}

TEST(EscPosDecoder, RefusesMalformedDocuments) {
  // 130 rows make a full band of 128 and a last one of 2.
  const QByteArray good = EscPos::rasterDocument(noise(16, 130, 3));
  ASSERT_TRUE(decodeEscPos(good, 16).ok);
  // The header of a band two bytes wide and two rows high, so four data bytes must follow it.
  const QByteArray band2 = hex("1c2e1d763000") + hex("0200") + hex("0200");
  struct Case {
    const char* what;
    QByteArray document;
    int width;
  };
  // Most cases break one rule of an otherwise good document. Only the last band may have fewer
  // than 128 rows. Width 24 would need 3 bytes a row where the document has 2. Width 12 also takes
  // 2 bytes, but the last 4 bits of a row must then be white, and a black row of 16 pixels sets
  // them.
  const std::vector<Case> cases{
      {"no initialise", good.mid(2), 16},
      {"not centred", hex("1b40") + good.mid(5), 16},
      {"bytes after the cut", good + hex("00"), 16},
      {"no cut", good.chopped(3), 16},
      {"short band before the last",
       hex("1b401b6131") + band2 + QByteArray(4, 0) + band2 + QByteArray(4, 0) + hex("0a0a0a0a0a1d5630"), 16},
      {"wrong row width for the image", good, 24},
      {"black padding", EscPos::rasterDocument(filled(16, 1, 0xff000000)), 12},
  };
  for (const Case& c : cases) EXPECT_FALSE(decodeEscPos(c.document, c.width).ok) << c.what;
}
