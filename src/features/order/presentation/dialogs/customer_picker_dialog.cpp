#include "features/order/presentation/dialogs/customer_picker_dialog.h"

#include "l10n/app_localizations.h"

CustomerPickerDialog::CustomerPickerDialog(qint64 orderId, std::function<void()> onSelected,
                                           OrderActionCubit* actionCubit, QWidget* parent)
    : PlaceholderDialog(AppLocalizations::current().isVietnamese() ? QStringLiteral("Chọn khách hàng")
                                                                   : QStringLiteral("Select customer"),
                        parent),
      orderId_(orderId),
      onSelected_(std::move(onSelected)),
      actionCubit_(actionCubit) {}

void CustomerPickerDialog::finishSelection() {
  if (onSelected_) onSelected_();
  accept();
}
