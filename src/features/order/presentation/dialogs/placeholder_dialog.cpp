/*
 * Fills the base dialog with a short notice and one close button, choosing Vietnamese or English
 * once, at construction.
 */
#include "features/order/presentation/dialogs/placeholder_dialog.h"

#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "l10n/app_localizations.h"

namespace {

// A free function because it runs while the base class is still being constructed, before this
// dialog's own part exists. The body has no parent here and is handed to the base constructor.
QWidget* notice() {
  const bool vietnamese = AppLocalizations::current().isVietnamese();
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 4, 0, 4);
  auto* text = new KimoText(vietnamese ? QStringLiteral("Chức năng này sẽ có trong bản cập nhật tới.")
                                       : QStringLiteral("This will come in an upcoming update."),
                            KimoTextStyle::nonSelectable);
  text->setColor(QColor(0x75, 0x75, 0x75));
  layout->addWidget(text);
  return body;
}

}  // namespace

PlaceholderDialog::PlaceholderDialog(const QString& title, QWidget* parent)
    : KimoDialog(title, notice(), parent) {
  const bool vietnamese = AppLocalizations::current().isVietnamese();
  setShowCloseButton(true);
  setDialogWidth(420);
  auto* close = new KimoButton(vietnamese ? QStringLiteral("Đóng") : QStringLiteral("Close"),
                               KimoButtonVariant::outline, KimoButtonSize::small);
  // Rejecting lets a caller that checks the dialog result see that nothing was done.
  close->setOnPressed([this] { reject(); });
  setActions({close});
}
