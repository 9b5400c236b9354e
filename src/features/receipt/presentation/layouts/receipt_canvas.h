#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "core/services/print_layout.h"
#include "features/receipt/presentation/layouts/receipt_fonts.h"

class QSvgRenderer;
class QTextDocument;

// How one text of a receipt is set.
struct ReceiptTextStyle {
  int size = 11;
  ReceiptFonts::Weight weight = ReceiptFonts::Weight::regular;
  bool italic = false;
  Qt::Alignment alignment = Qt::AlignLeft;
  int maxLines = 0;  // 0: as many as it takes; otherwise the last line is cut with "…"
  QColor color = Qt::black;

  ReceiptTextStyle aligned(Qt::Alignment align) const {
    ReceiptTextStyle copy = *this;
    copy.alignment = align;
    return copy;
  }
  ReceiptTextStyle lines(int count) const {
    ReceiptTextStyle copy = *this;
    copy.maxLines = count;
    return copy;
  }
  ReceiptTextStyle coloured(const QColor& colour) const {
    ReceiptTextStyle copy = *this;
    copy.color = colour;
    return copy;
  }
  QFont font() const;
};

// A text as laid out: its box (the width it was given, the height it took).
// A document gives one per block.
struct PlacedText {
  QString text;
  QRectF box;
};

// Where a receipt is laid out: with a painter its pieces are drawn, without one
// they are only measured; the texts laid out, and where, are collected when asked.
class ReceiptCanvas {
 public:
  explicit ReceiptCanvas(QPainter* painter = nullptr, QStringList* texts = nullptr,
                         QList<PlacedText>* placed = nullptr);

  bool painting() const { return painter_ != nullptr; }

  // The width of the text on one line.
  static qreal naturalWidth(const QString& text, const ReceiptTextStyle& style);
  // The height of the text wrapped in that width.
  static qreal measure(const QString& text, qreal width, const ReceiptTextStyle& style);

  // Wraps the text in the width from (x, y), draws it and gives its height.
  qreal text(qreal x, qreal y, qreal width, const QString& text, const ReceiptTextStyle& style);
  // Lays the document out in the width from (x, y), draws it and gives its height.
  qreal document(qreal x, qreal y, qreal width, QTextDocument& document);

  void fill(const QRectF& rect, const QColor& color);
  // A black rule of that thickness along the top edge at y.
  void rule(qreal x, qreal y, qreal width, qreal thickness = 1);
  void vertical(qreal x, qreal y, qreal height, qreal thickness = 1);
  // 5 pixels of line, 3 of gap, 1 pixel thick, from x to x + width.
  void dashedRule(qreal x, qreal y, qreal width);
  // A rounded box, filled and/or outlined (an invalid colour leaves that out).
  void roundedBox(const QRectF& rect, qreal radius, const QColor& fill, const QColor& border = QColor());
  // The image fitted into the box, centred. `sharp` keeps square pixels
  // square (a QR code drawn from its modules).
  void image(const QRectF& box, const QImage& image, bool sharp = false);
  void svg(const QRectF& box, QSvgRenderer& renderer);

 private:
  QPainter* painter_;
  QStringList* texts_;
  QList<PlacedText>* placed_;
};

// A receipt laid out from one description of its pieces, which paints,
// measures and lists its texts alike.
class ReceiptLayout : public PrintLayout {
 public:
  int heightForWidth(int width) const override;
  void paint(QPainter& painter, int width) const override;

  // The texts in the order they are laid out.
  QStringList texts(int width = 288) const;
  // The same with their boxes.
  QList<PlacedText> placedTexts(int width = 288) const;

 protected:
  // Lays the receipt out from the top and gives its height.
  virtual qreal build(ReceiptCanvas& canvas, qreal width) const = 0;
};
