#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"
#include "core/routes/app_scope.h"
#include "core/services/print_layout.h"

class KimoButton;
class KimoIconButton;
class KimoText;
class LoadingOverlay;
class QVBoxLayout;

// The frame of the dialogs that show a document of an order and print it on
// the cashier printer at once, outside the print queue: a grey header with
// the title, the print button and the close button, then a white body.
class CashierDocumentDialog : public KimoOverlayDialog {
  Q_OBJECT

 public:
  KimoText* titleView() const { return title_; }
  KimoButton* printButton() const { return print_; }
  KimoIconButton* closeButton() const { return close_; }
  // Covers the dialog while a print runs.
  LoadingOverlay* printOverlay() const { return printOverlay_; }
  bool isPrinting() const { return printing_; }

 Q_SIGNALS:
  // A press on the print button has run to its end, whatever came of it.
  void printFinished();

 protected:
  // The toasts of one kind of document.
  struct PrintTexts {
    QString success;
    QString failure;
    bool warnWithoutPrinter = false;  // a warning rather than an error when no cashier printer is chosen
  };
  // Builds the layout to print, or gives none after showing why (its own toast).
  using LayoutMaker = std::function<std::shared_ptr<const PrintLayout>()>;

  CashierDocumentDialog(const QString& title, const QString& printLabel, QSize size, const AppScope& scope,
                        QWidget* parent);

  // Rows under the title row, inside the header.
  QVBoxLayout* headerLayout() const { return headerLayout_; }
  // The white body under the header.
  QWidget* body() const { return body_; }
  const AppScope& scope() const { return scope_; }
  QString tr2(const char* vietnamese, const char* english) const;

  void setPrintTexts(PrintTexts texts) { texts_ = std::move(texts); }
  void setLayoutMaker(LayoutMaker maker) { makeLayout_ = std::move(maker); }

 private:
  QCoro::Task<void> printOnCashier();

  AppScope scope_;
  PrintTexts texts_;
  LayoutMaker makeLayout_;
  bool printing_ = false;
  KimoText* title_ = nullptr;
  KimoButton* print_ = nullptr;
  KimoIconButton* close_ = nullptr;
  QVBoxLayout* headerLayout_ = nullptr;
  QWidget* body_ = nullptr;
  LoadingOverlay* printOverlay_ = nullptr;
};
