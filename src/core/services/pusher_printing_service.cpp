/*
 * Turns real-time events into print jobs and feeds them to the printers one at a time. The event
 * overloads unpack the typed record, and the record overloads decide what to print, build the
 * layouts and append jobs to a shared queue. One running processQueue loop drains that queue in
 * order, with a pause after each job. Failures while preparing a document are logged; a failure
 * while printing a job is also announced through printFailed. Coroutines that wait check that the
 * service still exists before they touch its members again.
 */
#include "core/services/pusher_printing_service.h"

#include <QCoroTimer>
#include <QJsonValue>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include "core/errors/exceptions.h"
#include "core/logs/talker_service.h"
#include "core/providers/printer_provider.h"
#include "core/services/image_loader.h"
#include "core/services/image_prefetch.h"
#include "core/services/printer_service.h"
#include "core/services/pusher_service.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/receipt/presentation/layouts/cancel_product_receipt_widget.h"
#include "features/receipt/presentation/layouts/individual_product_receipt_widget.h"
#include "features/receipt/presentation/layouts/material_receipt_widget.h"
#include "features/receipt/presentation/layouts/order_receipt_widget.h"
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "features/receipt/presentation/layouts/transfer_product_receipt_widget.h"
#include "l10n/app_localizations.h"

namespace {

// The one width passed to the layouts built here, so that tickets and bills share it.
constexpr int kWidth = 288;

void info(const QString& line) { TalkerService::info(line); }
void handle() { TalkerService::handle(std::current_exception()); }

// The restaurant's switch: on for the JSON literal true or the number 1 only.
bool switchOn(const std::optional<QJsonObject>& configuration, const QString& key) {
  // A restaurant without a configuration counts as having the switch off.
  if (!configuration) return false;
  const QJsonValue value = configuration->value(key);
  if (value.isBool()) return value.toBool();
  // The number 1 turns it on; 2, the text "1" and a missing key do not.
  return value.isDouble() && value.toDouble() == 1;
}

template <typename Record>
const Record& recordOf(const PusherEventData& event) {
  // A payload that stayed raw text or a map because it could not be parsed has no record, so it
  // ends here with an exception and nothing is printed.
  const Record* record = event.payloadAs<Record>();
  if (!record) throw MessageException(QStringLiteral("Unread payload of ") + pusherEventTypeName(event.type));
  return *record;
}

// For error messages only: the order's own id first, then that of the attached restaurant, else
// the word null.
QString restaurantIdText(const OrderDetailEntity& order) {
  if (order.restaurantId) return QString::number(*order.restaurantId);
  if (order.restaurant) return QString::number(order.restaurant->id);
  return QStringLiteral("null");
}

}  // namespace

PusherPrintingService::PusherPrintingService(PrinterService* printers, PrinterProvider* provider,
                                             QObject* parent)
    : QObject(parent), printers_(printers), provider_(provider) {}

// Entry points of the real-time service.

QCoro::Task<void> PusherPrintingService::printMaterialReceipt(PusherEventData event) {
  // Declared outside the try block so that the record outlives it and can be moved into the
  // overload that prints, which handles its own errors.
  std::optional<MaterialReceiptEvent> record;
  try {
    record = recordOf<MaterialReceiptEvent>(event);
  } catch (...) {
    handle();
    co_return;
  }
  co_await printMaterialReceipt(std::move(*record));
}

QCoro::Task<void> PusherPrintingService::printCancelProduct(PusherEventData event) {
  std::optional<OrderDetailCancelEvent> record;
  try {
    record = recordOf<OrderDetailCancelEvent>(event);
  } catch (...) {
    handle();
    co_return;
  }
  co_await printCancelProduct(std::move(*record));
}

QCoro::Task<void> PusherPrintingService::printTransferProduct(PusherEventData event) {
  std::optional<OrderDetailTransferEvent> record;
  try {
    record = recordOf<OrderDetailTransferEvent>(event);
  } catch (...) {
    handle();
    co_return;
  }
  co_await printTransferProduct(std::move(*record));
}

QCoro::Task<void> PusherPrintingService::printTemporaryBill(PusherEventData event) {
  std::optional<PrintBillEvent> record;
  try {
    record = recordOf<PrintBillEvent>(event);
  } catch (...) {
    handle();
    co_return;
  }
  co_await printTemporaryBill(std::move(*record));
}

QCoro::Task<void> PusherPrintingService::printReceipt(PusherEventData event) {
  std::optional<PrintReceiptEvent> record;
  try {
    record = recordOf<PrintReceiptEvent>(event);
  } catch (...) {
    handle();
    co_return;
  }
  co_await printReceipt(std::move(*record));
}

