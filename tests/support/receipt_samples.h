#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/services/print_layout.h"
#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/domain/entities/receipt_detail_entity.h"

class FakeBackOffice;

// Orders and receipts for the receipt layouts, read from JSON as the back
// office sends them.
namespace ReceiptSamples {

// The order detail fixture (on-site at B12 and B13, a combo, a gift line,
// one deposit and two payments, a SePay restaurant) after `change`.
QJsonObject orderJson(const std::function<void(QJsonObject&)>& change = {});
OrderDetailEntity order(const std::function<void(QJsonObject&)>& change = {});
// A paid receipt of that order: two payments, a cashier, the restaurant.
QJsonObject receiptDetailJson(const std::function<void(QJsonObject&)>& change = {});
ReceiptDetailEntity receiptDetail(const std::function<void(QJsonObject&)>& change = {});
// Sets one key of the restaurant's configuration in an order or receipt JSON.
void setConfiguration(QJsonObject& json, const QString& key, const QJsonValue& value);
// A payment or deposit entry.
QJsonObject payment(const QString& method, double received, double returned = 0, double tipped = 0,
                    int isDeposit = 0);

// The text that follows `label` in the laid-out texts; none when the label is absent.
std::optional<QString> after(const QStringList& texts, const QString& label);

// The logical x of each vertical line crossing the head row of the layout's
// first table, left to right, as rendered for print.
QList<int> tableColumnLines(const PrintLayout& layout);

// The layout printed through the printer service on a recording spooler, read
// back from its ESC/POS bytes: what the printer would print, 576 dots wide.
QImage printOut(std::shared_ptr<const PrintLayout> layout);

// A SePay-like QR image service on the fake: GET /img answers with a PNG of a
// QR code holding the whole address asked for. Gives the address to point
// the bills at.
QUrl serveQrImages(FakeBackOffice& server, int delayMs = 0);

// What zbarimg reads in the picture; none when it reads nothing or is not installed.
std::optional<QString> readQrCode(const QImage& picture);
bool hasQrReader();

}  // namespace ReceiptSamples
