/*
 * Builds the two kinds of payment code: an address for a SePay image, composed from the order and
 * its restaurant, and a QR image encoded locally with libqrencode. The service address is state
 * shared by the whole process; the other functions depend only on their arguments.
 */
#include "features/receipt/presentation/layouts/payment_qr.h"

#include <qrencode.h>

#include <QUrlQuery>

#include "core/config/environment.h"
#include "core/utils/json_readers.h"

namespace PaymentQr {

namespace {

QUrl defaultService() { return QUrl(Environment::sepayQrUrl()); }

// Initialised on first use, so the environment is not read during static initialisation.
QUrl& service() {
  static QUrl address = defaultService();
  return address;
}

}  // namespace

QUrl serviceAddress() { return service(); }

void setServiceAddress(const QUrl& address) { service() = address.isEmpty() ? defaultService() : address; }

// Any value other than 1 counts as off, as does a missing restaurant.
bool sepayEnabled(const OrderDetailEntity& order) {
  return order.restaurant && order.restaurant->configuration.enableSepayPayment == 1;
}

QString transferDescription(const OrderDetailEntity& order) {
  const QString restaurantCode = order.restaurant ? order.restaurant->code : QString();
  return QStringLiteral("TKP") + restaurantCode + QStringLiteral(" QXDT") + order.code +
         QStringLiteral(" QZ");
}

// A total of 150000 with deposits of 50000 and 20000 gives 80000.
double qrAmount(const OrderDetailEntity& order) {
  double deposits = 0;
  for (const PaymentEntity& deposit : order.deposits) deposits += deposit.receivedAmount;
  return order.totalPrice - deposits;
}

QUrl sepayImageUrl(const OrderDetailEntity& order, bool includeAmount) {
  const RestaurantConfigurationEntity configuration =
      order.restaurant ? order.restaurant->configuration : RestaurantConfigurationEntity{};
  QUrlQuery query;
  const auto add = [&query](const QString& key, const QString& value) {
    // Encoded before it is added, so "A&B" becomes "A%26B" and stays one value.
    query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
  };
  add(QStringLiteral("acc"), configuration.bankAccountNumber);
  add(QStringLiteral("bank"), configuration.bankName);
  if (includeAmount) add(QStringLiteral("amount"), realToString(qrAmount(order)));
  add(QStringLiteral("des"), transferDescription(order));
  QUrl url = serviceAddress();
  // The query is already encoded, so it is set strictly; any query in the service address is
  // replaced.
  url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return url;
}

QImage localCode(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  QRcode* code = QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
  // Must precede the reads of code below; the result is null when encoding fails.
  if (!code) return {};
  const int modules = code->width;
  QImage image(modules + 2, modules + 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int row = 0; row < modules; ++row) {
    for (int column = 0; column < modules; ++column) {
      // The lowest bit of each byte tells whether the module is dark; the offset of 1 leaves the
      // white margin.
      if (code->data[row * modules + column] & 1) image.setPixel(column + 1, row + 1, qRgb(0, 0, 0));
    }
  }
  QRcode_free(code);
  return image;
}

}  // namespace PaymentQr
