/*
 * Turns an image, or a plain colour, into PNG bytes in memory, with no file on disk.
 */
#include "support/test_images.h"

#include <QBuffer>

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray solidPng(const QColor& color, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  return pngBytes(image);
}
