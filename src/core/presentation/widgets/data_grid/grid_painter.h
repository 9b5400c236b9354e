#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "core/presentation/widgets/data_grid/grid_types.h"

class QPainter;

// Drawing shared by the grid's body, header and summary row.
namespace grid::paint {

inline const QColor lineColor{0xDE, 0xE2, 0xE6};
inline const QColor headerBackground{0xFF, 0xFF, 0xFF};
inline const QColor summaryBackground{0xF8, 0xF9, 0xFA};
inline const QColor checkOn{0xF9, 0x66, 0x0C};
inline const QColor checkOff{0xAD, 0xB5, 0xBD};
inline constexpr int checkBoxSide = 18;

// The grid's font at a weight (100..900) and size (0: the body text size).
QFont font(int weight, int pixelSize, bool underline = false);
// A number that tells the fonts of font() apart.
int fontKey(int weight, int pixelSize, bool underline = false);
QColor textColor();

// One body or summary cell's content inside `rect` (the lines are not drawn).
void cellContent(QPainter& painter, const QRect& rect, const CellContent& content);
// A header label: centred, line breaks and word wrap honoured, inset by 8.
void headerLabel(QPainter& painter, const QRect& rect, const QString& label, int weight, int pixelSize);
// The lines on the right and bottom edges of a cell.
void cellLines(QPainter& painter, const QRect& rect);

// The width a content needs on one line (each line of a text with breaks),
// paddings included.
int contentWidth(const CellContent& content);
// The width a header label needs with its inset of 8.
int headerWidth(const QString& label, int weight, int pixelSize);

}  // namespace grid::paint
