#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

class FakeBackOffice;

// The demo back office's product catalogue, with pictures drawn at run time
// and served over http by the same server.
namespace DemoProducts {
// Where the pictures are served.
inline const QString picturePath = QStringLiteral("/demo-images/products/");

// Every sample product, highest id first; picture URLs start with baseUrl.
QJsonArray products(const QString& baseUrl);
// The PNG picture of a product id, or empty when no sample has it.
QByteArray picture(qint64 productId);

// Scripts the product list (page, limit, sort by id either way) and the pictures.
void serve(FakeBackOffice& server);
}  // namespace DemoProducts
