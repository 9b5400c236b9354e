#pragma once

#include <QCoroTask>
#include <QList>
#include <optional>

#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"

class KimoText;
class KimoIconButton;
class QScrollArea;
class QWidget;

// The dialog of the kit: a title row with an optional close button, a divider,
// the scrollable content and an optional action bar.
//
//   auto* dialog = new KimoDialog(QStringLiteral("Chọn máy in"), content, this);
//   dialog->setActions({cancelButton, okButton});
//   dialog->setDialogWidth(480);
//   dialog->open();
class KimoDialog : public KimoOverlayDialog {
  Q_OBJECT

 public:
  KimoDialog(const QString& title, QWidget* content, QWidget* parent = nullptr);

  // Actions sit at the end of the bar, 8 px apart; an empty list shows no bar.
  void setActions(const QList<QWidget*>& actions);
  void setDialogWidth(std::optional<int> width);
  void setShowCloseButton(bool show);
  void setTitle(const QString& title);

  KimoText* titleView() const { return title_; }
  KimoIconButton* closeButton() const { return close_; }
  QWidget* actionBar() const { return actionBar_; }
  QWidget* content() const { return content_; }

  // Opens a dialog with an empty title, the content and the close button, that
  // a press outside closes; returns when it has closed. The dialog deletes itself.
  static QCoro::Task<void> show(QWidget* context, QWidget* content);
  using KimoOverlayDialog::show;

 private:
  KimoText* title_;
  KimoIconButton* close_;
  QWidget* content_;
  QScrollArea* scroll_;
  QWidget* actionBar_;
};
