#pragma once

#include <QAbstractButton>
#include <functional>

#include "features/order/domain/entities/transfer_entity.h"

// A table of the transfer's second step: its name and, under it, "Bàn nguồn"
// for the table of the order itself, "Bàn chưa có đơn" for a table without an
// open order, else the open order's total. Only a table with another open
// order reacts to a tap; the others are dimmed.
class TransferTableCell : public QAbstractButton {
  Q_OBJECT

 public:
  TransferTableCell(const TransferTableEntity& table, bool isSource, bool selected,
                    std::function<void()> onPressed, QWidget* parent = nullptr);

  const TransferTableEntity& table() const { return table_; }
  bool isPickable() const { return pickable_; }
  bool isSelected() const { return selected_; }
  QString caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TransferTableEntity table_;
  bool pickable_;
  bool selected_;
  QString caption_;
  std::function<void()> onPressed_;
};
