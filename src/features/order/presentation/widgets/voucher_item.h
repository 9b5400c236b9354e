#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/enums/service_type.h"

class KimoText;
class QAbstractButton;

// The voucher campaign applied to an order: its name and what it gives, in a
// blue-grey box when the order gets the discount and in a red one when it does
// not meet the conditions; with an edit button when the promotions can change.
class VoucherItem : public QWidget {
  Q_OBJECT

 public:
  struct Data {
    QString name;
    std::optional<QString> description;
    BaseAmountType baseAmountType = BaseAmountType::unknown;
    qint64 calculateType = 0;  // 1: a fixed amount, else a percentage
    std::optional<double> fixedAmount;
    double percentage = 0;
    std::optional<double> maxAmountOfPercentage;
    bool hasDiscount = false;
    bool canEdit = false;
  };

  VoucherItem(const Data& data, std::function<void()> onEdit, QWidget* parent = nullptr);

  // The blue line under the name.
  static QString discountText(const Data& data);

  KimoText* nameView() const { return name_; }
  KimoText* descriptionView() const { return description_; }
  // "Không đáp ứng điều kiện"; null when the order has the discount.
  KimoText* conditionView() const { return condition_; }
  QAbstractButton* editButton() const { return edit_; }
  bool hasDiscount() const { return hasDiscount_; }

 private:
  bool hasDiscount_;
  KimoText* name_ = nullptr;
  KimoText* description_ = nullptr;
  KimoText* condition_ = nullptr;
  QAbstractButton* edit_ = nullptr;
};
