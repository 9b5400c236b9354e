#include "features/order/presentation/dialogs/confirm_returned_products_dialog.h"

#include "l10n/app_localizations.h"

ConfirmReturnedProductsDialog::ConfirmReturnedProductsDialog(const OrderDetailEntity& order,
                                                             OrderActionCubit* actionCubit, QWidget* parent)
    : PlaceholderDialog(AppLocalizations::current().isVietnamese() ? QStringLiteral("Xác nhận hàng trả")
                                                                   : QStringLiteral("Confirm returned products"),
                        parent),
      order_(order),
      actionCubit_(actionCubit) {}
