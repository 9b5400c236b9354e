#pragma once

#include <QString>
#include <QStringList>

// Channel naming and the event names bound on every restaurant channel.
struct PusherConstants {
  // "kimo-res-<restaurantId>".
  static QString getChannelName(qint64 restaurantId) {
    return QStringLiteral("kimo-res-") + QString::number(restaurantId);
  }

  // The wire names, case as sent; a new list on every call.
  static QStringList allEvents() {
    return {QStringLiteral("NewOrder"),          QStringLiteral("NewReservation"),
            QStringLiteral("newOnsiteOrder"),    QStringLiteral("orderStatusChanged"),
            QStringLiteral("OrderCanceled"),     QStringLiteral("materialReceipt"),
            QStringLiteral("orderDetailCancel"), QStringLiteral("orderDetailTransfer"),
            QStringLiteral("orderWasPaid"),      QStringLiteral("orderWasDeposited"),
            QStringLiteral("debtWasPaid"),       QStringLiteral("shippingPartnerOrderStatusChanged"),
            QStringLiteral("printBill"),         QStringLiteral("printReceipt")};
  }
};
