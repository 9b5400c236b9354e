#pragma once

#include <QWidget>

#include "features/order/domain/entities/order_item_entity.h"

class KimoText;
class PictureBox;

// One returned line in the returned-products dialog: the product picture, its
// name in capitals and the returned quantity.
class ProductReturnedItem : public QWidget {
  Q_OBJECT

 public:
  explicit ProductReturnedItem(const OrderItemEntity& line, QWidget* parent = nullptr);

  // The returned quantity without its fraction (2.5 shows as 2), held to the
  // 64-bit range; NaN shows as 0.
  static QString quantityText(double returnedQuantity);

  PictureBox* pictureView() const { return picture_; }
  KimoText* nameView() const { return name_; }
  KimoText* quantityView() const { return quantity_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PictureBox* picture_;
  KimoText* name_;
  KimoText* quantity_;
};
