#pragma once

#include <QCoroTask>

#include "core/entities/pusher/pusher_event_data.h"

// The automatic printing that real-time events ask for. The real-time service
// calls each method only with an event whose payload is that method's record
// (MaterialReceiptEvent, OrderDetailCancelEvent, OrderDetailTransferEvent,
// PrintBillEvent, PrintReceiptEvent), and does not wait for it. Each call
// completes once its jobs are queued and never throws.
class PusherPrintingService {
 public:
  virtual ~PusherPrintingService() = default;

  virtual QCoro::Task<void> printMaterialReceipt(PusherEventData event) = 0;
  virtual QCoro::Task<void> printCancelProduct(PusherEventData event) = 0;
  virtual QCoro::Task<void> printTransferProduct(PusherEventData event) = 0;
  virtual QCoro::Task<void> printTemporaryBill(PusherEventData event) = 0;
  virtual QCoro::Task<void> printReceipt(PusherEventData event) = 0;
};

// Prints nothing; stands in until the print queue exists.
class NoopPusherPrintingService : public PusherPrintingService {
 public:
  QCoro::Task<void> printMaterialReceipt(PusherEventData) override { co_return; }
  QCoro::Task<void> printCancelProduct(PusherEventData) override { co_return; }
  QCoro::Task<void> printTransferProduct(PusherEventData) override { co_return; }
  QCoro::Task<void> printTemporaryBill(PusherEventData) override { co_return; }
  QCoro::Task<void> printReceipt(PusherEventData) override { co_return; }
};
