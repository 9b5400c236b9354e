#pragma once

#include <QFrame>
#include <functional>

#include "features/product/domain/entities/base_product_entity.h"

class KimoText;
class NetworkImage;

// One product of the list: its picture, name, price, discount and unit. The
// whole card reacts to a tap.
class ProductCard : public QFrame {
  Q_OBJECT

 public:
  ProductCard(const BaseProductEntity& product, std::function<void()> onTap, QWidget* parent = nullptr);

  const BaseProductEntity& product() const { return product_; }
  NetworkImage* picture() const { return picture_; }
  KimoText* nameView() const { return name_; }
  KimoText* priceView() const { return price_; }
  // None when the product has no discount / no named unit.
  KimoText* discountView() const { return discount_; }
  KimoText* unitView() const { return unit_; }

  // "12000.00"
  static QString money(double amount);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  BaseProductEntity product_;
  std::function<void()> onTap_;
  bool pressed_ = false;
  NetworkImage* picture_ = nullptr;
  KimoText* name_ = nullptr;
  KimoText* price_ = nullptr;
  KimoText* discount_ = nullptr;
  KimoText* unit_ = nullptr;
};
