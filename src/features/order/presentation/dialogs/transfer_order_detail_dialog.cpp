/*
 * Runs a three-step wizard whose whole state lives in one cubit. The constructor builds all three
 * step pages once and keeps them in a stack; after that each state change goes through refresh(),
 * which sets the texts and buttons, selects the page and updates steps 2 and 3. Clicks and typing
 * only call the cubit, and their effect comes back as a new state or as a signal. shown_ keeps the
 * last drawn state, so chips, table cells and picked lines are rebuilt only when the values they
 * depend on differ. A finished transfer shows a toast and accepts the dialog, and done() closes
 * the cubit however the dialog ends.
 */
#include "features/order/presentation/dialogs/transfer_order_detail_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/ui_kit/layout/kimo_divider.h"
#include "core/presentation/ui_kit/layout/kimo_empty_state.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/order/data/datasources/order_remote_data_source.h"
#include "features/order/presentation/widgets/transfer_line_row.h"
#include "features/order/presentation/widgets/transfer_table_cell.h"
#include "features/order/presentation/widgets/transfer_widgets.h"

namespace {

constexpr int kWidth = 760;
constexpr int kMaxHeight = 640;

QString money(double amount) { return formatCurrency(amount) + QStringLiteral(" đ"); }

// The scroll area takes ownership of content through setWidget(), so content may be created
// without a parent. The widget follows the viewport's width and there is no horizontal bar, so
// content has to fit or elide within the card.
QScrollArea* scrollFor(QWidget* content, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);
  return scroll;
}

KimoText* heading(const QString& text, QWidget* parent) {
  auto* view = new KimoText(text, KimoTextStyle::nonSelectable, parent);
  view->setFontWeight(600);
  return view;
}

// A summary line: grey label at the left, the value in bold at the right.
KimoText* summaryRow(const QString& label, QVBoxLayout* column, QWidget* parent) {
  auto* row = new QHBoxLayout;
  auto* name = new KimoText(label, KimoTextStyle::nonSelectable, parent);
  name->setTextStyle(AppTheme::light().text.bodySmall);
  auto* value = new KimoText(QString(), KimoTextStyle::nonSelectable, parent);
  value->setFontWeight(600);
  value->setTextAlign(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(name);
  row->addStretch(1);
  row->addWidget(value);
  column->addLayout(row);
  return value;
}

// Searches the whole subtree and tests isHidden() rather than isVisible(). Children on a step page
// that is not in front are therefore still listed, while widgets that were hidden on purpose, such
// as those clearLayout() has queued for deletion, are left out. A null root gives an empty list.
template <typename T>
QList<T*> visibleChildren(const QWidget* root) {
  QList<T*> found;
  if (!root) return found;
  for (T* child : root->findChildren<T*>()) {
    if (!child->isHidden()) found.append(child);
  }
  return found;
}

// Empties a layout from the front until takeAt() returns null, going into nested layouts first.
// Deleting the item afterwards also deletes a nested layout, since that layout is its own item;
// spacers need nothing more than this delete.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Deletion is deferred because a rebuild can be set off by a click on the very chip being
      // removed. Hiding it at once keeps it off the screen and out of visibleChildren() until the
      // event loop deletes it.
      widget->hide();
      widget->deleteLater();
    } else if (QLayout* inner = item->layout()) {
      clearLayout(inner);
    }
    delete item;
  }
}

}  // namespace

