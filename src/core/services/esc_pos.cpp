/*
 * Turns a rendered bitmap into a black-and-white image and then into printer bytes. filterForPrint
 * runs the whole filter chain over one gray plane, using the same gray weights and contrast table
 * as the single filters, and packs the result eight pixels to a byte. rasterDocument takes such an
 * image, or any other, and writes it in bands into a buffer sized beforehand by documentSize.
 * Those two must change together, since the buffer is filled through a raw pointer. The tables are
 * built once, at first use.
 */
#include "core/services/esc_pos.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/logs/talker_service.h"

namespace EscPos {

namespace {

const QString kThresholdFailed = QStringLiteral("WindowsPrinterService: Lỗi khi áp dụng threshold");

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;

// Straight (not premultiplied) 0xAARRGGBB pixels.
QImage argb(const QImage& image) {
  if (image.format() == QImage::Format_ARGB32) return image;
  return image.convertToFormat(QImage::Format_ARGB32);
}

inline int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

inline int grayOf(QRgb p) {
  // Exact decimal weights, a half rounding up (away from zero): the sum / 1000,
  // as (sum / 8) / 125 with the second division a multiply and shift (exact up
  // to the largest sum, 255,500).
  const std::uint32_t sum = 299u * qRed(p) + 587u * qGreen(p) + 114u * qBlue(p) + 500u;
  // Pure green gives 587 × 255 + 500 = 150185; an eighth of that is 18773, and 18773 / 125 gives
  // 150, the rounded value of 149.685.
  return static_cast<int>(((sum >> 3) * 33555u) >> 22);
}

// Whether a gray value (after sharpening) ends black: contrast, then threshold.
const std::array<std::uint8_t, 256>& inkTable() {
  static const std::array<std::uint8_t, 256> table = [] {
    std::array<std::uint8_t, 256> ink{};
    const auto& c = contrastTable();
    // The table joins two steps in one lookup: 127 maps to 126 and inks, 128 maps to 128 and stays
    // white.
    for (int v = 0; v < 256; ++v) ink[v] = c[v] < 128;
    return ink;
  }();
  return table;
}

// Sharpens one gray row from the rows above and below (edges repeated) into out.
void sharpenRow(const std::uint8_t* up, const std::uint8_t* row, const std::uint8_t* down, int width,
                std::uint8_t* out) {
  // Used for the row ends, where the caller names the neighbours so that none lies outside the
  // row. A flat area keeps its value (5 × 100 - 4 × 100 = 100), while a 100 among 200s gives -300
  // and is clamped to 0.
  auto at = [&](int x, int left, int right) {
    return static_cast<std::uint8_t>(clampByte(5 * row[x] - up[x] - down[x] - row[left] - row[right]));
  };
  // A single pixel is its own left and right neighbour; the general path would read row[1], past
  // the end.
  if (width == 1) {
    out[0] = at(0, 0, 0);
    return;
  }
  out[0] = at(0, 0, 1);
  for (int x = 1; x + 1 < width; ++x) {
    const int v = 5 * row[x] - up[x] - down[x] - row[x - 1] - row[x + 1];
    out[x] = static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
  }
  out[width - 1] = at(width - 1, width - 2, width - 1);
}

}  // namespace

const std::array<std::uint8_t, 256>& contrastTable() {
  static const std::array<std::uint8_t, 256> table = [] {
    std::array<std::uint8_t, 256> values{};
    const double factor = 1.44;  // (120 / 100) squared
    for (int v = 0; v < 256; ++v) {
      // For 100 this gives 87.9, stored as 87; for 200 it gives 231.9, stored as 231. The ends
      // leave the byte range (0 gives -56.1, 255 gives 311.1), hence the clamp.
      const double result = ((v / 255.0 - 0.5) * factor + 0.5) * 255.0;
      values[v] = static_cast<std::uint8_t>(clampByte(static_cast<int>(std::trunc(result))));
    }
    return values;
  }();
  return table;
}

QImage grayscale(const QImage& image) {
  // argb may return an image that shares its pixels with the caller's. The non-const scanLine
  // below detaches it first, so the source is not changed.
  QImage out = argb(image);
  if (out.isNull()) return out;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int g = grayOf(line[x]);
      line[x] = qRgba(g, g, g, qAlpha(line[x]));
    }
  }
  return out;
}

