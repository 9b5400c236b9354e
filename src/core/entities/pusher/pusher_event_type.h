#pragma once

#include <QString>

// The real-time events the station knows, in wire order; anything else is unknown.
enum class PusherEventType {
  newOrder,                           // "NewOrder"
  newReservation,                     // "NewReservation"
  newOnsiteOrder,                     // "newOnsiteOrder"
  orderStatusChanged,                 // "orderStatusChanged"
  orderCanceled,                      // "OrderCanceled"
  materialReceipt,                    // "materialReceipt"
  orderDetailCancel,                  // "orderDetailCancel"
  orderDetailTransfer,                // "orderDetailTransfer"
  orderWasPaid,                       // "orderWasPaid"
  orderWasDeposited,                  // "orderWasDeposited"
  debtWasPaid,                        // "debtWasPaid"
  shippingPartnerOrderStatusChanged,  // "shippingPartnerOrderStatusChanged"
  printBill,                          // "printBill"
  printReceipt,                       // "printReceipt"
  unknown,
};

// The type of a wire name, compared exactly (case included); unknown when none matches.
PusherEventType pusherEventTypeFromWireName(const QString& name);
// The wire name of a type; empty for unknown.
QString pusherEventWireName(PusherEventType type);
// "PusherEventType.newOrder", for the log.
QString pusherEventTypeName(PusherEventType type);
