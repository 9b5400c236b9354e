#pragma once

#include <QColor>
#include <QString>

// What the shipping panel shows and offers for a partner shipment status: its
// label, its colour, and whether a shipment can be booked again or cancelled.
namespace ShipmentRules {
QString displayName(const QString& status);
bool isBookable(const QString& status);
bool isCancelable(const QString& status);
// IDLE and FAILED red, ASSIGNING orange, ACCEPTED blue, IN-PROCESS indigo,
// COMPLETED green, CANCELLED and any other grey.
QColor statusColor(const QString& status);
}  // namespace ShipmentRules
