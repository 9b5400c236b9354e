/*
 * Builds the report menu as a two-column grid of clickable cards under a top bar. One static list
 * supplies each card's title, icon, colour and route path, and the page turns every entry into a
 * ReportCard in list order. A card paints its own background, holds a glyph drawn from SVG shapes,
 * and runs a callback on a left click. That callback sends the router to the card's path, so the
 * cards themselves know nothing about routing.
 */
#include "features/report/presentation/pages/report_list_page.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/top_bar.h"
#include "core/routes/app_router.h"
#include "core/theme/app_theme.h"

namespace {

// Gives the bare SVG elements of an icon, without an enclosing svg element or any colour;
// paintGlyph() passes colour and stroke width separately. The strings are static literals, so the
// pointer stays valid and must not be freed.
const char* shapes(ReportListPage::CardIcon icon) {
  using Icon = ReportListPage::CardIcon;
  switch (icon) {
    case Icon::cart:
      return R"(<circle cx="9" cy="20" r="1.4"/><circle cx="18" cy="20" r="1.4"/>)"
             R"(<path d="M2.5 3.5h2.8l2.4 11.2h10.8l2-7.7H6.3"/>)";
    case Icon::wallet:
      return R"(<path d="M19 7.5V5.5a2 2 0 0 0-2-2H5a2 2 0 0 0-2 2v13a2 2 0 0 0 2 2h14a2 2 0 0 0 2-2v-3"/>)"
             R"(<path d="M3 7.5h16a2 2 0 0 1 2 2v2"/><path d="M21 11.5h-4a2 2 0 0 0 0 4h4z"/>)";
    case Icon::megaphone:
      return R"(<path d="M3.5 10v4h3l9 5V5l-9 5z"/><path d="M6.5 14l1.5 6h3l-1.5-5"/>)"
             R"(<path d="M19 9.5a3.5 3.5 0 0 1 0 5"/>)";
    case Icon::undo: return R"(<path d="M9 14.5L4 9.5l5-5"/><path d="M4 9.5h10.5a5.5 5.5 0 0 1 0 11H10"/>)";
    case Icon::card:
      return R"(<rect x="2.5" y="5" width="19" height="14" rx="2"/><path d="M2.5 9.5h19M6 15h4"/>)";
    case Icon::truck:
      return R"(<path d="M2.5 5.5h11v10h-11z"/><path d="M13.5 9h4l3 3.5v3h-7"/>)"
             R"(<circle cx="6.5" cy="17.5" r="1.8"/><circle cx="17" cy="17.5" r="1.8"/>)";
  }
  // Every enumerator returns above, so this is reached only by a value outside the enum. Leaving
  // out a default label lets compilers warn when a new icon has no case.
  return "";
}

// Larger glyphs get a thinner stroke: a size of 48 gives 1.6, while 24 gives 2.0. The limit is
// inclusive, so 32 already gives 1.6.
double strokeFor(qreal size) { return size >= 32 ? 1.6 : 2.0; }

class CardGlyph : public GlyphViewBase {
 public:
  CardGlyph(ReportListPage::CardIcon icon, const QColor& colour, QWidget* parent)
      : GlyphViewBase(48, colour, parent), icon_(icon) {}

 protected:
  void paintGlyph(QPainter& painter, const QRectF& rect) const override {
    // strokeFor is passed as a function, not called here, so the width is chosen by paintShapes.
    // The shapes are plain ASCII, which fromLatin1 converts without loss.
    KimoIcons::paintShapes(painter, rect, QString::fromLatin1(shapes(icon_)), color(), strokeFor);
  }