TransferOrderDetailDialog::TransferOrderDetailDialog(const OrderDetailEntity& order, QWidget* parent)
    : KimoOverlayDialog(parent, 8.0),
      order_(order),
      cubit_(new TransferOrderDetailCubit(order, sl.get<OrderRemoteDataSource>(),
                                          TransferOrderDetailCubit::newRequestId(), this)) {
  // A click beside the card does not close the dialog, so a half-made selection is not lost that
  // way.
  setDismissOnOutsideTap(false);
  card()->setFixedWidth(kWidth);
  card()->setFixedHeight(kMaxHeight);

  cardLayout()->addWidget(buildHeader());
  cardLayout()->addWidget(new KimoDivider(card()));
  body_ = new QStackedWidget(card());
  // The order of these three pages is fixed by refresh(), which shows index step - 1: lines at 0,
  // tables at 1, confirmation at 2.
  body_->addWidget(buildPickItems());
  body_->addWidget(buildPickTable());
  body_->addWidget(buildConfirm());
  cardLayout()->addWidget(body_, 1);
  cardLayout()->addWidget(new KimoDivider(card()));
  cardLayout()->addWidget(buildFooter());

  // Connected only after all the views exist, because refresh() writes to widgets of the header,
  // the footer and all three pages without checking for null.
  connect(cubit_, &CubitBase::stateChanged, this, &TransferOrderDetailDialog::refresh);
  connect(cubit_, &TransferOrderDetailCubit::loadFailed, this,
          [this](const QString& message) { ToastHelper::showError(this, message); });
  connect(cubit_, &TransferOrderDetailCubit::transferFailed, this, [this](const QString& message) {
    ToastHelper::showError(this, QStringLiteral("Không chuyển được món"), message);
  });
  connect(cubit_, &TransferOrderDetailCubit::transferred, this, &TransferOrderDetailDialog::showTransferred);
  // Draws the starting state by hand, as no change signal has been received for it yet. The
  // reasons are requested after this, so their loading state already finds a connected and drawn
  // dialog.
  refresh();
  startDetached(cubit_->loadReasons(), QStringLiteral("TransferOrderDetailDialog.loadReasons"));
}

QWidget* TransferOrderDetailDialog::currentBody() const { return body_->currentWidget(); }

QList<TransferChoiceChip*> TransferOrderDetailDialog::areaChips() const {
  return visibleChildren<TransferChoiceChip>(areaStrip_);
}

QList<TransferChoiceChip*> TransferOrderDetailDialog::reasonChips() const {
  return visibleChildren<TransferChoiceChip>(reasonFlow_);
}

QList<TransferTableCell*> TransferOrderDetailDialog::tableCells() const {
  return visibleChildren<TransferTableCell>(tableGrid_);
}

// While a transfer is being submitted the request to close is ignored, so the dialog stays to
// receive the outcome. A successful transfer leaves through accept() and does not meet this check.
void TransferOrderDetailDialog::reject() {
  if (cubit_->state().submitting) return;
  KimoOverlayDialog::reject();
}

// QDialog sends both accept() and reject() through done(), which makes this the one place where
// the cubit has to be closed.
void TransferOrderDetailDialog::done(int result) {
  // Replies that arrive after this are dropped.
  cubit_->close();
  KimoOverlayDialog::done(result);
}

// The card takes the window height less 80, held between 360 and 640. A window 600 high gives 520,
// one 900 high gives 640, and one 400 high gives the floor of 360.
void TransferOrderDetailDialog::resizeEvent(QResizeEvent* event) {
  KimoOverlayDialog::resizeEvent(event);
  // At most 640 high, and never taller than the window leaves.
  card()->setFixedHeight(std::max(360, std::min(kMaxHeight, event->size().height() - 80)));
}

void TransferOrderDetailDialog::showTransferred(const TransferNotice& notice) {
  // The dialog closes a few lines below, so the toast is attached to the parent when there is one
  // and outlives the dialog there.
  QWidget* context = parentWidget() ? parentWidget() : this;
  if (notice.warning) {
    ToastHelper::showWarning(context, notice.title, notice.description);
  } else {
    ToastHelper::showSuccess(context, notice.title, notice.description);
  }
  // Accepted is what the opener waits for: the order page reloads the order only on this result.
  accept();
}

// Header and footer.

QWidget* TransferOrderDetailDialog::buildHeader() {
  const AppThemeData& theme = AppTheme::light();
  auto* header = new QWidget(card());
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(20, 16, 16, 14);
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* title =
      new KimoText(QStringLiteral("Chuyển món sang bàn khác"), KimoTextStyle::nonSelectable, header);
  title->setTextStyle(theme.text.titleLarge.withSize(20).withWeight(600));
  texts->addWidget(title);
  // Left empty here; refresh() writes the step, the source tables and the order code into it.
  subtitle_ = new KimoText(QString(), KimoTextStyle::nonSelectable, header);
  subtitle_->setTextStyle(theme.text.bodySmall);
  subtitle_->setMaxLines(1);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  close_ = new KimoIconButton(KimoGlyph::close, 24, theme.colors.onSurfaceVariant, header);
  close_->setToolTip(QStringLiteral("Đóng"));
  // Goes through reject(), so the button obeys the same block during a submit as the other ways of
  // closing.
  close_->setOnPressed([this] { reject(); });
  row->addWidget(close_, 0, Qt::AlignTop);
  return header;
}

