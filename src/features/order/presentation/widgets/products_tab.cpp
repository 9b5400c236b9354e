/*
 * Shows an order's lines in a table and its money totals in a footer below. setOrder drives the
 * whole tab: the model takes the order first, refreshTable then fits columns, spans and row
 * heights to the new rows, and footerRows turns the order into label and value pairs that
 * refreshFooter lays out as widgets. A click on the group header toggles the moved lines and
 * repeats only the table half, since the footer depends on the order alone. The footer's right
 * margin follows the table's scroll bar, so range changes and resizes both end in alignFooter.
 */
#include "features/order/presentation/widgets/products_tab.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/utils/formatters.h"
#include "features/order/domain/entities/order_promotion_label.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/products_row_delegate.h"
#include "features/order/presentation/widgets/products_table_model.h"

using namespace DetailPanel;
using Model = ProductsTableModel;
using Look = ProductsTab::FooterRow::Look;

namespace {

ProductsTab::FooterRow footerRow(const QString& label, const QString& value, Look look = Look::plain,
                                 const QStringList& notes = {}) {
  return {label, value, look, notes};
}

QString money(double amount) { return formatCurrency(amount) + QStringLiteral(" đ"); }
// The leading minus is more than looks: refreshFooter tests for it to choose the coupon row's
// colour.
QString deduction(double amount) { return QStringLiteral("-") + money(amount); }

// field is a pointer to member, so one loop serves the received, returned, tipped and reduced
// amounts. An empty list sums to 0.
template <typename Field>
double sumOf(const QList<PaymentEntity>& payments, Field field) {
  double sum = 0;
  for (const PaymentEntity& payment : payments) sum += payment.*field;
  return sum;
}

// The table of lines: no grid, no selection, rows as tall as their content.
class ProductsTable : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    const QModelIndex index = indexAt(event->position().toPoint());
    // indexAt works in viewport coordinates, which is what the event carries, and gives an invalid
    // index below the last row; the cursor then goes back to the arrow.
    const bool toggle =
        index.isValid() &&
        static_cast<Model::RowKind>(index.data(Model::RowKindRole).toInt()) == Model::RowKind::groupHeader;
    viewport()->setCursor(toggle ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
  }
};

}  // namespace

ProductsTab::ProductsTab(QWidget* parent) : QWidget(parent), model_(new ProductsTableModel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 12);
  layout->setSpacing(0);

  table_ = new ProductsTable(this);
  table_->setObjectName(QStringLiteral("productsTable"));
  // The model has to be set before the header is configured below: setSectionResizeMode on a
  // single column needs that section to exist.
  table_->setModel(model_);
  table_->setItemDelegate(new ProductsRowDelegate(table_));
  table_->setShowGrid(false);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setFrameShape(QFrame::NoFrame);
  // Without tracking, moves arrive only while a button is held, and the hand cursor would not
  // appear on hover.
  table_->setMouseTracking(true);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  table_->setWordWrap(true);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->setStyleSheet(QStringLiteral("QTableView { background: white; border: none; }"));

  QHeaderView* header = table_->horizontalHeader();
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setFixedHeight(38);
  header->setStyleSheet(
      QStringLiteral(
          "QHeaderView { background: %1; border: none; border-bottom: 1px solid %2; }"
          "QHeaderView::section { background: %1; color: %3; border: none; border-bottom: 1px solid %2;"
          " padding: 0 12px; font-size: 12px; font-weight: 600; }")
          .arg(Palette::paleGrey.name(), Palette::lightGrey.name(), Palette::grey.name()));
  header->setSectionResizeMode(Model::productColumn, QHeaderView::Stretch);
  for (Model::Column column :
       {Model::unitColumn, Model::quantityColumn, Model::returnedColumn, Model::amountColumn}) {
    header->setSectionResizeMode(column, QHeaderView::Fixed);
    header->resizeSection(column, Model::columnWidth(column));
  }
  header->setMinimumSectionSize(40);
  // Names wrap to the product column's width, so a new width can change how many lines they need,
  // and the heights must be measured again. The other columns are ignored because sizeHint gives
  // them no height.
  connect(header, &QHeaderView::sectionResized, this, [this](int section) {
    if (section == Model::productColumn) table_->resizeRowsToContents();
  });
  connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid() && model_->rowKind(index.row()) == Model::RowKind::groupHeader) {
      model_->toggleExpanded();
      refreshTable();
    }
  });
  // The scroll bar takes its width from the table but not from the footer, so the margin is redone
  // when the range changes.
  connect(table_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { alignFooter(); });
  layout->addWidget(table_, 1);

  footerView_ = new QWidget(this);
  footerView_->setObjectName(QStringLiteral("productsFooter"));
  footerGrid_ = new QGridLayout(footerView_);
  footerGrid_->setContentsMargins(ProductsRowDelegate::kInset, 0, ProductsRowDelegate::kInset, 0);
  footerGrid_->setHorizontalSpacing(12);
  footerGrid_->setVerticalSpacing(0);
  footerGrid_->setColumnStretch(0, 1);
  layout->addWidget(new PanelDivider(0, Palette::lightGrey, this));
  layout->addWidget(footerView_);
}