// What each event prints.

QCoro::Task<void> PusherPrintingService::printMaterialReceipt(MaterialReceiptEvent event) {
  try {
    const MaterialReceiptOrderInfo& order = event.order;
    info(QStringLiteral("📋 Order Code: ") + order.code);
    info(QStringLiteral("📋 Order ID: ") + QString::number(order.id));
    const AppLocalizations& tables = PusherService::localizations();

    // Without lines there is nothing to sort into tickets, so this is logged and ends without an
    // error notice.
    if (event.products.isEmpty()) {
      info(QStringLiteral("❌ No products to print for material receipt"));
      co_return;
    }

    const bool kitchenTickets =
        switchOn(order.restaurantConfiguration, QStringLiteral("enable_printing_kitchen_product_receipt"));
    const bool separateTickets =
        switchOn(order.restaurantConfiguration, QStringLiteral("enable_separative_kitchen_product_receipt"));

    // A combo whose child lines came with it prints through them only.
    QSet<qint64> parents;
    // The parents are collected in a pass of their own because a child line may come before or
    // after its combo. With a combo of orderDetailId 10 and a child of parentId 10, the combo is
    // skipped below and the child prints; a combo without child lines prints itself.
    for (const MaterialReceiptProduct& line : event.products) {
      if (line.parentId) parents.insert(*line.parentId);
    }
    const auto representedParent = [&](const MaterialReceiptProduct& line) {
      return line.isProductSet && parents.contains(line.orderDetailId);
    };

    QList<MaterialReceiptProduct> mainKitchen, secondKitchen, bar, ingredient;
    for (const MaterialReceiptProduct& line : event.products) {
      if (representedParent(line)) continue;
      const qint64 department = line.responsibleDepartmentAsInt();
      // Kitchen tickets need the restaurant's switch. A line without an area goes to the main
      // kitchen, as area 1 does, and area 2 goes to the second; a line with another area joins
      // neither list.
      if (kitchenTickets && department == 1) {
        if (!line.kitchenArea || *line.kitchenArea == 1) {
          mainKitchen.append(line);
        } else if (*line.kitchenArea == 2) {
          secondKitchen.append(line);
        }
      }
      // Bar and ingredient tickets do not depend on the kitchen switch. The ingredient test is
      // independent of the department, so one line can land on two tickets, for example bar and
      // ingredient.
      if (department == 2) bar.append(line);
      if (line.needMaterialReceipt) ingredient.append(line);
    }

    const auto job = [&](PrinterType role, PrintType kind, std::shared_ptr<const PrintLayout> layout) {
      // Jobs print in the order they are queued here: main kitchen, second kitchen, bar,
      // ingredient. The order id goes along for the notice shown if printing fails.
      queuePrintJob({role, std::move(layout), kind, order.code, PusherEventType::materialReceipt, order.id});
    };
    // A combined ticket too long for one piece of paper prints as numbered pieces.
    const auto combined = [&](PrinterType role, PrintType kind, const QList<MaterialReceiptProduct>& lines,
                              const QString& word) {
      for (auto& piece : MaterialReceiptWidget(order, lines, word, tables, kWidth).pieces()) {
        job(role, kind, std::move(piece));
      }
    };
    const auto kitchen = [&](const QList<MaterialReceiptProduct>& lines, PrinterType role,
                             const QString& word) {
      if (lines.isEmpty()) return;
      // With three lines, separate tickets make three jobs; otherwise the three share one combined
      // ticket, which may itself be cut into pieces.
      if (separateTickets) {
        for (const MaterialReceiptProduct& line : lines) {
          job(role, PrintType::kitchen,
              std::make_shared<IndividualProductReceiptWidget>(order, line, word, tables, kWidth));
        }
      } else {
        combined(role, PrintType::kitchen, lines, word);
      }
    };
    kitchen(mainKitchen, PrinterType::kitchenMain, QStringLiteral("kitchenMain"));
    kitchen(secondKitchen, PrinterType::kitchenSub, QStringLiteral("kitchenSub"));
    if (!bar.isEmpty()) combined(PrinterType::bar, PrintType::bar, bar, QStringLiteral("bar"));
    if (!ingredient.isEmpty()) {
      combined(PrinterType::ingredient, PrintType::ingredient, ingredient, QStringLiteral("ingredient"));
    }
  } catch (...) {
    handle();
  }
}