// The two buttons are created without handlers. refresh() gives them their label, visibility and
// action for each state, so nothing about the current step should be fixed here.
QWidget* TransferOrderDetailDialog::buildFooter() {
  auto* footer = new QWidget(card());
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(20, 12, 16, 12);
  row->setSpacing(8);
  footerSummary_ = new KimoText(QString(), KimoTextStyle::nonSelectable, footer);
  footerSummary_->setTextStyle(AppTheme::light().text.bodySmall);
  row->addWidget(footerSummary_, 1);
  back_ =
      new KimoButton(QStringLiteral("Quay lại"), KimoButtonVariant::outline, KimoButtonSize::small, footer);
  row->addWidget(back_);
  primary_ =
      new KimoButton(QStringLiteral("Tiếp tục"), KimoButtonVariant::primary, KimoButtonSize::small, footer);
  row->addWidget(primary_);
  return footer;
}

// Step 1: the lines.

QWidget* TransferOrderDetailDialog::buildPickItems() {
  // The lines are read once, while the dialog is being constructed, and the rows are never
  // rebuilt. Later states change only the quantities shown in them. With no transferable line the
  // page is a notice and rows_ stays empty, which the loop in refresh() handles without a special
  // case.
  const QList<OrderItemEntity> lines = cubit_->transferable();
  if (lines.isEmpty()) {
    return transferEmptyState(TransferGlyph::noMeals, QStringLiteral("Không có món nào chuyển được"),
                              QStringLiteral("Đơn này chỉ còn món đã huỷ hoặc món con của combo."));
  }
  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(0);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const OrderItemEntity& line = lines.at(i);
    if (i > 0) column->addWidget(new KimoDivider(list));
    // Both handlers capture their own copy of the line, because the list it comes from is gone
    // when this method returns. A tap or a quantity step goes to the cubit, and the row changes
    // when refresh() hands it the new quantity.
    auto* row = new TransferLineRow(
        line, [this, line] { cubit_->toggle(line); }, [this, line](int step) { cubit_->bump(line, step); },
        list);
    rows_.append(row);
    column->addWidget(row);
  }
  // Takes up the spare height, so a short list stays at the top instead of spreading its rows.
  column->addStretch(1);
  return scrollFor(list, nullptr);
}

// Step 2: the table.

QWidget* TransferOrderDetailDialog::buildPickTable() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The loading view, the empty notice and areaContent_ share this column as alternatives. They
  // are all created now, and refreshPickTable() shows one of them at a time.
  areasLoading_ = transferLoading(page);
  column->addWidget(areasLoading_);
  areasEmpty_ = transferEmptyState(TransferGlyph::tableRestaurant, QStringLiteral("Chưa có khu vực bàn"),
                                   QStringLiteral("Nhà hàng này chưa cấu hình khu vực bàn nào."), page);
  column->addWidget(areasEmpty_);

  areaContent_ = new QWidget(page);
  auto* content = new QVBoxLayout(areaContent_);
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(0);
  areaStrip_ = new QWidget;
  // refreshPickTable() casts this layout back to QHBoxLayout without a check, so the type must be
  // changed in both places together.
  auto* chips = new QHBoxLayout(areaStrip_);
  chips->setContentsMargins(20, 7, 20, 7);
  chips->setSpacing(8);
  auto* strip = new QScrollArea(areaContent_);
  strip->setWidgetResizable(true);
  strip->setFrameShape(QFrame::NoFrame);
  strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  strip->setFixedHeight(48);
  strip->setWidget(areaStrip_);
  content->addWidget(strip);
  content->addWidget(new KimoDivider(areaContent_));

  // The same trio again one level down, for the tables of the chosen area. The area strip above
  // stays outside it, so staff can pick another area while tables load or when there are none.
  tablesLoading_ = transferLoading(areaContent_);
  content->addWidget(tablesLoading_);
  tablesEmpty_ = transferEmptyState(TransferGlyph::tableBar, QStringLiteral("Khu vực này chưa có bàn"),
                                    QStringLiteral("Chọn khu vực khác ở thanh phía trên."), areaContent_);
  content->addWidget(tablesEmpty_);
  auto* gridHolder = new QWidget;
  auto* gridColumn = new QVBoxLayout(gridHolder);
  gridColumn->setContentsMargins(20, 16, 20, 16);
  tableGrid_ = new TransferFlow(12, gridHolder);
  tableGrid_->setCells(160, 88);
  gridColumn->addWidget(tableGrid_);
  gridColumn->addStretch(1);
  tablesScroll_ = scrollFor(gridHolder, areaContent_);
  content->addWidget(tablesScroll_, 1);
  column->addWidget(areaContent_, 1);
  return page;
}

