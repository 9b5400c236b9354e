#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// PNG bytes of an image, as a picture server would send them.
QByteArray pngBytes(const QImage& image);

// PNG bytes of a picture filled with one colour.
QByteArray solidPng(const QColor& color, QSize size = QSize(8, 8));
