#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

#include "features/order/domain/entities/order_detail_entity.h"

// The payment QR codes of the temporary bill: the SePay image fetched by
// address, or a code drawn here from the restaurant's fixed transfer text.
namespace PaymentQr {

// The SePay QR image service: the build's (KIMO_SEPAY_QR_URL, by default
// "https://qr.sepay.vn/img") unless set otherwise.
QUrl serviceAddress();
// Points the bills at another image service (the demo back office, tests);
// an empty address restores the default.
void setServiceAddress(const QUrl& address);

// Whether the restaurant takes SePay transfers.
bool sepayEnabled(const OrderDetailEntity& order);
// "TKP" + restaurant code + " QXDT" + order code + " QZ".
QString transferDescription(const OrderDetailEntity& order);
// The order's "total_price" less what its deposits received.
double qrAmount(const OrderDetailEntity& order);
// The SePay image of the order: "acc", "bank", then "amount" when asked for,
// and "des", every value fully percent-encoded so that no value can add or
// replace a key; the service reads each value back unchanged.
QUrl sepayImageUrl(const OrderDetailEntity& order, bool includeAmount);

// The QR code of the text (version chosen by the length, error correction
// L), one pixel per module with a white margin of one module; null when the
// text cannot be encoded.
QImage localCode(const QString& text);

}  // namespace PaymentQr
