#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include "core/entities/pusher/pusher_event_data.h"
#include "core/entities/pusher/pusher_notification.h"
#include "core/enums/print_type.h"
#include "core/enums/printer_type.h"
#include "core/services/print_layout.h"

class AppLocalizations;
class PrinterProvider;
class PrinterService;

// One document for the printer of a role.
struct PrintJob {
  PrinterType printerType = PrinterType::kitchen;
  std::shared_ptr<const PrintLayout> layout;  // 288 logical pixels wide
  PrintType printType = PrintType::kitchen;
  // What staff are told when it cannot be printed.
  QString orderCode;
  PusherEventType event = PusherEventType::unknown;
  std::optional<qint64> orderId;
};

// The station's automatic printing. Real-time events queue their tickets and
// bills here; one queue prints them in order, one job at a time on the
// printer chosen for the job's role, with a pause after each. A job that
// cannot be printed is logged and dropped, and staff are told through
// printFailed; nothing is retried.
//
// Each print operation completes once its jobs are queued (not printed) and
// never throws.
class PusherPrintingService : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kPauseAfterJob{100};

  // Without a printer service or provider every job fails (a test double
  // overrides the entry points instead).
  explicit PusherPrintingService(PrinterService* printers = nullptr, PrinterProvider* provider = nullptr,
                                 QObject* parent = nullptr);

  // The entry points of the real-time service: the event's payload must be
  // the method's record (MaterialReceiptEvent, OrderDetailCancelEvent,
  // OrderDetailTransferEvent, PrintBillEvent, PrintReceiptEvent).
  virtual QCoro::Task<void> printMaterialReceipt(PusherEventData event);
  virtual QCoro::Task<void> printCancelProduct(PusherEventData event);
  virtual QCoro::Task<void> printTransferProduct(PusherEventData event);
  virtual QCoro::Task<void> printTemporaryBill(PusherEventData event);
  virtual QCoro::Task<void> printReceipt(PusherEventData event);

  // Kitchen, bar and ingredient tickets, routed by department, kitchen area
  // and the restaurant's switches.
  QCoro::Task<void> printMaterialReceipt(MaterialReceiptEvent event);
  // The cancellation ticket, on the kitchen printer.
  QCoro::Task<void> printCancelProduct(OrderDetailCancelEvent event);
  // The transfer ticket, on the kitchen printer.
  QCoro::Task<void> printTransferProduct(OrderDetailTransferEvent event);
  // The temporary bill on the cashier printer, when the restaurant allows it.
  // With SePay payment its QR picture is loaded into the shared image cache
  // first (waited for at most the QR wait limit, then the settle time), since
  // the off-screen render does not wait for pictures.
  QCoro::Task<void> printTemporaryBill(PrintBillEvent event);
  // The payment receipt on the cashier printer, when the restaurant allows it
  // and the event carries the receipt.
  QCoro::Task<void> printReceipt(PrintReceiptEvent event);

  // The pause after each job; 100 ms unless a test asks for another.
  void setPauseAfterJob(std::chrono::milliseconds pause) { pause_ = pause; }
  // How long a temporary bill waits for its QR picture at most (5 s), and
  // after it has loaded (500 ms); a test may shorten both.
  static constexpr std::chrono::milliseconds kQrWaitLimit{5000};
  static constexpr std::chrono::milliseconds kQrSettle{500};
  void setQrWait(std::chrono::milliseconds limit, std::chrono::milliseconds settle) {
    qrWaitLimit_ = limit;
    qrSettle_ = settle;
  }
  bool isProcessing() const { return processing_; }
  qsizetype queuedJobs() const { return static_cast<qsizetype>(queue_.size()); }

  // "In thất bại: phiếu bếp DH20 (máy in bếp chính)" in the tables' language.
  static QString failureMessage(const PrintJob& job, const AppLocalizations& tables);

 Q_SIGNALS:
  // A job was dropped: an error notification naming its document and role.
  void printFailed(const PusherNotification& notice);

 private:
  void queuePrintJob(PrintJob job);
  QCoro::Task<void> processQueue();
  QCoro::Task<void> executePrintJob(PrintJob job);

  PrinterService* printers_;
  PrinterProvider* provider_;
  std::deque<PrintJob> queue_;
  bool processing_ = false;
  std::chrono::milliseconds pause_ = kPauseAfterJob;
  std::chrono::milliseconds qrWaitLimit_ = kQrWaitLimit;
  std::chrono::milliseconds qrSettle_ = kQrSettle;
};

// Prints nothing: for tests of the real-time service that do not print.
class NoopPusherPrintingService : public PusherPrintingService {
 public:
  QCoro::Task<void> printMaterialReceipt(PusherEventData) override { co_return; }
  QCoro::Task<void> printCancelProduct(PusherEventData) override { co_return; }
  QCoro::Task<void> printTransferProduct(PusherEventData) override { co_return; }
  QCoro::Task<void> printTemporaryBill(PusherEventData) override { co_return; }
  QCoro::Task<void> printReceipt(PusherEventData) override { co_return; }
};
