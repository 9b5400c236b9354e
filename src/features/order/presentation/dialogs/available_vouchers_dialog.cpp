#include "features/order/presentation/dialogs/available_vouchers_dialog.h"

#include "l10n/app_localizations.h"

AvailableVouchersDialog::AvailableVouchersDialog(qint64 orderId, QWidget* parent)
    : PlaceholderDialog(AppLocalizations::current().isVietnamese() ? QStringLiteral("Ưu đãi khả dụng")
                                                                   : QStringLiteral("Available Vouchers"),
                        parent),
      orderId_(orderId) {}