QCoro::Task<void> PusherPrintingService::printCancelProduct(OrderDetailCancelEvent event) {
  try {
    const AppLocalizations& tables = PusherService::localizations();
    queuePrintJob({PrinterType::kitchen,
                   std::make_shared<CancelProductReceiptWidget>(event.order, event.product, tables, kWidth),
                   PrintType::cancelProduct, event.order.code, PusherEventType::orderDetailCancel,
                   event.order.id});
  } catch (...) {
    handle();
  }
  // Nothing is awaited here, so this statement is what makes the function a coroutine.
  co_return;
}

QCoro::Task<void> PusherPrintingService::printTransferProduct(OrderDetailTransferEvent event) {
  try {
    // Copied before the event is moved into the layout, because each piece's job still needs the
    // order code and id.
    const TransferOrderSide to = event.to;
    for (auto& piece : TransferProductReceiptWidget(std::move(event), kWidth).pieces()) {
      queuePrintJob({PrinterType::kitchen, std::move(piece), PrintType::transferProduct, to.orderCode,
                     PusherEventType::orderDetailTransfer,
                     to.orderId > 0 ? std::optional<qint64>(to.orderId) : std::nullopt});
    }
  } catch (...) {
    handle();
  }
  co_return;
}

QCoro::Task<void> PusherPrintingService::printTemporaryBill(PrintBillEvent event) {
  try {
    info(QStringLiteral("📋 Order Code: ") + event.orderCode);
    info(QStringLiteral("📋 Order ID: ") + QString::number(event.orderId));
    info(QStringLiteral("🎯 Print Type from Event: ") + event.printType);
    // Refers into the event, which the coroutine holds by value, so it stays valid across the
    // waits below.
    const std::optional<RestaurantEntity>& restaurant = event.order.restaurant;
    // A missing restaurant is refused like a switched-off one. The exception is logged below and
    // no job is queued.
    if (!restaurant || restaurant->configuration.enableAutoPrintBill != 1) {
      throw MessageException(QStringLiteral("PRINT BILL PERMISSION DENIED for restaurant ") +
                             restaurantIdText(event.order));
    }
    auto bill =
        std::make_shared<OrderTemporaryReceiptWidget>(event.order, false, event.qrIncludeAmount, kWidth);
    // The QR picture is loaded before the bill is queued. The waits hold up only this bill; the
    // queue goes on printing other jobs meanwhile.
    if (restaurant->configuration.enableSepayPayment == 1) {
      info(QStringLiteral("🖼️ Sepay enabled - Pre-fetching QR image..."));
      QPointer<PusherPrintingService> self(this);
      // Without a registered loader the prefetch gets null and reports failed, so the bill still
      // prints.
      ImageLoader* images = sl.isRegistered<ImageLoader>() ? sl.get<ImageLoader>() : nullptr;
      const QUrl qr = bill->qrImageUrl();
      const PrefetchOutcome outcome = co_await prefetchImage(images, qr, qrWaitLimit_);
      if (!self) co_return;
      if (outcome == PrefetchOutcome::failed) {
        // The bill prints at once, its QR box empty.
        TalkerService::handle(std::make_exception_ptr(
            MessageException(QStringLiteral("Cannot load the QR image ") + qr.toString())));
      } else {
        // Reached after a loaded picture and also after a timeout, when the load may still be
        // running; either way the bill is queued once this delay has passed.
        co_await QCoro::sleepFor(qrSettle_);
        if (!self) co_return;
      }
    } else {
      info(QStringLiteral("ℹ️ Sepay disabled - Skipping QR pre-fetch"));
    }
    for (auto& piece : bill->pieces()) {
      queuePrintJob({PrinterType::cashier, std::move(piece), PrintType::temporary, event.orderCode,
                     PusherEventType::printBill, event.orderId});
    }
  } catch (...) {
    handle();
  }
}

QCoro::Task<void> PusherPrintingService::printReceipt(PrintReceiptEvent event) {
  try {
    info(QStringLiteral("📋 Order Code: ") + event.orderCode);
    info(QStringLiteral("📋 Order ID: ") + QString::number(event.orderId));
    info(QStringLiteral("🔍 Checking print permission..."));
    const std::optional<RestaurantEntity>& restaurant = event.order.restaurant;
    // This switch is separate from the one for temporary bills, so a restaurant may allow one
    // document and refuse the other.
    if (!restaurant || restaurant->configuration.enableAutoPrintReceipt != 1) {
      throw MessageException(QStringLiteral("PRINT RECEIPT PERMISSION DENIED for restaurant ") +
                             restaurantIdText(event.order));
    }
    // An order may be announced before its receipt exists. That is logged as a plain line, not as
    // an error.
    if (!event.receipt) {
      TalkerService::log(
          QStringLiteral("Order ") + event.orderCode + QStringLiteral(" does not have a receipt yet"),
          QStringLiteral("PusherPrintingService"));
      co_return;
    }
    for (auto& piece : OrderReceiptWidget(event.order, *event.receipt, kWidth).pieces()) {
      queuePrintJob({PrinterType::cashier, std::move(piece), PrintType::bill, event.orderCode,
                     PusherEventType::printReceipt, event.orderId});
    }
  } catch (...) {
    handle();
  }
}

