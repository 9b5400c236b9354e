#pragma once

#include <QString>

#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"

// The frame of an order action dialog that is not built yet: its title, a
// line saying it comes later and a close button. Closing it gives no result.
class PlaceholderDialog : public KimoDialog {
  Q_OBJECT

 public:
  explicit PlaceholderDialog(const QString& title, QWidget* parent = nullptr);
};