void ProductsTab::setOrder(const OrderDetailEntity& order) {
  model_->setOrder(order);
  refreshTable();
  footer_ = footerRows(order);
  refreshFooter();
}

void ProductsTab::refreshTable() {
  table_->setColumnHidden(Model::returnedColumn, !model_->isBilled());
  // Spans belong to row numbers, and the header's row moves with the number of lines and gifts.
  // Without clearing, an earlier span could cover a product line. Two lines, one of them with a
  // gift, put the header in row 3.
  table_->clearSpans();
  for (int row = 0; row < model_->rowCount(); ++row) {
    if (model_->rowKind(row) == Model::RowKind::groupHeader) table_->setSpan(row, 0, 1, Model::columnCount_);
  }
  // Comes last, because showing or hiding the returned column changes the width left for the
  // names.
  table_->resizeRowsToContents();
}

double ProductsTab::remainingAmount(const OrderDetailEntity& order) {
  // A total of 500,000 plus a COD fee of 20,000 less a deposit of 100,000 leaves 420,000. Nothing
  // clamps the result, so it drops below 0 once more was received than is due.
  return order.totalPrice + order.codCommissionFee - sumOf(order.deposits, &PaymentEntity::receivedAmount) -
         sumOf(order.payments, &PaymentEntity::receivedAmount);
}

QList<ProductsTab::FooterRow> ProductsTab::footerRows(const OrderDetailEntity& order) {
  QList<FooterRow> rows;
  const bool delivery = order.type == 1;
  rows.append(footerRow(QStringLiteral("Tổng tạm tính"), money(order.priceOriginal)));
  if (order.totalVatExportFee > 0)
    rows.append(footerRow(QStringLiteral("Tổng phí dịch vụ"), money(order.totalVatExportFee)));
  if (delivery && order.priceShip > 0)
    rows.append(footerRow(QStringLiteral("Phí giao hàng"), money(order.priceShip)));
  if (delivery && order.codCommissionFee > 0) {
    rows.append(footerRow(QStringLiteral("Phí COD"), money(order.codCommissionFee)));
  }
  QStringList promotions;
  for (const AppliedPromotionEntity& promotion : appliedPromotionLines(order))
    promotions.append(promotion.name);
  // Without a coupon discount the value is a plain zero with no minus, so it stays in the ink
  // colour. The promotion names go under the label as notes.
  rows.append(footerRow(QStringLiteral("Mã ưu đãi"),
                        order.discountCoupon > 0 ? deduction(order.discountCoupon) : money(0), Look::coupon,
                        promotions));
  rows.append(
      footerRow(QStringLiteral("Ưu đãi thành viên"), deduction(order.discountMembership), Look::membership));
  rows.append(
      footerRow(QStringLiteral("Tổng tiền"), money(order.totalPrice + order.codCommissionFee), Look::total));
  // An order with a receipt lists what was paid, returned and tipped; one without lists the debt
  // and what is still to collect. The reduced row shows up only if at least one payment has such
  // an amount.
  if (order.receipt) {
    const QString paid =
        order.payments.isEmpty()
            ? QStringLiteral("Đã thanh toán")
            : QStringLiteral("Đã thanh toán (") + order.payments.first().paymentMethodName + QLatin1Char(')');
    rows.append(footerRow(paid, money(sumOf(order.payments, &PaymentEntity::receivedAmount)), Look::paid));
    const bool reduced = std::any_of(order.payments.begin(), order.payments.end(),
                                     [](const PaymentEntity& p) { return p.reducedForCustomerAmount > 0; });
    if (reduced) {
      rows.append(footerRow(QStringLiteral("Bớt tiền lẻ cho khách"),
                            money(sumOf(order.payments, &PaymentEntity::reducedForCustomerAmount)),
                            Look::reduced));
    }
    rows.append(footerRow(QStringLiteral("Tiền trả lại cho khách"),
                          money(sumOf(order.payments, &PaymentEntity::returnedAmount)), Look::returned));
    rows.append(footerRow(QStringLiteral("Khách tip/không lấy tiền thừa"),
                          money(sumOf(order.payments, &PaymentEntity::tippedAmount)), Look::tip));
  } else {
    rows.append(footerRow(QStringLiteral("Khách nợ"), money(order.totalPrice), Look::debt));
    rows.append(footerRow(QStringLiteral("Cần thu"), money(remainingAmount(order)), Look::due));
  }
  return rows;
}