QImage sharpen(const QImage& image) {
  const QImage src = argb(image);
  if (src.isNull()) return src;
  // A separate image, because each sum needs the unsharpened neighbours; writing in place would
  // feed finished pixels into the next ones.
  QImage out(src.size(), QImage::Format_ARGB32);
  if (out.isNull()) return out;
  out.setDevicePixelRatio(src.devicePixelRatio());
  const int w = src.width();
  const int h = src.height();
  for (int y = 0; y < h; ++y) {
    const auto* up = reinterpret_cast<const QRgb*>(src.constScanLine(y > 0 ? y - 1 : 0));
    const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    const auto* down = reinterpret_cast<const QRgb*>(src.constScanLine(y + 1 < h ? y + 1 : h - 1));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb l = row[x > 0 ? x - 1 : 0];
      const QRgb r = row[x + 1 < w ? x + 1 : w - 1];
      const QRgb c = row[x];
      const QRgb u = up[x];
      const QRgb d = down[x];
      const int red = 5 * qRed(c) - qRed(u) - qRed(d) - qRed(l) - qRed(r);
      const int green = 5 * qGreen(c) - qGreen(u) - qGreen(d) - qGreen(l) - qGreen(r);
      const int blue = 5 * qBlue(c) - qBlue(u) - qBlue(d) - qBlue(l) - qBlue(r);
      line[x] = qRgba(clampByte(red), clampByte(green), clampByte(blue), qAlpha(c));
    }
  }
  return out;
}

QImage contrast(const QImage& image) {
  QImage out = argb(image);
  if (out.isNull()) return out;
  const auto& table = contrastTable();
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = line[x];
      line[x] = qRgba(table[qRed(p)], table[qGreen(p)], table[qBlue(p)], qAlpha(p));
    }
  }
  return out;
}

QImage threshold(const QImage& image) {
  QImage out = argb(image);
  if (out.isNull()) return out;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    // Blue alone decides, which is enough after grayscale, where the three channels are equal.
    for (int x = 0; x < out.width(); ++x) line[x] = qBlue(line[x]) >= 128 ? kWhite : kBlack;
  }
  return out;
}

QImage filterForPrint(const QImage& image) {
  if (image.isNull()) return {};
  // Both formats hold a pixel as a 32-bit QRgb, so they are read as they are and the copy is
  // saved.
  const bool direct = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
  const QImage src = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
  if (src.isNull()) return {};
  const int w = src.width();
  const int h = src.height();

  // After the grayscale step the three channels are equal, so one gray plane
  // carries the rest of the chain.
  std::vector<std::uint8_t> gray(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    std::uint8_t* out = gray.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) out[x] = static_cast<std::uint8_t>(grayOf(line[x]));
  }
  // Row -1 becomes row 0 and row h becomes h - 1, which repeats the edges for sharpenRow.
  auto grayRow = [&](int y) { return gray.data() + static_cast<size_t>(std::clamp(y, 0, h - 1)) * w; };

  // Rounded up to whole bytes with white (255), which never inks.
  std::vector<std::uint8_t> sharp((w + 7) / 8 * 8, 255);
  QImage mono(w, h, QImage::Format_Mono);
  // Without the 1-bit image the chain stops after contrast. rasterDocument can still print that
  // result: its test for red below 128 is the one inkTable applies. If this image cannot be made
  // either, the loop is skipped and a null image is returned.
  if (mono.isNull()) {
    TalkerService::error(kThresholdFailed, nullptr);
    QImage contrasted(w, h, QImage::Format_ARGB32);
    const auto& table = contrastTable();
    for (int y = 0; y < h && !contrasted.isNull(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(contrasted.scanLine(y));
      const auto* alpha = reinterpret_cast<const QRgb*>(src.constScanLine(y));
      sharpenRow(grayRow(y - 1), grayRow(y), grayRow(y + 1), w, sharp.data());
      for (int x = 0; x < w; ++x) {
        const int c = table[sharp[x]];
        line[x] = qRgba(c, c, c, qAlpha(alpha[x]));
      }
    }
    return contrasted;
  }
  // With index 1 black, a set bit means ink, and rasterDocument can copy the rows unchanged.
  mono.setColorTable({kWhite, kBlack});
  mono.setDevicePixelRatio(src.devicePixelRatio());
  const auto& ink = inkTable();
  for (int y = 0; y < h; ++y) {
    sharpenRow(grayRow(y - 1), grayRow(y), grayRow(y + 1), w, sharp.data());
    std::uint8_t* out = mono.scanLine(y);
    // Scan lines are padded to 32 bits, so the loop does not reach every byte: width 10 fills 2 of
    // 4.
    std::memset(out, 0, mono.bytesPerLine());
    // Eight pixels to a byte, leftmost in the top bit; the padding stays white.
    for (int x = 0; x < w; x += 8) {
      unsigned byte = 0;
      // Reads up to seven entries past the width, which is why sharp is rounded up. At width 10
      // the second byte takes pixels 8 and 9 and six whites.
      for (int k = 0; k < 8; ++k) byte = byte << 1 | ink[sharp[x + k]];
      out[x >> 3] = static_cast<std::uint8_t>(byte);
    }
  }
  return mono;
}

