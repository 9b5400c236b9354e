/*
 * Builds the block for an applied voucher and words what it gives. The constructor reads the data
 * once: hasDiscount picks the box colours and whether a warning line precedes the name, and
 * canEdit decides if there is a button. The blue line comes from the static discountText, which
 * needs no widget and can be called on its own.
 */
#include "features/order/presentation/widgets/voucher_item.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/utils/formatters.h"
#include "core/utils/json_readers.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"

using namespace DetailPanel;

namespace {

// A small round blue button with a pen.
class RoundEditButton : public QAbstractButton {
 public:
  explicit RoundEditButton(QWidget* parent = nullptr) : QAbstractButton(parent) {
    setFixedSize(28, 28);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? Palette::blue.darker(115) : Palette::blue);
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    // A 14 px glyph in a 28 px button is centred by an offset of (28 - 14) / 2 = 7.
    DetailGlyphs::paint(p, QRectF(7, 7, 14, 14), DetailGlyph::edit, Qt::white);
  }
};

}  // namespace

VoucherItem::VoucherItem(const Data& data, std::function<void()> onEdit, QWidget* parent)
    : QWidget(parent), hasDiscount_(data.hasDiscount) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = data.hasDiscount ? new FramedBox(Palette::paleBlueGrey, Palette::lightGrey, 8)
                               : new FramedBox(Palette::paleRed, Palette::redFrame, 8);
  box->setObjectName(QStringLiteral("voucherBox"));
  outer->addWidget(box);

  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  if (!data.hasDiscount) {
    condition_ = text(pick("Không đáp ứng điều kiện", "Does not meet conditions"), 12, 600, Palette::red);
    texts->addWidget(condition_);
  }
  name_ = text(data.name, 14, 600);
  name_->setMaxLines(2);
  texts->addWidget(name_);
  description_ = text(discountText(data), 12, 500, Palette::blue);
  texts->addWidget(description_);
  // The stretch of 1 gives the texts all spare width and pushes the button to the right edge.
  row->addLayout(texts, 1);
  if (data.canEdit) {
    auto* edit = new RoundEditButton;
    edit->setObjectName(QStringLiteral("voucherEdit"));
    edit->setToolTip(pick("Ưu đãi khả dụng", "Available Vouchers"));
    // The callback is not stored in a member; the lambda's copy lives as long as the connection.
    // An empty one makes the click do nothing.
    connect(edit, &QAbstractButton::clicked, this, [onEdit] {
      if (onEdit) onEdit();
    });
    edit_ = edit;
    row->addWidget(edit, 0, Qt::AlignVCenter);
  }
  // The button and the row were created without a parent; joining the box's layout is what gives
  // them an owner.
  box->boxLayout()->addLayout(row);
}

// Only the three discount types listed get a generated sentence; for others the campaign's own
// description is used, or an empty text if it has none.
QString VoucherItem::discountText(const Data& data) {
  switch (data.baseAmountType) {
    case BaseAmountType::discountByProductTotalAmount:
    case BaseAmountType::discountByOrderTotalAmount:
    case BaseAmountType::discountByShippingFee: break;
    default: return data.description.value_or(QString());
  }
  const QString discount = pick("Giảm ", "Discount ");
  // A missing fixed amount is formatted as 0.
  if (data.calculateType == 1) return discount + CurrencyFormatter::format(data.fixedAmount.value_or(0));
  // A cap that is absent, zero or negative reads as unlimited. So 10 percent with a cap of 50000
  // says "tối đa" and the amount, and with a cap of 0 "không giới hạn".
  const QString cap =
      data.maxAmountOfPercentage && *data.maxAmountOfPercentage > 0
          ? pick("tối đa ", "maximum ") + CurrencyFormatter::format(*data.maxAmountOfPercentage)
          : pick("không giới hạn", "unlimited");
  return discount + realToString(data.percentage) + QStringLiteral("% ") + cap;
}