 private:
  ReportListPage::CardIcon icon_;
};

// A raised card with 8 px corners on a diagonal wash of its colour.
class ReportCard : public QWidget {
 public:
  ReportCard(const ReportListPage::Card& card, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), colour_(card.colour), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("reportCard"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(150);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    // The card takes ownership of the effect. A widget holds one graphics effect at a time, so
    // setting another would delete this shadow.
    setGraphicsEffect(shadow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    // This stretch and the one after the title share the spare height, keeping glyph and title
    // vertically centred when the card is taller than its content.
    column->addStretch();
    column->addWidget(new CardGlyph(card.icon, card.colour, this), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* title = new KimoText(card.title, KimoTextStyle::nonSelectable, this);
    title->setObjectName(QStringLiteral("reportCardTitle"));
    title->setTextStyle(TextStyle{16, 700, card.colour});
    title->setTextAlign(Qt::AlignHCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    column->addStretch();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    // The opaque white goes first because the wash on top is at most 10% opaque; without it the
    // page background would show through the card.
    p.fillPath(shape, Qt::white);
    QLinearGradient wash(rect().topLeft(), rect().bottomRight());
    // Two copies are needed because each end gets its own alpha: 0.10 at the top left fading to
    // 0.05 at the bottom right, with colour_ left untouched.
    QColor from = colour_, to = colour_;
    from.setAlphaF(0.10);
    to.setAlphaF(0.05);
    wash.setColorAt(0, from);
    wash.setColorAt(1, to);
    p.fillPath(shape, wash);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt sends the release to the widget that was pressed, even if the pointer has since left it.
    // The rect test therefore lets a user cancel by dragging off the card. An empty onTap_ is
    // skipped, since calling it would throw.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  QColor colour_;
  std::function<void()> onTap_;
};

}  // namespace

const QList<ReportListPage::Card>& ReportListPage::cards() {
  // Built once on the first call and shared afterwards, so references to its entries stay valid
  // until program exit. The order here sets both the grid position and the index in cardViews().
  static const QList<Card> all{
      {QStringLiteral("Báo cáo doanh thu theo ngày"), CardIcon::cart, QColor(0x21, 0x96, 0xF3),
       QStringLiteral("/reports/sale")},
      {QStringLiteral("Báo cáo công nợ khách hàng"), CardIcon::wallet, QColor(0xFF, 0x98, 0x00),
       QStringLiteral("/reports/debt")},
      {QStringLiteral("Báo cáo chương trình ưu đãi"), CardIcon::megaphone, QColor(0x9C, 0x27, 0xB0),
       QStringLiteral("/reports/marketing")},
      {QStringLiteral("Báo cáo trả hàng sau thanh toán"), CardIcon::undo, QColor(0xF4, 0x43, 0x36),
       QStringLiteral("/reports/return-products")},
      {QStringLiteral("Báo cáo giao dịch SePay"), CardIcon::card, QColor(0x4C, 0xAF, 0x50),
       QStringLiteral("/reports/sepay")},
      {QStringLiteral("Báo cáo giao dịch đối tác vận chuyển"), CardIcon::truck, QColor(0x00, 0x96, 0x88),
       QStringLiteral("/reports/shipping")},
  };
  return all;
}

ReportListPage::ReportListPage(AppRouter* router, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ReportListPage"));
  AppTheme::fillPageBackground(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new TopBar(kTitle, this));

  auto* grid = new QGridLayout;
  grid->setContentsMargins(16, 16, 16, 16);
  grid->setSpacing(16);
  // The guarded pointer becomes null when the router is destroyed, so a later click does nothing
  // instead of using a dangling pointer. A null router passed in behaves the same way.
  QPointer<AppRouter> guarded(router);
  for (int i = 0; i < cards().size(); ++i) {
    const Card& card = cards().at(i);
    auto* view = new ReportCard(
        card,
        [guarded, path = card.path] {
          if (guarded) guarded->go(path);
        },
        this);
    // Fills row by row with two cards each: index 3 lands in row 1, column 1, and index 5 in row
    // 2, column 1.
    grid->addWidget(view, i / 2, i % 2);
    cardViews_.append(view);
  }
  column->addLayout(grid);
  column->addStretch();
}
