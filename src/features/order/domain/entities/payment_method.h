#pragma once

#include <QList>
#include <QString>

// A payment type staff choose when they change an order's payment method
// (not the back office's own list of payment methods).
struct PaymentMethod {
  qint64 id = 0;
  QString name;
};

inline const QList<PaymentMethod> paymentTypes{
    {1, QStringLiteral("Tiền mặt")},
    {2, QStringLiteral("Chuyển khoản")},
    {3, QStringLiteral("Ví điện tử")},
    {4, QStringLiteral("Thẻ tín dụng")},
};
