#include "features/order/presentation/dialogs/payment_method_picker_dialog.h"

#include "l10n/app_localizations.h"

PaymentMethodPickerDialog::PaymentMethodPickerDialog(qint64 currentPaymentMethodId,
                                                     std::function<void(PaymentMethod)> onSelected,
                                                     QWidget* parent)
    : PlaceholderDialog(AppLocalizations::current().isVietnamese() ? QStringLiteral("Phương thức thanh toán")
                                                                   : QStringLiteral("Payment method"),
                        parent),
      currentId_(currentPaymentMethodId),
      onSelected_(std::move(onSelected)) {}

void PaymentMethodPickerDialog::choose(const PaymentMethod& method) {
  if (onSelected_) onSelected_(method);
  accept();
}
