#pragma once

#include <QJsonObject>
#include <QList>

class FakeBackOffice;

// What the demo back office needs for the order dialogs to show something and
// remember what staff did in them while it runs: a promotion engine with
// offers that block each other, the payment method, the invoice request with
// its uploaded photo, shipments booked and cancelled, and returned products
// confirmed or rejected.
namespace DemoDialogs {
// Where the invoice photos are served.
inline const QString invoicePhotoPath = QStringLiteral("/demo-images/invoices/");

// Adds to a sample order what the dialogs show: the returned lines and the
// guest's requests of the order asking for the bill (52803), a shipment being
// assigned on a delivery (52812), and every change made through serve()'s routes.
void dressOrder(QJsonObject& order);

// The promotion engine's answer for an order with these promotion ids applied.
QJsonObject enginePromotions(const QJsonObject& order, const QList<qint64>& applied);

// Scripts the routes above over those of DemoOrderActions (call it after that
// one); the lunch offer starts applied on order 52808.
void serve(FakeBackOffice& server);
// Forgets every change.
void reset();
}  // namespace DemoDialogs
