#include "features/order/presentation/dialogs/transfer_order_detail_dialog.h"

TransferOrderDetailDialog::TransferOrderDetailDialog(const OrderDetailEntity& order, QWidget* parent)
    : PlaceholderDialog(QStringLiteral("Chuyển món"), parent), order_(order) {}
