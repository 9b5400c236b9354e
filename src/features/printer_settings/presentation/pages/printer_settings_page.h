#pragma once

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "core/enums/print_type.h"
#include "core/enums/printer_type.h"
#include "core/routes/app_scope.h"

class ActionButton;
class KimoSearchField;
class KimoText;
class PrinterService;
class PreviewImageView;
class QComboBox;
class QGridLayout;
class QScrollArea;
class QStackedWidget;

// "/printer-settings": a printer for each role, a preview of every printed
// form filled with sample data, saving a preview as a PNG file and a test
// print of the chosen form on the chosen role's printer. Reads and writes the
// roles through the root's printer provider; prints through the locator's
// printer service, outside the print queue. Its texts are Vietnamese only.
class PrinterSettingsPage : public QWidget {
  Q_OBJECT

 public:
  // Where saved previews go and the clock of their names; the user's
  // documents folder and the system clock when left empty.
  struct Options {
    std::function<QString()> documentsFolder;
    std::function<qint64()> nowMs;
  };

  // Above this body width the cards stand in two columns.
  static constexpr int kTwoColumnWidth = 1200;
  static constexpr int kPreviewHeight = 400;

  explicit PrinterSettingsPage(const AppScope& scope, QWidget* parent = nullptr);
  PrinterSettingsPage(const AppScope& scope, Options options, QWidget* parent = nullptr);

  static QString roleLabel(PrinterType role);
  static QString roleDescription(PrinterType role);
  // "receipt_preview_<ms>.png" in the folder.
  static QString previewFilePath(const QString& folder, qint64 ms);

  bool isLoading() const { return loading_; }
  bool isTestPrinting() const { return testPrinting_; }
  bool isGeneratingPreview() const { return generating_; }
  const QStringList& allPrinters() const { return allPrinters_; }
  const QStringList& shownPrinters() const { return shownPrinters_; }
  // The role's chosen printer; none when none is chosen (an empty name counts as none).
  std::optional<QString> rolePrinter(PrinterType role) const;
  const std::optional<QImage>& previewImage() const { return preview_; }
  ReceiptTemplateType selectedTemplate() const { return selected_; }
  std::optional<PrinterType> testRole() const { return testRole_; }
  bool isTwoColumns() const { return twoColumns_; }

  // The views, for tests. Null while the page is loading.
  QWidget* content() const { return content_; }
  QWidget* selectionCard() const { return selectionCard_; }
  QWidget* previewCard() const { return previewCard_; }
  QWidget* actionsCard() const { return actionsCard_; }
  QWidget* noPrinterBox() const { return noPrinterBox_; }
  KimoSearchField* searchField() const { return search_; }
  QWidget* roleBlock(PrinterType role) const;
  QComboBox* roleBox(PrinterType role) const;
  QComboBox* templateBox() const { return templateBox_; }
  QComboBox* testRoleBox() const { return testRoleBox_; }
  QWidget* previewPlaceholder() const { return placeholder_; }
  PreviewImageView* previewView() const { return previewView_; }
  KimoText* previewSizeText() const { return sizeText_; }
  ActionButton* generateButton() const { return generate_; }
  ActionButton* saveImageButton() const { return saveImage_; }
  ActionButton* testPrintButton() const { return testPrint_; }
  ActionButton* refreshButton() const { return refresh_; }

 Q_SIGNALS:
  // A load or refresh has run to its end.
  void initialized();
  // A press on "In thử" has run to its end, whatever came of it.
  void testPrintFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCoro::Task<void> initializePage();
  QCoro::Task<void> loadPrinters();
  QCoro::Task<void> loadAllPrinters();
  void filterPrinters(const QString& text);
  QCoro::Task<void> savePrinter(PrinterType role, QString name);
  QCoro::Task<void> generatePreview();
  void savePreviewImage();
  QCoro::Task<void> testPrinter();
  void showMessage(const QString& text, bool isError);

  void buildContent();
  QWidget* buildPrinterSelectionCard();
  QWidget* buildPreviewCard();
  QWidget* buildActionsCard();
  void placeCards();
  void refreshView();
  void refreshRoleBlocks();
  void refreshPreview();
  void refreshActions();

  AppScope scope_;
  Options options_;
  PrinterService* printerService_ = nullptr;

  QStringList allPrinters_;
  QStringList shownPrinters_;
  std::map<PrinterType, std::optional<QString>> rolePrinters_;
  bool loading_ = true;
  bool testPrinting_ = false;
  bool generating_ = false;
  std::optional<QImage> preview_;
  qint64 shownPreviewKey_ = 0;  // the preview the view holds
  QString lastSearch_;
  ReceiptTemplateType selected_ = ReceiptTemplateType::temporary;
  std::optional<PrinterType> testRole_;
  bool twoColumns_ = false;

  QStackedWidget* stack_ = nullptr;
  QWidget* content_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QGridLayout* grid_ = nullptr;
  QWidget* selectionCard_ = nullptr;
  QWidget* previewCard_ = nullptr;
  QWidget* actionsCard_ = nullptr;
  QWidget* noPrinterBox_ = nullptr;
  QWidget* printersArea_ = nullptr;
  KimoSearchField* search_ = nullptr;
  std::map<PrinterType, QWidget*> roleBlocks_;
  std::map<PrinterType, QComboBox*> roleBoxes_;
  QComboBox* templateBox_ = nullptr;
  QComboBox* testRoleBox_ = nullptr;
  QWidget* placeholder_ = nullptr;
  QWidget* previewArea_ = nullptr;
  PreviewImageView* previewView_ = nullptr;
  KimoText* sizeText_ = nullptr;
  ActionButton* generate_ = nullptr;
  ActionButton* saveImage_ = nullptr;
  ActionButton* testPrint_ = nullptr;
  ActionButton* refresh_ = nullptr;
};
