#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/receipt/presentation/layouts/pieced_receipt_layout.h"

class ImageLoader;

// The temporary bill ("PHIẾU TẠM TÍNH") handed to a table before payment: the
// lines, what is still to pay after the deposits and, when the restaurant
// takes transfers, a payment QR code.
class OrderTemporaryReceiptWidget : public PiecedReceiptLayout {
 public:
  static inline const QString kDefaultAddress = QStringLiteral("Hotline: 1900 6868");

  // `centreNote` centres the note's paragraphs; `qrIncludeAmount` puts the
  // amount into the SePay QR. The SePay picture is taken from the image
  // cache when painting (the station's shared one unless `images` is given):
  // whoever prints the bill loads it first.
  OrderTemporaryReceiptWidget(OrderDetailEntity order, bool centreNote, bool qrIncludeAmount, int width = 288,
                              const ImageLoader* images = nullptr);

  QString typeName() const override { return QStringLiteral("OrderTemporaryReceiptWidget"); }
  int width() const { return width_; }
  const OrderDetailEntity& order() const { return order_; }
  bool centreNote() const { return centreNote_; }
  bool qrIncludeAmount() const { return qrIncludeAmount_; }
  // The order's creation time, or the time the bill was made when it has none.
  const QDateTime& createdAt() const { return createdAt_; }
  const ImageLoader* images() const { return images_; }

  // The block with the payment QR is printed: SePay on, or a fixed transfer code.
  bool hasQrBlock() const;
  // The SePay picture's address; empty when SePay is off.
  QUrl qrImageUrl() const;
  // Sum of the line totals, and that plus fees less discounts and deposits.
  double subtotal() const;
  double amountToPay() const;

  // The bill in pieces at most `maxHeight` logical pixels high, in order: the
  // whole head on the first, the numbered title and the code on the others
  // ("PHIẾU TẠM TÍNH (2/3)"), the product table's head again over the rows a
  // piece goes on with, every row on exactly one piece.
  QList<std::shared_ptr<const OrderTemporaryReceiptWidget>> pieces(int maxHeight = kMaxTicketHeight) const {
    return split(*this, width_, maxHeight);
  }

 protected:
  qreal head(ReceiptCanvas& canvas, qreal width, bool continued) const override;
  QList<Row> rows(qreal width) const override;
  qreal bottomInset() const override;

 private:
  qreal priceSummary(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;
  qreal footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;
  qreal qrBlock(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;

  OrderDetailEntity order_;
  bool centreNote_;
  bool qrIncludeAmount_;
  int width_;
  const ImageLoader* images_;
  QDateTime createdAt_;
};