// Picks one view out of three for the areas, and inside areaContent_ one out of three for the
// tables. Loading wins over empty, so an empty list that is still being fetched does not show the
// "no areas" or "no tables" notice.
void TransferOrderDetailDialog::refreshPickTable() {
  const TransferOrderDetailState& s = cubit_->state();
  areasLoading_->setVisible(s.loadingAreas);
  areasEmpty_->setVisible(!s.loadingAreas && s.areas.isEmpty());
  areaContent_->setVisible(!s.loadingAreas && !s.areas.isEmpty());
  tablesLoading_->setVisible(s.loadingTables);
  tablesEmpty_->setVisible(!s.loadingTables && s.tables.isEmpty());
  tablesScroll_->setVisible(!s.loadingTables && !s.tables.isEmpty());

  // shown_ is still empty on the first call, which forces the first build. Later the chips are
  // replaced only when the areas or the selection changed, so an unrelated state change leaves
  // them and their hover state alone.
  if (!shown_ || shown_->areas != s.areas || shown_->selectedAreaId != s.selectedAreaId) {
    auto* chips = static_cast<QHBoxLayout*>(areaStrip_->layout());
    clearLayout(chips);
    for (const TransferTableAreaEntity& area : s.areas) {
      // The handler keeps this copy of the id, not a reference into the state, which will have
      // been replaced by the time of the click.
      const qint64 id = area.id;
      auto* chip = new TransferChoiceChip(
          area.name, s.selectedAreaId == id,
          [this, id] {
            startDetached(cubit_->selectArea(id), QStringLiteral("TransferOrderDetailDialog.selectArea"));
          },
          areaStrip_);
      chips->addWidget(chip);
      // A child created under a parent that is already on screen starts hidden in Qt. Showing it
      // here makes it appear, and makes areaChips() list it, without waiting for the layout.
      chip->show();
    }
    // clearLayout() removed the previous stretch along with the chips, so each rebuild has to add
    // one again to keep the chips at the left.
    chips->addStretch(1);
  }
  // The selection is part of the test because each cell receives its picked mark when it is
  // created. Choosing another table therefore rebuilds the whole grid, with the picked cell
  // matched by table id.
  if (!shown_ || shown_->tables != s.tables || shown_->selectedTable != s.selectedTable) {
    const std::optional<TransferTableEntity>& picked = s.selectedTable;
    tableGrid_->clear();
    for (const TransferTableEntity& table : s.tables) {
      tableGrid_->addItem(new TransferTableCell(table, cubit_->isSource(table),
                                                picked && picked->id == table.id,
                                                [this, table] { cubit_->pickTable(table); }));
    }
  }
}

// Step 3: reason and summary.

