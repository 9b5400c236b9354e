#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/presentation/ui_kit/icons/kimo_icons.h"

class KimoEmptyState;

// Pieces of the line transfer dialog.

// The glyphs of the transfer screens that the kit does not have.
enum class TransferGlyph {
  noMeals,          // a crossed-out fork and knife
  tableRestaurant,  // a table seen from the side
  tableBar,         // a high bar table
};

class TransferGlyphView : public GlyphViewBase {
  Q_OBJECT

 public:
  TransferGlyphView(TransferGlyph glyph, int size, const QColor& color, QWidget* parent = nullptr);

  TransferGlyph glyph() const { return glyph_; }

 protected:
  void paintGlyph(QPainter& painter, const QRectF& rect) const override;

 private:
  TransferGlyph glyph_;
};

// A quantity without decimals when whole, else with one ("2", "1.5").
QString formatTransferQty(double quantity);

// Label and colour of an order line's status.
struct TransferLineStatus {
  QString label;
  QColor color;
};
TransferLineStatus transferLineStatus(qint64 status);

// The status of an order line: its label in small text of the status colour
// on a tint of it.
class TransferStatusChip : public QWidget {
  Q_OBJECT

 public:
  explicit TransferStatusChip(qint64 status, QWidget* parent = nullptr);

  QString label() const { return status_.label; }
  QColor color() const { return status_.color; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TransferLineStatus status_;
};

// A chip of areas and reasons: orange and bold while selected. A tap runs the
// action whether it is selected or not.
class TransferChoiceChip : public QAbstractButton {
  Q_OBJECT

 public:
  TransferChoiceChip(const QString& label, bool selected, std::function<void()> onPressed,
                     QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
  std::function<void()> onPressed_;
};

// A box tinted with the colour holding a 16 px glyph and up to three lines of small text.
QWidget* transferNotice(KimoGlyph glyph, const QString& text, const QColor& color, QWidget* parent = nullptr);

// A centred spinner with 48 px around it.
QWidget* transferLoading(QWidget* parent = nullptr);

// The kit's empty state with one of the transfer glyphs.
KimoEmptyState* transferEmptyState(TransferGlyph glyph, const QString& title, const QString& subtitle,
                                   QWidget* parent = nullptr);

// Lays out its children left to right in rows, `spacing` apart. With a fixed
// cell size every child gets a column of equal width (at most cellMaxWidth)
// and the cell height; otherwise children keep their size hints and wrap.
class TransferFlow : public QWidget {
  Q_OBJECT

 public:
  explicit TransferFlow(int spacing, QWidget* parent = nullptr);

  void setCells(int maxWidth, int height);
  void addItem(QWidget* child);
  // Deletes every child.
  void clear();
  QList<QWidget*> items() const { return items_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the children for the width; gives the height used.
  int arrange(int width, bool apply) const;

  int spacing_;
  int cellMaxWidth_ = 0;
  int cellHeight_ = 0;
  QList<QWidget*> items_;
};
