// Renders a sheet of the control kit to a PNG: kimo-kit-gallery <out.png>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "core/presentation/ui_kit/inputs/currency_line_edit.h"
#include "core/presentation/ui_kit/inputs/kimo_search_field.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/ui_kit/layout/kimo_divider.h"
#include "core/presentation/ui_kit/layout/kimo_empty_state.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/theme/app_theme.h"

namespace {

// Builds a window with samples of the control kit, grabs it and paints the pieces together into
// one image file. The cards are laid out first; then a real dialog is opened, grabbed and hidden,
// and toasts are shown over the sheet. The final painting puts down the sheet, a hand-drawn
// shadow, the dialog picture in its reserved slot and any other visible windows. There is no main
// event loop: short waits between the steps let layout and painting catch up, so the order of the
// steps matters.
KimoText* heading(const QString& text, QWidget* parent) {
  auto* t = new KimoText(text, KimoTextStyle::nonSelectable, parent);
  t->setTextStyle(AppTheme::light().text.titleMedium);
  return t;
}

// The frame is marked by a dynamic property and not by a subclass, so whatever styles cards has to
// look for that property. Ownership goes to the parent.
QFrame* card(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setProperty("kimoCard", true);
  return f;
}

// Runs a nested event loop for the given time, so that queued layout, paint and timer events are
// handled. A plain sleep would block them, and the grabs would show an unfinished state.
void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Applied before the first widget is created, so that the whole sheet is built under the theme.
  AppTheme::apply(app);
  // The argument arrives in the system's local encoding, hence fromLocal8Bit. Without one the
  // image goes to /tmp/kit.png.
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/kit.png");
  const AppThemeData& theme = AppTheme::light();

  QWidget sheet;
  sheet.setAutoFillBackground(true);
  // This also sets the size of the image, which is created from sheet.size() at the end.
  sheet.resize(1360, 860);
  auto* page = new QVBoxLayout(&sheet);
  page->setContentsMargins(32, 28, 32, 28);
  page->setSpacing(16);

  auto* title = new KimoText(QStringLiteral("Bộ điều khiển Kimo"), KimoTextStyle::nonSelectable, &sheet);
  title->setTextStyle(theme.text.headlineSmall.withWeight(600));
  page->addWidget(title);
  auto* subtitle =
      new KimoText(QStringLiteral("Nút, ô nhập, hộp thoại và thông báo dùng trên mọi màn hình của quầy."),
                   KimoTextStyle::bodyMedium, &sheet);
  subtitle->setTextStyle(theme.text.bodyMedium.withColor(KimoColors::textSecondary));
  page->addWidget(subtitle);

