#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "core/entities/pusher/material_receipt_event.h"
#include "core/entities/pusher/order_detail_cancel_event.h"
#include "features/order/domain/entities/order_detail_entity.h"

// The made-up order, tickets and texts that fill the print previews and the
// test prints. Built afresh on every call; the times come from `now`.
namespace PrintPreviewSamples {

inline const QString kStaffName = QStringLiteral("Nguyễn Văn An");
inline const QString kBranchName = QStringLiteral("KIMO Nguyễn Huệ");
inline const QString kBranchCode = QStringLiteral("KNH01");
inline const QString kAddress = QStringLiteral("123 Nguyễn Huệ, Quận 1, TP. Hồ Chí Minh");
inline const QString kPhone = QStringLiteral("028 3822 1234");
inline const QString kBankName = QStringLiteral("Vietcombank");
inline const QString kBankAccount = QStringLiteral("0071000123456");

// "d/M/yyyy HH:mm": day and month without leading zeros, 24-hour clock.
QString shortTime(const QDateTime& now);

// The order of the kitchen tickets: on-site at "Bàn 5", four guests.
MaterialReceiptOrderInfo ticketOrder();
// "Phở Bò Tái" x2 ("Ít hành") and "Bún Bò Huế" x1 ("Không cay"), both for the kitchen.
QList<MaterialReceiptProduct> ticketProducts();

// The order and the line of the cancellation ticket.
OrderDetailCancelOrderInfo cancelOrder();
OrderDetailCancelProductInfo cancelledProduct(const QDateTime& now);

// A take-away order of three lines, 155,000 in all, at a restaurant that
// takes SePay transfers.
OrderDetailEntity order(const QDateTime& now);

// The plain texts of the simple bill and kitchen ticket, one line each and a
// final line break; spaces line the amounts up in a fixed-width reading.
QString billText(const QDateTime& now);
QString kitchenText(const QDateTime& now);

}  // namespace PrintPreviewSamples
