#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "features/order/domain/entities/order_detail_entity.h"

class ProductsTableModel;
class QGridLayout;
class QTableView;

// The right part of the order detail screen: the order's lines in a table of
// columns (with gift rows and the collapsible group of lines moved to another
// table), and a footer with the money totals and what was paid or is still due.
// Texts are Vietnamese whatever the language.
class ProductsTab : public QWidget {
  Q_OBJECT

 public:
  // One row of the footer.
  struct FooterRow {
    enum class Look { plain, coupon, membership, total, paid, reduced, returned, tip, debt, due };
    QString label;
    QString value;
    Look look = Look::plain;
    QStringList notes;  // under the label (the applied promotions)
    bool operator==(const FooterRow&) const = default;
  };

  explicit ProductsTab(QWidget* parent = nullptr);

  // The order replaced in place keeps the moved-lines group as it was.
  void setOrder(const OrderDetailEntity& order);

  static QList<FooterRow> footerRows(const OrderDetailEntity& order);
  // The remaining amount: total + COD fee − deposits − payments received.
  static double remainingAmount(const OrderDetailEntity& order);

  QTableView* table() const { return table_; }
  ProductsTableModel* model() const { return model_; }
  QList<FooterRow> shownFooterRows() const { return footer_; }
  QWidget* footerView() const { return footerView_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refreshTable();
  void refreshFooter();
  void alignFooter();

  ProductsTableModel* model_;
  QTableView* table_;
  QWidget* footerView_;
  QGridLayout* footerGrid_;
  QList<FooterRow> footer_;
};
