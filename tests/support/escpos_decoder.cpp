/*
 * Walks the document once from front to back, taking fixed command sequences and copying the pixel
 * rows out of each band, then paints the collected rows into an image. The first mismatch ends
 * decoding through failed(), which reports the byte offset reached, or 0 for a width or padding
 * fault. Bands read before a failure stay listed in the result, but its image is null.
 */
#include "support/escpos_decoder.h"

namespace {

// Keeps a reference to the bytes, so the array must outlive the reader. take() moves on only when
// the expected bytes match.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

  bool atEnd() const { return pos_ >= bytes_.size(); }
  qsizetype pos() const { return pos_; }
  qsizetype left() const { return bytes_.size() - pos_; }
  bool startsWith(const QByteArray& prefix) const { return bytes_.mid(pos_, prefix.size()) == prefix; }
  bool take(const QByteArray& expected) {
    if (!startsWith(expected)) return false;
    pos_ += expected.size();
    return true;
  }
  // Low byte first: 48 00 reads as 0x48, which is 72. There is no bounds check here, so the caller
  // makes sure that two bytes are left.
  int word() {
    const int value = quint8(bytes_[pos_]) | quint8(bytes_[pos_ + 1]) << 8;
    pos_ += 2;
    return value;
  }
  const uchar* data() const { return reinterpret_cast<const uchar*>(bytes_.constData()) + pos_; }
  void skip(qsizetype n) { pos_ += n; }

 private:
  const QByteArray& bytes_;
  qsizetype pos_ = 0;
};

// Lengths are given because a plain C string would end at the zero byte that closes kBand.
const QByteArray kInit("\x1b\x40", 2);
const QByteArray kCentre("\x1b\x61\x31", 3);
const QByteArray kBand("\x1c\x2e\x1d\x76\x30\x00", 6);
const QByteArray kEnd("\x0a\x0a\x0a\x0a\x0a\x1d\x56\x30", 8);

EscPosPrintout failed(EscPosPrintout out, const QString& why, qsizetype at) {
  out.ok = false;
  out.error = why + QStringLiteral(" at byte ") + QString::number(at);
  out.image = QImage();
  return out;
}

}  // namespace

EscPosPrintout decodeEscPos(const QByteArray& document, int width) {
  EscPosPrintout out;
  Reader in(document);
  if (!in.take(kInit)) return failed(out, QStringLiteral("no initialise (1B 40)"), in.pos());

  QList<QByteArray> rows;
  while (!in.atEnd() && !in.startsWith(kEnd)) {
    const bool first = out.bandRows.isEmpty();
    if (first && !in.take(kCentre))
      return failed(out, QStringLiteral("first band not centred (1B 61 31)"), in.pos());
    if (!first && in.startsWith(kCentre)) return failed(out, QStringLiteral("alignment repeated"), in.pos());
    if (!in.take(kBand)) return failed(out, QStringLiteral("expected a band (1C 2E 1D 76 30 00)"), in.pos());
    if (in.left() < 4) return failed(out, QStringLiteral("band header cut short"), in.pos());
    const int rowBytes = in.word();
    const int count = in.word();
    if (rowBytes <= 0) return failed(out, QStringLiteral("band of no width"), in.pos());
    if (!first && rowBytes != out.bytesPerRow)
      return failed(out, QStringLiteral("band width changed"), in.pos());
    if (count < 1 || count > 128) return failed(out, QStringLiteral("band of %1 rows").arg(count), in.pos());
    // Another band has started, so the one before it was not the last and must be full: 128, 128,
    // 40 passes, 128, 40, 128 fails.
    if (!first && out.bandRows.last() != 128) {
      return failed(out, QStringLiteral("a band before the last holds fewer than 128 rows"), in.pos());
    }
    if (in.left() < qsizetype(rowBytes) * count)
      return failed(out, QStringLiteral("rows cut short"), in.pos());
    out.bytesPerRow = rowBytes;
    out.bandRows.append(count);
    for (int r = 0; r < count; ++r) {
      rows.append(QByteArray(reinterpret_cast<const char*>(in.data()), rowBytes));
      in.skip(rowBytes);
    }
  }
  if (!in.take(kEnd)) return failed(out, QStringLiteral("no line feeds and cut"), in.pos());
  if (!in.atEnd()) return failed(out, QStringLiteral("bytes after the cut"), in.pos());

  // Rounds up to whole bytes: a width of 570 gives 577 / 8 = 72 bytes per row.
  if (width >= 0 && (width + 7) / 8 != out.bytesPerRow && !rows.isEmpty()) {
    return failed(out, QStringLiteral("%1 bytes per row for a width of %2").arg(out.bytesPerRow).arg(width),
                  0);
  }
  const int imageWidth = width >= 0 ? width : out.bytesPerRow * 8;
  // A document without bands is valid and leaves the image null.
  if (rows.isEmpty() || imageWidth == 0) {
    out.ok = true;
    return out;
  }
  QImage image(imageWidth, int(rows.size()), QImage::Format_RGB32);
  for (int y = 0; y < rows.size(); ++y) {
    const QByteArray& row = rows[y];
    for (int x = 0; x < out.bytesPerRow * 8; ++x) {
      // The leftmost pixel is the highest bit: x = 10 is in byte 1 under the mask 0x80 >> 2 =
      // 0x20.
      const bool black = quint8(row[x >> 3]) & (0x80 >> (x & 7));
      if (x >= imageWidth) {
        if (black) return failed(out, QStringLiteral("row %1 padded with black").arg(y), 0);
        continue;
      }
      image.setPixel(x, y, black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  }
  out.image = image;
  out.ok = true;
  return out;
}
