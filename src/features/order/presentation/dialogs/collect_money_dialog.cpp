#include "features/order/presentation/dialogs/collect_money_dialog.h"

#include "l10n/app_localizations.h"

CollectMoneyDialog::CollectMoneyDialog(qint64 orderId, double amount, std::optional<qint64> customerId,
                                       bool isDebtCollection, std::optional<qint64> debtReceiptId,
                                       std::function<void()> onSuccess, OrderActionCubit* actionCubit,
                                       QWidget* parent)
    : PlaceholderDialog(AppLocalizations::current().isVietnamese() ? QStringLiteral("Thu tiền")
                                                                   : QStringLiteral("Collect money"),
                        parent),
      orderId_(orderId),
      amount_(amount),
      customerId_(customerId),
      isDebtCollection_(isDebtCollection),
      debtReceiptId_(debtReceiptId),
      onSuccess_(std::move(onSuccess)),
      actionCubit_(actionCubit) {}
