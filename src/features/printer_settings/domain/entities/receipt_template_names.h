#pragma once

#include <QList>
#include <QString>

#include "core/enums/print_type.h"

// Every printed layout, in declaration order: the order of the preview list.
const QList<ReceiptTemplateType>& receiptTemplateTypes();
// The name staff see for a layout: "Phiếu tạm tính", "Hóa đơn thanh toán", …
QString receiptTemplateDisplayName(ReceiptTemplateType type);
