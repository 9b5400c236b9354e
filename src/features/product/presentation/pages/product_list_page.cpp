/*
 * Shows the product list as one of four stacked views chosen from the cubit's state: spinner,
 * error, empty notice or cards. The constructor builds all the views, subscribes to the cubit and
 * starts the first load; from then on each state change runs render, which picks the view and lets
 * fillList rebuild the cards if the products differ. Try Again and the pull gestures caught in
 * eventFilter call refresh, whose outcome comes back through the same state changes.
 */
#include "features/product/presentation/pages/product_list_page.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/top_bar.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "features/product/presentation/cubit/product_cubit.h"
#include "features/product/presentation/widgets/product_card.h"

namespace {

constexpr int kPullDistance = 72;  // drag distance that asks for a refresh
// A common mouse wheel reports 120 for a notch, so this takes three notches.
constexpr int kWheelPull = 360;    // wheel travel (eighths of a degree) at the top

// A centred column: a text, a 16 px gap, a button.
QWidget* messageView(KimoText* text, KimoButton* button) {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->addStretch();
  text->setTextAlign(Qt::AlignCenter);
  column->addWidget(text, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  column->addWidget(button, 0, Qt::AlignHCenter);
  column->addStretch();
  return view;
}

}  // namespace

ProductListPage::ProductListPage(ProductCubit* cubit, QWidget* parent) : QWidget(parent), cubit_(cubit) {
  const AppThemeData& theme = AppTheme::light();
  setObjectName(QStringLiteral("ProductListPage"));
  AppTheme::fillPageBackground(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new TopBar(kTitle, this);
  auto* add = new KimoIconButton(KimoGlyph::add, 24, theme.appBarForeground, bar);
  add->setObjectName(QStringLiteral("addProductIcon"));
  add->setOnPressed([] {});  // adding products is not offered at the counter
  bar->row()->addWidget(add);
  column->addWidget(bar);

  // Pages must be added in the order of the View enum (loading, failure, empty, list), because
  // showView uses the enum value as the page index.
  stack_ = new QStackedWidget(this);
  column->addWidget(stack_, 1);

  auto* loading = new QWidget;
  auto* loadingColumn = new QVBoxLayout(loading);
  loadingColumn->addWidget(new KimoSpinner(36, KimoColors::primary, 4.0), 0, Qt::AlignCenter);
  stack_->addWidget(loading);

  errorText_ = new KimoText(QString(), KimoTextStyle::bodyMedium);
  errorText_->setObjectName(QStringLiteral("productError"));
  tryAgain_ = new KimoButton(kTryAgain, KimoButtonVariant::primary, KimoButtonSize::medium);
  tryAgain_->setOnPressed([this] { refresh(); });
  stack_->addWidget(messageView(errorText_, tryAgain_));

  emptyText_ = new KimoText(kEmpty, KimoTextStyle::nonSelectable);
  emptyText_->setObjectName(QStringLiteral("productEmpty"));
  addProduct_ = new KimoButton(kAddProduct, KimoButtonVariant::primary, KimoButtonSize::medium);
  addProduct_->setOnPressed([] {});  // adding products is not offered at the counter
  stack_->addWidget(messageView(emptyText_, addProduct_));

  auto* listView = new QWidget;
  auto* listColumn = new QVBoxLayout(listView);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(0);
  refreshIndicator_ = new KimoSpinner(24, KimoColors::primary, 2.5, listView);
  refreshIndicator_->hide();
  listColumn->addWidget(refreshIndicator_, 0, Qt::AlignHCenter);
  list_ = new QScrollArea(listView);
  list_->setObjectName(QStringLiteral("productList"));
  list_->setWidgetResizable(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listBody_ = new QWidget;
  listBody_->setAutoFillBackground(false);
  cards_ = new QVBoxLayout(listBody_);
  cards_->setContentsMargins(16, 16, 16, 0);
  cards_->setSpacing(0);
  list_->setWidget(listBody_);
  list_->viewport()->setAutoFillBackground(false);
  // The viewport, not the scroll area, receives the mouse and wheel events, including those that
  // the cards inside leave unhandled.
  list_->viewport()->installEventFilter(this);
  listColumn->addWidget(list_, 1);
  stack_->addWidget(listView);

  if (cubit_) {
    // Connect before loading: a QCoro task runs at once up to its first suspension, so the loading
    // state can be emitted inside the getProducts call below.
    connect(cubit_, &CubitBase::stateChanged, this, &ProductListPage::render);
    render();
    startDetached(cubit_->getProducts(), QStringLiteral("products"));
  } else {
    // Without a cubit, render falls back to a default ProductState, whose empty list selects the
    // empty view.
    render();
  }
}

void ProductListPage::refresh() {
  // cubit_ is a QPointer and turns null when the cubit is destroyed, so a late pull or button
  // press does nothing.
  if (cubit_) startDetached(cubit_->getProducts(), QStringLiteral("products"));
}

void ProductListPage::render() {
  const ProductState state = cubit_ ? cubit_->state() : ProductState();
  // Only a load with nothing to show gets the spinner. A reload that still holds products falls
  // through to the list branch, and the cards stay on screen.
  if (state.status == BaseStatus::loading && state.products.isEmpty()) {
    showView(View::loading);
  } else if (state.status == BaseStatus::failure) {
    errorText_->setText(kErrorPrefix + state.message);
    showView(View::failure);
  } else if (state.products.isEmpty()) {
    showView(View::empty);
  } else {
    fillList();
    showView(View::list);
  }
}

void ProductListPage::showView(View view) {
  view_ = view;
  stack_->setCurrentIndex(static_cast<int>(view));
}

void ProductListPage::fillList() {
  // The same list stays while a reload runs; cards are rebuilt only when it changes.
  const QList<BaseProductEntity>& products = cubit_->state().products;
  // shown_ starts without a value, so the first call always builds the cards. Skipping an equal
  // list also spares the rebuild when only the status changed.
  if (shown_ && *shown_ == products) return;
  while (QLayoutItem* item = cards_->takeAt(0)) {
    // Deleting a layout item does not delete its widget, so the card is released separately.
    // Spacing items have no widget, and deleteLater lets events in progress finish first.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  for (const BaseProductEntity& product : products) {
    auto* card = new ProductCard(
        product, [] {}, listBody_);
    cards_->addWidget(card);
    cards_->addSpacing(16);
  }
  // The stretch takes up spare height, so a few cards stay at the top instead of spreading out. It
  // is removed with the other items on the next rebuild.
  cards_->addStretch();
  shown_ = products;
}

bool ProductListPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_->viewport()) return QWidget::eventFilter(watched, event);
  const bool atTop = list_->verticalScrollBar()->value() == list_->verticalScrollBar()->minimum();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* press = static_cast<QMouseEvent*>(event);
      // A drag counts only if it begins at the top; otherwise dragStart_ stays empty and the move
      // and release cases ignore it.
      if (press->button() == Qt::LeftButton && atTop) dragStart_ = press->position().y();
      break;
    }
    case QEvent::MouseMove: {
      auto* move = static_cast<QMouseEvent*>(event);
      // The 8 px threshold keeps the indicator hidden during a plain click with a little jitter.
      if (dragStart_) refreshIndicator_->setVisible(move->position().y() - *dragStart_ > 8);
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* release = static_cast<QMouseEvent*>(event);
      // A press at y 100 released at y 172 moved 72 px and refreshes; a release at 171 does not.
      // The distance is computed before dragStart_ is cleared.
      const bool pulled = dragStart_ && release->position().y() - *dragStart_ >= kPullDistance;
      dragStart_.reset();
      refreshIndicator_->hide();
      if (pulled) refresh();
      break;
    }
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      // Turning the wheel down, or turning it away from the top, discards the pull gathered so
      // far, so only an unbroken upward run adds up.
      if (!atTop || wheel->angleDelta().y() <= 0) {
        wheelPull_ = 0;
        break;
      }
      wheelPull_ += wheel->angleDelta().y();
      if (wheelPull_ >= kWheelPull) {
        // Reset before asking again, so the next refresh needs a full pull of its own.
        wheelPull_ = 0;
        refresh();
      }
      break;
    }
    default: break;
  }
  // The base filter returns false, so the viewport still handles the event and normal scrolling
  // goes on.
  return QWidget::eventFilter(watched, event);
}