QWidget* TransferOrderDetailDialog::buildConfirm() {
  const AppThemeData& theme = AppTheme::light();
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  reasonsLoading_ = transferLoading(page);
  outer->addWidget(reasonsLoading_);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(12);
  column->addWidget(heading(QStringLiteral("Lý do chuyển món"), content));
  noReasons_ = new KimoText(QStringLiteral("Chưa có lý do nào được bật. Nhờ quản trị viên cấu hình ở màn "
                                           "\"Lý do chuyển món\"."),
                            KimoTextStyle::nonSelectable, content);
  noReasons_->setTextStyle(theme.text.bodySmall.withColor(QColor(0xF0, 0x00, 0x30)));
  column->addWidget(noReasons_);
  reasonFlow_ = new TransferFlow(8, content);
  column->addWidget(reasonFlow_);
  reasonField_ =
      new KimoTextField(QStringLiteral("Diễn giải"), QStringLiteral("Nhập lý do cụ thể"), 2, content);
  reasonField_->setMaxLength(500);
  // Text flows one way, from the field to the cubit. The refresh methods only show or hide the
  // field and never write its text back, so typing does not disturb the cursor.
  reasonField_->setOnChanged([this](const QString& text) { cubit_->setReasonText(text); });
  column->addWidget(reasonField_);

  column->addWidget(heading(QStringLiteral("Món sẽ chuyển"), content));
  // Being a nested layout, it has no widget of its own. Adding it to the column gives it content
  // as its parent widget, which refreshConfirm() later uses as the parent of each picked line.
  pickedList_ = new QVBoxLayout;
  pickedList_->setSpacing(8);
  column->addLayout(pickedList_);
  column->addWidget(new KimoDivider(content));
  auto* summary = new QVBoxLayout;
  summary->setSpacing(6);
  summaryTable_ = summaryRow(QStringLiteral("Sang bàn"), summary, content);
  summaryCount_ = summaryRow(QStringLiteral("Số món"), summary, content);
  summaryValue_ = summaryRow(QStringLiteral("Giá trị"), summary, content);
  column->addLayout(summary);
  // Built once and switched on or off by refreshConfirm(), while the billing notice below it stays
  // visible in every state of this page.
  kitchenNotice_ = transferNotice(
      KimoGlyph::print,
      QStringLiteral("Có món bếp đang giữ phiếu ghi bàn cũ — hệ thống sẽ in phiếu chuyển tại bếp."),
      QColor(0x00, 0xA0, 0xAC), content);
  column->addWidget(kitchenNotice_);
  column->addWidget(
      transferNotice(KimoGlyph::info,
                     QStringLiteral("Món đã chuyển không còn được tính tiền ở đơn này và không hiện "
                                    "trên phiếu tạm tính, hoá đơn."),
                     KimoColors::textSecondary, content));
  column->addStretch(1);
  confirmScroll_ = scrollFor(content, page);
  outer->addWidget(confirmScroll_, 1);
  return page;
}

void TransferOrderDetailDialog::refreshConfirm() {
  // Runs for each state, even while step 1 or 2 is in front, so the page is already up to date
  // when the stack turns to it.
  const TransferOrderDetailState& s = cubit_->state();
  reasonsLoading_->setVisible(s.loadingReasons);
  confirmScroll_->setVisible(!s.loadingReasons);
  // This may be switched on while the reasons are still loading. It is not seen then, because it
  // sits inside confirmScroll_, which is hidden until loading ends.
  noReasons_->setVisible(s.reasons.isEmpty());
  reasonFlow_->setVisible(!s.reasons.isEmpty());
  // Each chip is given its selected mark at creation, so a new reasonCode needs new chips just as
  // a new list of reasons does.
  if (!shown_ || shown_->reasons != s.reasons || shown_->reasonCode != s.reasonCode) {
    reasonFlow_->clear();
    for (const TransferReasonEntity& reason : s.reasons) {
      const QString code = reason.code;
      reasonFlow_->addItem(new TransferChoiceChip(reason.name, s.reasonCode == code,
                                                  [this, code] { cubit_->chooseReason(code); }));
    }
  }
  reasonField_->setVisible(cubit_->needFreeText());

  // The rows depend on the picked quantities alone. Typing a reason or choosing a table leaves
  // them in place.
  if (!shown_ || shown_->pickedQty != s.pickedQty) {
    clearLayout(pickedList_);
    for (const TransferPick& pick : cubit_->picked()) {
      auto* line = new QWidget(pickedList_->parentWidget());
      auto* row = new QHBoxLayout(line);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(8);
      auto* name =
          new KimoText(pick.line.product.name + QStringLiteral(" × ") + formatTransferQty(pick.quantity),
                       KimoTextStyle::nonSelectable, line);
      name->setMaxLines(1);
      row->addWidget(name, 1);
      row->addWidget(new TransferStatusChip(pick.line.status, line));
      // The amount is the unit price times the picked quantity: a price of 45000 with quantity 2
      // is formatted from 90000.
      auto* amount =
          new KimoText(money(pick.line.product.price * pick.quantity), KimoTextStyle::nonSelectable, line);
      amount->setFontWeight(500);
      row->addWidget(amount);
      pickedList_->addWidget(line);
      // Needed for the same reason as the area chips: the parent may already be on screen when the
      // line is made.
      line->show();
    }
  }
  summaryTable_->setText(s.selectedTable ? s.selectedTable->name : QStringLiteral("—"));
  // Counts picked lines, not pieces. One line with quantity 3 and another with quantity 1 give 2.
  summaryCount_->setText(QString::number(cubit_->picked().size()));
  summaryValue_->setText(money(cubit_->pickedValue()));
  kitchenNotice_->setVisible(cubit_->willPrintKitchenTicket());
}