  auto* buttons = card(&sheet);
  auto* buttonsLayout = new QVBoxLayout(buttons);
  buttonsLayout->setContentsMargins(20, 16, 20, 20);
  buttonsLayout->setSpacing(14);
  buttonsLayout->addWidget(heading(QStringLiteral("Nút bấm"), buttons));
  const QList<std::pair<KimoButtonVariant, QString>> variants = {
      {KimoButtonVariant::primary, QStringLiteral("Thu tiền")},
      {KimoButtonVariant::success, QStringLiteral("Xác nhận")},
      {KimoButtonVariant::info, QStringLiteral("In hóa đơn")},
      {KimoButtonVariant::danger, QStringLiteral("Hủy đơn")},
      {KimoButtonVariant::outline, QStringLiteral("Chuyển bàn")},
      {KimoButtonVariant::ghost, QStringLiteral("Bỏ qua")},
  };
  // One row for each size with the same six variants, so twelve buttons in all.
  for (KimoButtonSize size : {KimoButtonSize::medium, KimoButtonSize::small}) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    for (const auto& [variant, label] : variants) {
      auto* b = new KimoButton(label, variant, size, buttons);
      // The samples meant to look enabled get a handler, even if it does nothing. The two disabled
      // samples further down are the ones left without it; no other call disables them.
      b->setOnPressed([] {});
      row->addWidget(b);
    }
    // The stretch takes up the spare width, so the buttons keep their own size and stay on the
    // left.
    row->addStretch(1);
    buttonsLayout->addLayout(row);
  }
  auto* special = new QHBoxLayout;
  special->setSpacing(12);
  auto* withIcon =
      new KimoButton(QStringLiteral("In lại"), KimoButtonVariant::primary, KimoButtonSize::medium, buttons);
  withIcon->setGlyph(KimoGlyph::print);
  withIcon->setOnPressed([] {});
  special->addWidget(withIcon);
  auto* outlineIcon =
      new KimoButton(QStringLiteral("Làm mới"), KimoButtonVariant::outline, KimoButtonSize::small, buttons);
  outlineIcon->setGlyph(KimoGlyph::refresh);
  outlineIcon->setOnPressed([] {});
  special->addWidget(outlineIcon);
  auto* busy =
      new KimoButton(QStringLiteral("Đang lưu"), KimoButtonVariant::primary, KimoButtonSize::medium, buttons);
  busy->setOnPressed([] {});
  busy->setLoading(true);
  special->addWidget(busy);
  auto* busyOutline =
      new KimoButton(QStringLiteral("Đang tải"), KimoButtonVariant::outline, KimoButtonSize::medium, buttons);
  busyOutline->setOnPressed([] {});
  busyOutline->setLoading(true);
  special->addWidget(busyOutline);
  auto* disabled = new KimoButton(QStringLiteral("Không khả dụng"), KimoButtonVariant::success,
                                  KimoButtonSize::medium, buttons);
  special->addWidget(disabled);
  auto* disabledOutline = new KimoButton(QStringLiteral("Không khả dụng"), KimoButtonVariant::outline,
                                         KimoButtonSize::medium, buttons);
  special->addWidget(disabledOutline);
  special->addStretch(1);
  buttonsLayout->addLayout(special);
  auto* wide = new KimoButton(QStringLiteral("Đăng nhập"), KimoButtonVariant::primary, KimoButtonSize::medium,
                              buttons);
  wide->setFullWidth(true);
  wide->setOnPressed([] {});
  buttonsLayout->addWidget(wide);
  page->addWidget(buttons);

  auto* lower = new QHBoxLayout;
  lower->setSpacing(16);
  auto* inputs = card(&sheet);
  auto* inputsLayout = new QVBoxLayout(inputs);
  inputsLayout->setContentsMargins(20, 16, 20, 16);
  inputsLayout->setSpacing(4);
  inputsLayout->addWidget(heading(QStringLiteral("Ô nhập"), inputs));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(0);
  auto* phone = new KimoTextField(QStringLiteral("Số điện thoại"), QStringLiteral("0912 345 678"), 1, inputs);
  phone->setText(QStringLiteral("0912 345 678"));
  grid->addWidget(phone, 0, 0);
  auto* name = new KimoTextField(QStringLiteral("Tên khách hàng"), QStringLiteral("Nhập tên"), 1, inputs);
  grid->addWidget(name, 0, 1);
  auto* money = new KimoTextField(QStringLiteral("Số tiền"), QStringLiteral("0"), 1, inputs);
  money->addInputFormatter(CurrencyLineEdit::formatter());
  money->setText(QStringLiteral("1,250,000"));
  grid->addWidget(money, 1, 0);
  auto* pass = new KimoTextField(QStringLiteral("Mật khẩu"), {}, 1, inputs);
  pass->setKeyboardType(KimoTextField::KeyboardType::password);
  pass->setText(QStringLiteral("secret"));
  pass->setErrorText(QStringLiteral("Mật khẩu không đúng"));
  grid->addWidget(pass, 1, 1);
  inputsLayout->addLayout(grid);
  auto* note = new KimoTextField(QStringLiteral("Ghi chú"), QStringLiteral("Ghi chú cho bếp"), 3, inputs);
  inputsLayout->addWidget(note);
  inputsLayout->addSpacing(8);
  auto* search = new KimoSearchField(QStringLiteral("Tìm theo mã đơn, tên hoặc số điện thoại"), inputs);
  search->setText(QStringLiteral("Bàn 12"));
  inputsLayout->addWidget(search);
  inputsLayout->addSpacing(8);
  inputsLayout->addWidget(new KimoDivider(inputs));
  inputsLayout->addWidget(new KimoGap(inputs));
  auto* plain = new KimoText(
      QStringLiteral(
          "Văn bản một dòng rất dài sẽ được cắt gọn bằng dấu ba chấm khi không đủ chỗ hiển thị trong ô"),
      KimoTextStyle::bodyMedium, inputs);
  // The sentence is written to be too long for its column, so the one-line limit shows how
  // overflowing text is cut.
  plain->setMaxLines(1);
  inputsLayout->addWidget(plain);
  inputsLayout->addStretch(1);
  // The input and empty-state cards share the spare width at about 3 to 2, while the dialog card,
  // added with 0, keeps to the width of its content.
  lower->addWidget(inputs, 3);

  auto* empty = card(&sheet);
  auto* emptyLayout = new QVBoxLayout(empty);
  emptyLayout->setContentsMargins(20, 16, 20, 16);
  emptyLayout->addWidget(heading(QStringLiteral("Trạng thái trống"), empty));
  emptyLayout->addWidget(
      new KimoEmptyState(KimoGlyph::inbox, QStringLiteral("Chưa có đơn hàng"),
                         QStringLiteral("Đơn mới sẽ hiện ở đây ngay khi khách đặt."), empty),
      1);
  lower->addWidget(empty, 2);

  auto* dialogCard = card(&sheet);
  auto* dialogLayout = new QVBoxLayout(dialogCard);
  dialogLayout->setContentsMargins(20, 16, 20, 16);
  dialogLayout->addWidget(heading(QStringLiteral("Hộp thoại"), dialogCard));
  auto* dialogSlot = new QWidget(dialogCard);
  // A placeholder that reserves room for the dialog, as wide as the 440 set on the dialog later.
  // The height is provisional and is replaced once the dialog has been grabbed.
  dialogSlot->setFixedSize(440, 260);
  dialogLayout->addWidget(dialogSlot, 1, Qt::AlignCenter);
  lower->addWidget(dialogCard, 0);
  page->addLayout(lower, 1);

  // The sheet has to be on screen and laid out before the dialog opens on top of it.
  sheet.show();
  settle(50);

  auto* content = new QWidget;
  auto* contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  auto* body = new KimoText(
      QStringLiteral(
          "Đơn #A1024 của bàn 12 sẽ được chuyển sang bàn 7. Các món đã gửi bếp giữ nguyên trạng thái."),
      KimoTextStyle::bodyMedium, content);
  contentLayout->addWidget(body);
  auto* dialog = new KimoDialog(QStringLiteral("Chuyển bàn"), content, &sheet);
  dialog->setDialogWidth(440);
  dialog->setShowCloseButton(true);
  auto* cancel = new KimoButton(QStringLiteral("Hủy"), KimoButtonVariant::outline, KimoButtonSize::medium);
  cancel->setOnPressed([] {});
  auto* ok = new KimoButton(QStringLiteral("Chuyển"), KimoButtonVariant::primary, KimoButtonSize::medium);
  ok->setOnPressed([] {});
  dialog->setActions({cancel, ok});
  // The steps below rely on open() returning while the dialog is still up; a call that waited for
  // an answer would stop the run here.
  dialog->open();
  settle(100);
  // The dialog's card is drawn into its slot on the sheet, without the dim layer.
  QWidget* dialogBox = dialog->card();
  // With an opaque window colour the corners outside the card's rounded outline would be grabbed
  // as filled patches and cover the shadow painted later.
  QPalette clear = dialogBox->palette();
  clear.setColor(QPalette::Window, Qt::transparent);
  dialogBox->setPalette(clear);
  dialogBox->setGraphicsEffect(nullptr);  // its shadow is drawn on the sheet below
  // Grabbed while the dialog is still open. It is hidden straight afterwards so that the loop over
  // top-level windows does not paint it a second time.
  const QPixmap dialogShot = dialogBox->grab();
  dialog->hide();
  // The size is taken in layout units, not in pixels: at a device pixel ratio of 2, a grab 880
  // pixels wide gives a slot of 440. The layout takes up the new size during the next wait.
  dialogSlot->setFixedSize(dialogShot.deviceIndependentSize().toSize());

  // Lives on the stack until the end of main, so it is still there for the final grab. Being
  // declared after the sheet, it is destroyed before its parent, which therefore does not try to
  // delete it.
  ToastOverlay overlay(&sheet);
  {
    ToastHelper::showInfo(&sheet, QStringLiteral("Có đơn hàng mới từ bàn 5"));
    ToastHelper::showWarning(&sheet, QStringLiteral("Máy in bếp chưa được chọn"),
                             QStringLiteral("Vào Cài đặt máy in để chọn máy in cho bếp."));
    ToastHelper::showError(&sheet, QStringLiteral("Lỗi thu tiền"),
                           QStringLiteral("Số tiền vượt quá số còn lại."));
    ToastHelper::showSuccess(&sheet, QStringLiteral("Thu tiền thành công"));
  }
  // Gives the resized slot time to settle and the toasts time to appear; the slot's position is
  // read only after this.
  settle(400);

  // One image pixel per layout unit. On a screen with a higher pixel ratio, drawPixmap scales the
  // grabs down to fit, so the coordinates below hold there too.
  QPixmap shot(sheet.size());
  shot.fill(theme.scaffoldBackground);
  QPainter painter(&shot);
  const QPoint origin = sheet.geometry().topLeft();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawPixmap(0, 0, sheet.grab());
  const QRect slot(dialogSlot->mapTo(&sheet, QPoint(0, 0)), dialogSlot->size());
  QPainterPath outside;
  outside.addRect(QRectF(shot.rect()));
  QPainterPath cardShape;
  cardShape.addRoundedRect(QRectF(slot), 12, 12);
  painter.save();
  // Painting is limited to the area outside the card's rounded outline. The dialog picture has a
  // transparent background, so a shadow underneath could show through it.
  painter.setClipPath(outside.subtracted(cardShape));
  painter.setPen(Qt::NoPen);
  // Seven faint layers from large to small build a soft edge: they all overlap close to the card,
  // and only the largest reaches the outer rim. The shift of 5 makes the shadow fall downwards:
  // for i = 14 it reaches 9 above the card and 19 below it, with a corner radius of 26.
  for (int i = 14; i > 0; i -= 2) {
    painter.setBrush(QColor(0, 0, 0, 6));
    painter.drawRoundedRect(QRectF(slot).adjusted(-i, -i + 5, i, i + 5), 12 + i, 12 + i);
  }
  // Lifts the clipping, without which the dialog picture in the next line would be cut away.
  painter.restore();
  painter.drawPixmap(slot.topLeft(), dialogShot);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Catches whatever is shown in a window of its own, which a grab of the sheet leaves out.
    if (w == &sheet || !w->isVisible()) continue;
    // Window positions are in screen coordinates, so the sheet's own position is taken off: with
    // the sheet at (100, 50), a window at (1100, 70) is painted at (1000, 20).
    painter.drawPixmap(w->geometry().topLeft() - origin, w->grab());
  }
  // The painter has to let go of the pixmap before it is saved; its destructor would run only
  // after the save.
  painter.end();
  // The image format follows from the file name's extension. If saving fails, the exit code is 1.
  return shot.save(out) ? 0 : 1;
}