qsizetype documentSize(int width, int height) {
  // Two bytes of initialise and eight of feed and cut; the three alignment bytes come only with a
  // first band.
  if (width <= 0 || height <= 0) return 10;
  const qsizetype bands = (height + kBandRows - 1) / kBandRows;
  // For 576 × 300 there are 3 bands and 72 bytes a row: 13 + 30 + 21600 = 21643.
  return 13 + 10 * bands + static_cast<qsizetype>((width + 7) / 8) * height;
}

QByteArray rasterDocument(const QImage& oneBit, const std::function<void(int band, int width)>& onBand) {
  const int w = oneBit.isNull() ? 0 : oneBit.width();
  const int h = oneBit.isNull() ? 0 : oneBit.height();
  const int rowBytes = (w + 7) / 8;
  // Keeps the used bits of a row's last byte: width 10 gives 0xC0, the two leftmost; a multiple of
  // 8 gives 0xFF.
  const auto padMask = static_cast<std::uint8_t>(w % 8 ? 0xffu << (8 - w % 8) : 0xffu);

  // Rows are read either as bits (a 1-bit image whose index 1 is black and
  // index 0 white, or the reverse) or pixel by pixel.
  QImage bits;
  bool invert = false;
  QImage pixels;
  if (w > 0 && h > 0) {
    const QImage mono =
        oneBit.format() == QImage::Format_MonoLSB ? oneBit.convertToFormat(QImage::Format_Mono) : oneBit;
    const QList<QRgb> colors = mono.colorTable();
    // Rows can be taken as bits only when one colour is dark and the other light. Any other table
    // goes through the pixel path, where each colour is judged by its red.
    if (mono.format() == QImage::Format_Mono && colors.size() == 2 &&
        (qRed(colors[0]) < 128) != (qRed(colors[1]) < 128)) {
      bits = mono;
      invert = qRed(colors[0]) < 128;
    } else {
      pixels = argb(oneBit);
    }
  }

  // Left uninitialized, so the writes below must fill exactly documentSize bytes. A command added
  // here needs its length added there.
  QByteArray document(documentSize(w, h), Qt::Uninitialized);
  auto* out = reinterpret_cast<std::uint8_t*>(document.data());
  auto put = [&out](std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) *out++ = b;
  };

  put({0x1b, 0x40});
  for (int top = 0, band = 1; top < h; top += kBandRows, ++band) {
    const int rows = std::min(kBandRows, h - top);
    if (band == 1) put({0x1b, 0x61, 0x31});
    // FS . leaves Kanji mode, then GS v 0 gives bytes per row and rows, each low byte first. A
    // 576-dot image of 300 rows sends 72, 0, 128, 0 twice and 72, 0, 44, 0 for the last band.
    put({0x1c, 0x2e, 0x1d, 0x76, 0x30, 0x00, static_cast<std::uint8_t>(rowBytes & 0xff),
         static_cast<std::uint8_t>(rowBytes >> 8), static_cast<std::uint8_t>(rows & 0xff),
         static_cast<std::uint8_t>(rows >> 8)});
    for (int y = top; y < top + rows; ++y) {
      if (!bits.isNull()) {
        const std::uint8_t* line = bits.constScanLine(y);
        if (invert) {
          for (int i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>(~line[i]);
        } else {
          std::memcpy(out, line, rowBytes);
        }
      } else {
        std::memset(out, 0, rowBytes);
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < w; ++x) {
          if (qRed(line[x]) < 128) out[x >> 3] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
        }
      }
      // Inverting turns white padding bits into black ones, so they are cleared after the row is
      // written.
      out[rowBytes - 1] &= padMask;
      out += rowBytes;
    }
    if (onBand) onBand(band, w);
  }
  // Five line feeds move the print on before GS V cuts. This is written for an empty image too.
  put({0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x1d, 0x56, 0x30});
  return document;
}

}  // namespace EscPos
