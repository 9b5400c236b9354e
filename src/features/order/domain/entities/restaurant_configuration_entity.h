#pragma once

#include <QString>

#include "core/entities/made_by.h"

// The restaurant settings the station uses. Switches are integers, 1 meaning on.
struct RestaurantConfigurationEntity {
  QString bankName;
  QString billNote;
  QString receiptNote;     // printed on the payment receipt; may hold HTML
  QString transferQrCode;  // fixed transfer QR content, used when SePay is off
  QString bankAccountNumber;
  qint64 enableSepayPayment = 0;
  qint64 exportVatByDefault = 0;
  QString bankAccountHolderName;
  qint64 includeAmountInSepayPaymentQrCode = 0;
  qint64 autoPrintReceiptWheneverOrderIsPaid = 0;
  qint64 requireReceiptPictureWhenCompleteOrderForDeliveryAndTakeAwayService = 0;
  qint64 autoCompleteOrderWhenPaymentIsCompletedForReservationAndOnsiteService = 0;
  qint64 enableAutoPrintBill = 1;     // automatic temporary bills allowed
  qint64 enableAutoPrintReceipt = 1;  // automatic receipts allowed
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const RestaurantConfigurationEntity&) const = default;
};
