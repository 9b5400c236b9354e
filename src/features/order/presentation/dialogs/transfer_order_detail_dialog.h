#pragma once

#include <QList>
#include <optional>

#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"
#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/cubit/transfer_order_detail_cubit.h"

class KimoButton;
class KimoIconButton;
class KimoText;
class KimoTextField;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TransferChoiceChip;
class TransferFlow;
class TransferLineRow;
class TransferTableCell;

// Moves lines of an order to another table's open order in three steps:
// the lines and quantities, the target table by area, then the reason and a
// summary. Closes accepted after a transfer went through; closed by staff it
// gives no result. The transfer reasons load as soon as it opens.
class TransferOrderDetailDialog : public KimoOverlayDialog {
  Q_OBJECT

 public:
  explicit TransferOrderDetailDialog(const OrderDetailEntity& order, QWidget* parent = nullptr);

  const OrderDetailEntity& order() const { return order_; }
  TransferOrderDetailCubit* cubit() const { return cubit_; }

  // Views, for tests.
  KimoText* subtitleView() const { return subtitle_; }
  KimoIconButton* closeButton() const { return close_; }
  KimoText* footerSummary() const { return footerSummary_; }
  KimoButton* backButton() const { return back_; }
  KimoButton* primaryButton() const { return primary_; }
  KimoTextField* reasonField() const { return reasonField_; }
  QWidget* currentBody() const;
  QList<TransferLineRow*> lineRows() const { return rows_; }
  QList<TransferChoiceChip*> areaChips() const;
  QList<TransferChoiceChip*> reasonChips() const;
  QList<TransferTableCell*> tableCells() const;

 public Q_SLOTS:
  // Not while the transfer is under way.
  void reject() override;

 protected:
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildFooter();
  QWidget* buildPickItems();
  QWidget* buildPickTable();
  QWidget* buildConfirm();
  void refresh();
  void refreshPickTable();
  void refreshConfirm();
  void showTransferred(const TransferNotice& notice);

  OrderDetailEntity order_;
  TransferOrderDetailCubit* cubit_;

  KimoText* subtitle_ = nullptr;
  KimoIconButton* close_ = nullptr;
  QStackedWidget* body_ = nullptr;
  KimoText* footerSummary_ = nullptr;
  KimoButton* back_ = nullptr;
  KimoButton* primary_ = nullptr;
  std::optional<TransferOrderDetailState> shown_;  // what the views show

  // Step 1.
  QList<TransferLineRow*> rows_;

  // Step 2.
  QWidget* areasLoading_ = nullptr;
  QWidget* areasEmpty_ = nullptr;
  QWidget* areaContent_ = nullptr;
  QWidget* areaStrip_ = nullptr;
  QWidget* tablesLoading_ = nullptr;
  QWidget* tablesEmpty_ = nullptr;
  QScrollArea* tablesScroll_ = nullptr;
  TransferFlow* tableGrid_ = nullptr;

  // Step 3.
  QWidget* reasonsLoading_ = nullptr;
  QScrollArea* confirmScroll_ = nullptr;
  KimoText* noReasons_ = nullptr;
  TransferFlow* reasonFlow_ = nullptr;
  KimoTextField* reasonField_ = nullptr;
  QVBoxLayout* pickedList_ = nullptr;
  KimoText* summaryTable_ = nullptr;
  KimoText* summaryCount_ = nullptr;
  KimoText* summaryValue_ = nullptr;
  QWidget* kitchenNotice_ = nullptr;
};
