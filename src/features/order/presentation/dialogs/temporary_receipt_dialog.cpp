#include "features/order/presentation/dialogs/temporary_receipt_dialog.h"

#include "l10n/app_localizations.h"

TemporaryReceiptDialog::TemporaryReceiptDialog(const OrderDetailEntity& order, OrderActionCubit* actionCubit,
                                               QWidget* parent)
    : PlaceholderDialog(AppLocalizations::current().isVietnamese() ? QStringLiteral("Phiếu tạm tính")
                                                                   : QStringLiteral("Temporary Receipt"),
                        parent),
      order_(order),
      actionCubit_(actionCubit) {}
