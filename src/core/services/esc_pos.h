#pragma once

#include <QByteArray>
#include <QImage>
#include <array>
#include <cstdint>
#include <functional>

// The steps from a rendered bitmap to the bytes of one ESC/POS raster
// document: grayscale, sharpen, contrast 120, threshold, then "GS v 0" bands
// of 128 rows between an initialise and a full cut.
namespace EscPos {

inline constexpr int kBandRows = 128;

// Single filters, each over red, green and blue (alpha is carried along).
// They give Format_ARGB32 images.
// g = 0.299 R + 0.587 G + 0.114 B, halves rounded up.
QImage grayscale(const QImage& image);
// 0 -1 0 / -1 5 -1 / 0 -1 0, edges repeated, every sum from the source.
QImage sharpen(const QImage& image);
// ((v / 255 - 0.5) * 1.44 + 0.5) * 255, truncated and clamped.
QImage contrast(const QImage& image);
// Blue 128 or more gives white, anything else black; both opaque.
QImage threshold(const QImage& image);
const std::array<std::uint8_t, 256>& contrastTable();

// The four filters in one go: a Format_Mono image (index 1 black), equal pixel
// for pixel to threshold(contrast(sharpen(grayscale(image)))). Null for a null
// image. Should the 1-bit image not be made, the contrast result is given.
QImage filterForPrint(const QImage& image);

// The document for a bitmap: a pixel prints black when its red is below 128;
// rows are padded on the right with white. onBand hears each band (1-based
// number, width in pixels) once its bytes are appended.
QByteArray rasterDocument(const QImage& oneBit, const std::function<void(int band, int width)>& onBand = {});

// 13 + 10 × bands + ceil(width / 8) × height.
qsizetype documentSize(int width, int height);

}  // namespace EscPos