// Every state.

void TransferOrderDetailDialog::refresh() {
  const TransferOrderDetailState& s = cubit_->state();
  QStringList tables;
  for (const TableEntity& table : order_.tables) tables.append(table.name);
  // The tables and the code are passed in one arg() call, which fills %2 and %3 in a single pass,
  // so a table name that contains a percent mark and a digit is not taken for a placeholder. Step
  // 2 with tables A1 and A2 and code DH5 reads "Bước 2/3 · Từ bàn A1, A2 · Đơn DH5".
  subtitle_->setText(
      QStringLiteral("Bước %1/3 · Từ bàn %2 · Đơn %3")
          .arg(s.step)
          .arg(tables.isEmpty() ? QStringLiteral("—") : tables.join(QStringLiteral(", ")), order_.code));
  close_->setEnabled(!s.submitting);

  const QList<TransferPick> picked = cubit_->picked();
  footerSummary_->setText(
      picked.isEmpty()
          ? QString()
          : QStringLiteral("Đã chọn %1 món · %2").arg(picked.size()).arg(money(cubit_->pickedValue())));
  back_->setVisible(s.step > 1);
  // An empty function takes the handler away for the length of the submit, so staff cannot step
  // back from a transfer that is already under way.
  back_->setOnPressed(s.submitting ? std::function<void()>() : [this] { cubit_->back(); });
  // The same button continues in steps 1 and 2 and submits in step 3. Its handler is set again for
  // each state because the cubit's checks decide whether there is one at all: an unmet condition
  // passes an empty function.
  if (s.step == 3) {
    primary_->setLabel(QStringLiteral("Xác nhận chuyển"));
    primary_->setOnPressed(cubit_->canSubmit() ? std::function<void()>([this] {
      startDetached(cubit_->submit(), QStringLiteral("TransferOrderDetailDialog.submit"));
    })
                                               : std::function<void()>());
  } else {
    primary_->setLabel(QStringLiteral("Tiếp tục"));
    const bool can = s.step == 1 ? cubit_->canGoStep2() : cubit_->canGoStep3();
    primary_->setOnPressed(can ? std::function<void()>([this] {
      startDetached(cubit_->next(), QStringLiteral("TransferOrderDetailDialog.next"));
    })
                               : std::function<void()>());
  }
  primary_->setLoading(s.submitting);

  // Steps count from 1 and stack pages from 0, so steps 1 to 3 select pages 0 to 2.
  body_->setCurrentIndex(s.step - 1);
  // The cubit holds the quantities and the rows only mirror them, looked up by line id.
  for (TransferLineRow* row : rows_) row->setPickedQuantity(cubit_->pickedQuantity(row->line().id));
  refreshPickTable();
  refreshConfirm();
  // Must come last. The two calls above compare the new state with shown_, and storing it earlier
  // would make them equal, so chips, cells and picked lines would not be redrawn.
  shown_ = s;
}
