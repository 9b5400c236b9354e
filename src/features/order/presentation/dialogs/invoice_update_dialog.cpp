#include "features/order/presentation/dialogs/invoice_update_dialog.h"

#include "l10n/app_localizations.h"

InvoiceUpdateDialog::InvoiceUpdateDialog(qint64 orderId, qint64 invoice, OrderActionCubit* actionCubit,
                                         QWidget* parent)
    : PlaceholderDialog(AppLocalizations::current().isVietnamese() ? QStringLiteral("Thông tin hóa đơn")
                                                                   : QStringLiteral("Invoice information"),
                        parent),
      orderId_(orderId),
      invoice_(invoice),
      actionCubit_(actionCubit) {}

void InvoiceUpdateDialog::closeWithOrder(const OrderDetailEntity& order) {
  result_ = order;
  accept();
}
