#pragma once

#include <memory>

#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "features/receipt/presentation/layouts/receipt_canvas.h"

// The temporary bill as its dialog shows it: the sections of the printed bill
// at screen size, and instead of the printed QR block, with SePay only, a box
// with the order's transfer code and the same SePay picture the paper carries.
class TemporaryBillScreenLayout : public ReceiptLayout {
 public:
  static constexpr qreal kQrSide = 200;

  // Shows that printed bill, with its options.
  explicit TemporaryBillScreenLayout(std::shared_ptr<const OrderTemporaryReceiptWidget> bill);

  QString typeName() const override { return QStringLiteral("TemporaryBillScreenLayout"); }
  const OrderTemporaryReceiptWidget& bill() const { return *bill_; }

  // The box with the SePay QR is shown: SePay on (a fixed transfer code is
  // printed only).
  bool hasQrBlock() const;
  // Where the QR picture is drawn at that width; empty without the box.
  QRectF qrImageBox(int width) const;

 protected:
  qreal build(ReceiptCanvas& canvas, qreal width) const override;

 private:
  qreal priceSummary(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;
  qreal footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, QRectF* qrBox) const;
  qreal qrBlock(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, QRectF* qrBox) const;
  qreal layOut(ReceiptCanvas& canvas, qreal width, QRectF* qrBox) const;

  std::shared_ptr<const OrderTemporaryReceiptWidget> bill_;
};