// The queue.

void PusherPrintingService::queuePrintJob(PrintJob job) {
  // The job goes in before the loop is started: an idle queue then finds it at once, and a loop
  // already running picks it up on a later turn, while the extra processQueue call returns.
  queue_.push_back(std::move(job));
  startDetached(processQueue(), QStringLiteral("PusherPrintingService.processQueue"));
}

QCoro::Task<void> PusherPrintingService::processQueue() {
  // Keeps a single loop at work, so jobs do not overlap and their order holds.
  if (processing_ || queue_.empty()) co_return;
  processing_ = true;
  QPointer<PusherPrintingService> self(this);
  while (!queue_.empty()) {
    // Taken out of the queue before the wait, since new jobs may be appended while this one
    // prints. A failed job is not put back.
    PrintJob job = std::move(queue_.front());
    queue_.pop_front();
    co_await executePrintJob(std::move(job));
    // If the service went away during the job, its queue and flag are gone too, so nothing more
    // may be touched.
    if (!self) co_return;
    // A precise timer: a coarse one may end the pause a little early.
    QTimer pause;
    pause.setTimerType(Qt::PreciseTimer);
    pause.setSingleShot(true);
    pause.start(pause_);
    // The pause also follows the last job. A job queued during it waits for the rest of the pause
    // and is then found by the loop's next check.
    co_await pause;
    if (!self) co_return;
  }
  // Nothing suspends between the empty check and this reset, so no job can slip in unseen on the
  // service's thread.
  processing_ = false;
}

QCoro::Task<void> PusherPrintingService::executePrintJob(PrintJob job) {
  QPointer<PusherPrintingService> self(this);
  try {
    info(QStringLiteral("  ├─ Printer Type: PrinterType.") + printerTypeName(job.printerType));
    info(QStringLiteral("  ├─ Print Type: PrintType.") + printTypeName(job.printType));
    info(QStringLiteral("  └─ Widget: ") + (job.layout ? job.layout->typeName() : QStringLiteral("null")));

    std::optional<QString> printer;
    // Looked up for each job as it prints, so a printer changed while the job was queued is taken
    // into account. Without a provider the job fails as not configured.
    if (provider_) printer = co_await provider_->getPrinter(job.printerType);
    if (!self) co_return;
    if (!printer || printer->isEmpty()) {
      throw MessageException(QStringLiteral("No printer configured for type: PrinterType.") +
                             printerTypeName(job.printerType));
    }

    info(QStringLiteral("🖨️ Printer: ") + *printer);
    // The spooler is asked on its own thread, in turn with the jobs it prints.
    QStringList available;
    // A null printers_ leaves the list empty, so the check below throws before printReceipt could
    // be called on it.
    if (printers_) available = co_await printers_->listLocalPrinters();
    if (!self) co_return;
    // The match is exact and case-sensitive: "Kitchen" does not find "kitchen".
    if (!available.contains(*printer)) {
      throw MessageException(QStringLiteral("Printer not available: ") + *printer);
    }

    info(QStringLiteral("✅ Printer available, sending to print service..."));
    // The layout is shared, not moved, and the job stays whole because the failure notice below
    // reads its type, code and order id.
    const bool printed = co_await printers_->printReceipt(*printer, job.layout);
    if (!self) co_return;
    if (!printed) throw MessageException(QStringLiteral("Failed to print to ") + *printer);
  } catch (...) {
    handle();
    // The error is logged even when the service is gone, but the notice needs a living object to
    // emit it.
    if (!self) co_return;
    PusherNotification notice{job.event, failureMessage(job, PusherService::localizations()),
                              NotificationType::error, job.orderId, std::nullopt};
    Q_EMIT printFailed(notice);
  }
}

QString PusherPrintingService::failureMessage(const PrintJob& job, const AppLocalizations& tables) {
  QString document = tables.printDocumentName(job.printType);
  // With order code A12 the notice names the document's title followed by " A12"; without a code
  // it gives the title alone.
  if (!job.orderCode.isEmpty()) document += QLatin1Char(' ') + job.orderCode;
  return tables.printFailedNotice(document, tables.printerRoleName(job.printerType));
}
