/*
 * Builds a titled dialog on the card of KimoOverlayDialog: a header, a divider, a scrolling body
 * and a row of actions. The constructor creates all the parts once, with the close button and
 * action row hidden; the setters later fill or reveal them. The static show() wraps this into one
 * awaitable call that ends when the dialog finishes.
 */
#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"

namespace {

// A scroll area as tall as its content, up to what the window leaves it.
class FitScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    QSize size = widget()->sizeHint();
    // A visible scroll bar takes width from the content, so its width is added to avoid squeezing
    // the content.
    if (verticalScrollBar()->isVisible()) size.rwidth() += verticalScrollBar()->sizeHint().width();
    return size;
  }
  QSize minimumSizeHint() const override {
    if (!widget()) return QScrollArea::minimumSizeHint();
    // The body may shrink to 120 px before scrolling takes over, but shorter content keeps its own
    // height: 80 px stays 80, 500 px gives 120.
    return {widget()->minimumSizeHint().width(), std::min(120, widget()->sizeHint().height())};
  }
};

// A strip with a 1 px line on top.
class ActionBar : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), 1), AppTheme::light().colors.outlineVariant);
  }
};

class Line : public QWidget {
 public:
  explicit Line(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), AppTheme::light().colors.outlineVariant);
  }
};

}  // namespace

KimoDialog::KimoDialog(const QString& title, QWidget* content, QWidget* parent)
    : KimoOverlayDialog(parent, 12.0), content_(content) {
  const AppThemeData& theme = AppTheme::light();

  auto* header = new QWidget(card());
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(12, 12, 12, 12);
  headerRow->setSpacing(8);
  title_ = new KimoText(title, KimoTextStyle::bodyMedium, header);
  title_->setTextStyle(theme.text.titleLarge.withWeight(700));
  headerRow->addWidget(title_, 1);
  close_ = new KimoIconButton(KimoGlyph::close, 24, theme.colors.onSurfaceVariant, header);
  close_->setToolTip(QStringLiteral("Đóng"));
  close_->setOnPressed([this] { reject(); });
  // Hidden until setShowCloseButton(true) is called.
  close_->hide();
  headerRow->addWidget(close_, 0, Qt::AlignTop);
  cardLayout()->addWidget(header);
  cardLayout()->addWidget(new Line(card()));

  scroll_ = new FitScrollArea(card());
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget(scroll_);
  holder->setObjectName(QStringLiteral("kimoDialogContent"));
  // The selector names this one widget, so the transparent background does not spread to the
  // content inside it.
  holder->setStyleSheet(QStringLiteral("QWidget#kimoDialogContent { background: transparent; }"));
  auto* holderLayout = new QVBoxLayout(holder);
  holderLayout->setContentsMargins(12, 12, 12, 12);
  // The layout makes the content a child of holder, so it is deleted with the dialog. A null
  // content leaves the body empty.
  if (content) holderLayout->addWidget(content);
  scroll_->setWidget(holder);
  cardLayout()->addWidget(scroll_, 1);

  actionBar_ = new ActionBar(card());
  auto* actionRow = new QHBoxLayout(actionBar_);
  // The top margin is 13 because ActionBar paints its line in the first pixel, leaving 12 below
  // it.
  actionRow->setContentsMargins(12, 13, 12, 12);
  actionRow->setSpacing(0);
  actionRow->addStretch(1);
  actionBar_->hide();
  cardLayout()->addWidget(actionBar_);
}

void KimoDialog::setTitle(const QString& title) { title_->setText(title); }

void KimoDialog::setActions(const QList<QWidget*>& actions) {
  auto* row = static_cast<QHBoxLayout*>(actionBar_->layout());
  // Item 0 is the stretch that pushes the actions to the right, so it stays. Each action adds a
  // spacer and a widget: after two actions the row holds 5 items, and 4 are removed.
  while (row->count() > 1) {
    QLayoutItem* item = row->takeAt(1);
    // Deletion waits for the event loop, since an old action button may be the one whose click led
    // here. Spacer items have no widget.
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  for (QWidget* action : actions) {
    row->addSpacing(8);
    row->addWidget(action);
  }
  // Hiding the bar also hides its top line.
  actionBar_->setVisible(!actions.isEmpty());
}

void KimoDialog::setDialogWidth(std::optional<int> width) {
  if (width) {
    card()->setFixedWidth(*width);
  } else {
    // setFixedWidth() sets both limits, so both must be released to let the card size itself
    // again.
    card()->setMinimumWidth(0);
    card()->setMaximumWidth(QWIDGETSIZE_MAX);
  }
}

void KimoDialog::setShowCloseButton(bool show) { close_->setVisible(show); }

QCoro::Task<void> KimoDialog::show(QWidget* context, QWidget* content) {
  // The dialog deletes itself on close, so the pointer must be one that turns null by itself.
  QPointer<KimoDialog> dialog = new KimoDialog(QString(), content, context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setShowCloseButton(true);
  dialog->setDismissOnOutsideTap(true);
  dialog->open();
  // open() returns at once; the caller's wait ends here, when the dialog is accepted or rejected.
  // The result code is dropped.
  co_await qCoro(dialog.data(), &QDialog::finished);
}