void ProductsTab::refreshFooter() {
  clearLayout(footerGrid_);
  int gridRow = 0;
  // Dividers take grid rows of their own, so they and the entries share the one counter.
  auto line = [&](const QColor& color) {
    footerGrid_->addWidget(new PanelDivider(0, color), gridRow++, 0, 1, 2);
  };
  for (const FooterRow& row : footer_) {
    const bool strong = row.look == Look::total || row.look == Look::returned || row.look == Look::debt ||
                        row.look == Look::due;
    const bool plainInset = row.look == Look::plain || row.look == Look::membership;
    if (row.look == Look::total || row.look == Look::due) line(Palette::lightGrey);
    if (row.look == Look::returned) line(Palette::ink);

    QColor labelColor = Palette::ink;
    QColor valueColor = Palette::ink;
    switch (row.look) {
      case Look::membership:
      case Look::debt: labelColor = valueColor = Palette::red; break;
      case Look::coupon:
        valueColor = row.value.startsWith(QLatin1Char('-')) ? Palette::orange : Palette::ink;
        break;
      case Look::paid:
      case Look::reduced:
      case Look::returned: valueColor = Palette::red; break;
      default: break;
    }
    const int size = strong ? 15 : 14;
    const int weight = strong ? 600 : 400;
    // Read as (plainInset || coupon) ? 4 : 8. A coupon row thus gets 4 above and 8 below, a total
    // 8 and 8, a plain row 4 and 4.
    const int top = plainInset || row.look == Look::coupon ? 4 : 8;
    const int bottom = plainInset ? 4 : 8;

    // Made without a parent; addWidget hands it to footerView_, the widget the grid is installed
    // on.
    auto* labelBlock = new QWidget;
    auto* labelLayout = new QVBoxLayout(labelBlock);
    labelLayout->setContentsMargins(0, top, 0, bottom);
    labelLayout->setSpacing(2);
    KimoText* label = text(row.label, size, weight, labelColor);
    label->setObjectName(QStringLiteral("footerLabel"));
    labelLayout->addWidget(label);
    for (const QString& note : row.notes) {
      KimoText* noteView = text(note, 12, 400, Palette::orange);
      QFont font = noteView->font();
      font.setItalic(true);
      noteView->setFont(font);
      labelLayout->addWidget(noteView);
    }
    KimoText* value = text(row.value, size, strong ? 700 : 500, valueColor);
    value->setObjectName(QStringLiteral("footerValue"));
    value->setTextAlign(Qt::AlignRight | Qt::AlignTop);
    // The same top margin as the label, together with the top alignment, keeps the value level
    // with the label when notes make the row taller.
    value->setContentsMargins(0, top, 0, bottom);
    footerGrid_->addWidget(labelBlock, gridRow, 0);
    footerGrid_->addWidget(value, gridRow, 1, Qt::AlignRight | Qt::AlignTop);
    ++gridRow;
    if (row.look == Look::paid || row.look == Look::reduced || row.look == Look::tip ||
        row.look == Look::debt) {
      line(Palette::lightGrey);
    }
  }
  alignFooter();
}

void ProductsTab::alignFooter() {
  // The values end where the amount column's texts end.
  const QScrollBar* bar = table_->verticalScrollBar();
  // isVisible is false as long as the tab itself is not shown, so a range above 0 counts as well.
  // A bar 14 px wide makes the right margin 12 + 14 = 26; with nothing to scroll it stays 12.
  const int scrollWidth = bar->isVisible() || bar->maximum() > 0 ? bar->sizeHint().width() : 0;
  footerGrid_->setContentsMargins(ProductsRowDelegate::kInset, 0, ProductsRowDelegate::kInset + scrollWidth,
                                  0);
}

void ProductsTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  alignFooter();
}
