#include "features/order/presentation/dialogs/receipt_detail_dialog.h"

#include "l10n/app_localizations.h"

ReceiptDetailDialog::ReceiptDetailDialog(const OrderDetailEntity& order, OrderActionCubit* actionCubit,
                                         const OrderActionState& actionState, QWidget* parent)
    : PlaceholderDialog(AppLocalizations::current().isVietnamese() ? QStringLiteral("Hóa đơn")
                                                                   : QStringLiteral("Receipt"),
                        parent),
      order_(order),
      actionCubit_(actionCubit),
      actionState_(actionState) {}
