#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// Reads an ESC/POS raster document back into the picture the printer would
// print, checking its shape on the way: initialise, bands of "GS v 0" (the
// first one centred, every band but the last 128 rows, all of one width),
// five line feeds and a full cut, nothing else.
struct EscPosPrintout {
  bool ok = false;
  QString error;  // what is wrong with the document, when not ok
  QImage image;   // Format_RGB32, black and white
  int bytesPerRow = 0;
  QList<int> bandRows;  // rows of each band, top to bottom
};

// With width given, the rows must be ceil(width / 8) bytes with white padding
// and the image is that wide; otherwise it is 8 × bytesPerRow wide.
EscPosPrintout decodeEscPos(const QByteArray& document, int width = -1);
