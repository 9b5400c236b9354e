#pragma once

#include <QDateTime>
#include <memory>

#include "core/enums/print_type.h"
#include "core/services/print_layout.h"

class AppLocalizations;

// The layout of each printed form filled with the sample data, 288 wide: what
// the printer settings preview shows and its test print prints. `tables` gives
// the service-type names of the tickets; `now` every time on them.
std::shared_ptr<const PrintLayout> buildSampleReceipt(ReceiptTemplateType type,
                                                      const AppLocalizations& tables,
                                                      const QDateTime& now = QDateTime::currentDateTime());
