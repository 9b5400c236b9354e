#include "features/order/presentation/dialogs/cancel_shipping_dialog.h"

#include "l10n/app_localizations.h"

CancelShippingDialog::CancelShippingDialog(const QString& partnerTransactionId, OrderActionCubit* actionCubit,
                                           QWidget* parent)
    : PlaceholderDialog(AppLocalizations::current().isVietnamese() ? QStringLiteral("Hủy vận chuyển")
                                                                   : QStringLiteral("Cancel Shipping"),
                        parent),
      partnerTransactionId_(partnerTransactionId),
      actionCubit_(actionCubit) {}
