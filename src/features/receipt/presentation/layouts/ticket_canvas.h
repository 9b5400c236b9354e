#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "core/services/print_layout.h"
#include "features/receipt/presentation/layouts/layout_pieces.h"

// A piece of text in one face.
struct TextRun {
  QString text;
  QFont font;
};

// One block of text in a cell, below the one before it.
struct Paragraph {
  QList<TextRun> runs;
  Qt::Alignment alignment = Qt::AlignLeft;
  qreal gapAbove = 0;
};

// A cell of a table row, `flex` parts of the row's width.
struct TableCell {
  int flex = 1;
  QList<Paragraph> paragraphs;
  qreal leftPadding = -1;  // the row's side padding when negative
};

struct TableRowStyle {
  qreal line = 1;  // thickness of the lines around and between the cells
  qreal sidePadding = 4;
  qreal topPadding = 4;
  qreal bottomPadding = 4;
  bool topLine = false;          // a head row is boxed on all four sides
  bool centreVertically = true;  // otherwise every cell starts at the top
  QColor background = Qt::transparent;
};

// Where a ticket is laid out: with a painter its pieces are drawn, without one
// they are only measured; the texts laid out are collected when asked.
class TicketCanvas {
 public:
  explicit TicketCanvas(QPainter* painter = nullptr, QStringList* texts = nullptr);

  // The height of the runs wrapped in that width.
  static qreal measure(const QList<TextRun>& runs, qreal width);

  // Wraps the runs in the width from (x, y), draws them and gives their height.
  qreal text(qreal x, qreal y, qreal width, const QList<TextRun>& runs,
             Qt::Alignment alignment = Qt::AlignLeft, const QColor& color = Qt::black);
  qreal text(qreal x, qreal y, qreal width, const TextRun& run, Qt::Alignment alignment = Qt::AlignLeft,
             const QColor& color = Qt::black) {
    return text(x, y, width, QList<TextRun>{run}, alignment, color);
  }

  // One table row: the cells side by side, stretched to the tallest, with lines
  // left, right, below and between them (and above, for a head row). Gives
  // its height, lines included.
  qreal tableRow(qreal x, qreal y, qreal width, const QList<TableCell>& cells,
                 const TableRowStyle& style = {});

  void fill(const QRectF& rect, const QColor& color);
  // A rule of that thickness along the top edge at y, from x to x + width.
  void horizontal(qreal x, qreal y, qreal width, qreal thickness = 1);
  void vertical(qreal x, qreal y, qreal height, qreal thickness = 1);
  // Lines of that thickness just inside the rectangle.
  void frame(const QRectF& rect, qreal thickness = 1);

 private:
  QPainter* painter_;
  QStringList* texts_;
};

// A printed layout built from one description of its pieces, which paints,
// measures and lists its texts alike.
class TicketLayout : public PrintLayout {
 public:
  int heightForWidth(int width) const override;
  void paint(QPainter& painter, int width) const override;

  // The texts in the order they are laid out, each piece's runs joined.
  QStringList texts(int width = 288) const;

 protected:
  // Lays the ticket out from the top and gives its height.
  virtual qreal build(TicketCanvas& canvas, qreal width) const = 0;
};
