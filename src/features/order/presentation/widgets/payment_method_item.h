#pragma once

#include <QAbstractButton>
#include <QColor>
#include <functional>

#include "features/order/domain/entities/payment_method_entity.h"

class QPainter;

// The pictures of the payment kinds: a banknote (cash), a bank building (bank
// transfer), a wallet (e-wallet), a credit card, and a generic payment card.
enum class PaymentGlyph { money, accountBalance, wallet, creditCard, payment };

namespace PaymentGlyphs {
void paint(QPainter& painter, const QRectF& rect, PaymentGlyph glyph, const QColor& color);
}  // namespace PaymentGlyphs

// The button of one payment method: 50 high, coloured by the method's type
// (1 cash green, 2 bank transfer blue, 3 e-wallet red, others light grey), with
// the kind's picture and the name in capitals. A tap calls onTap.
class PaymentMethodItem : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kHeight = 50;

  PaymentMethodItem(PaymentMethodEntity paymentMethod, std::function<void()> onTap,
                    QWidget* parent = nullptr);

  const PaymentMethodEntity& paymentMethod() const { return paymentMethod_; }
  // The name as shown.
  QString label() const { return text(); }

  // The look of a method type.
  static QColor backgroundColor(qint64 type);
  static QColor textColor(qint64 type);
  static QColor foregroundColor(qint64 type);  // the press and hover tint
  static PaymentGlyph glyph(qint64 type);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PaymentMethodEntity paymentMethod_;
  std::function<void()> onTap_;
};
