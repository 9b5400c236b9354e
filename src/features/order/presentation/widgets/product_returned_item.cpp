/*
 * Lays out one returned order line as picture, name and quantity, with a divider painted along the
 * bottom. Everything is filled in once from the line in the constructor, and the picture box then
 * loads its image by itself.
 */
#include "features/order/presentation/widgets/product_returned_item.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/utils/whole_numbers.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/picture_box.h"

using namespace DetailPanel;

ProductReturnedItem::ProductReturnedItem(const OrderItemEntity& line, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  // The extra pixel at the bottom is for the divider that paintEvent draws.
  layout->setContentsMargins(12, 12, 12, 13);
  layout->setSpacing(12);

  picture_ = new PictureBox(80, 80, PictureBox::Shape::rounded);
  picture_->setPlaceholder(DetailGlyph::imageNotSupported, Palette::grey, Palette::placeholder, 28);
  picture_->setFrame(Palette::lightGrey, 4);
  // A product without an avatar passes an empty address, which leaves the placeholder showing.
  picture_->setSource(line.product.avatar ? line.product.avatar->preview : QString());
  layout->addWidget(picture_, 0, Qt::AlignVCenter);

  name_ = text(line.product.name.toUpper(), 14, 400);
  name_->setMaxLines(2);
  layout->addWidget(name_, 1, Qt::AlignVCenter);

  quantity_ = text(quantityText(line.returnedQuantity), 15, 600);
  // A fixed width keeps the quantities in one column across rows.
  quantity_->setFixedWidth(60);
  quantity_->setTextAlign(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(quantity_, 0, Qt::AlignVCenter);
}

QString ProductReturnedItem::quantityText(double returnedQuantity) {
  return QString::number(clampedWholePart<qint64>(returnedQuantity));
}

void ProductReturnedItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(QRect(12, height() - 1, width() - 24, 1), Palette::lightGrey);
}
