/*
 * Exercises the shared buttons, texts, dialogs and input fields on their own, without a station. A
 * typical test builds the widget on the stack, shows it, sends clicks or keys through QTest and
 * then checks both the visible state and what the callbacks received. Showing matters, because
 * isVisible() is false for the parts of a widget that was never shown. The input tests also fix
 * the order of work: text is formatted first and reported afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"
#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/inputs/currency_line_edit.h"
#include "core/presentation/ui_kit/inputs/kimo_search_field.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"

TEST(KimoButton, BusyButtonIsDisabledShowsOnlyTheSpinnerAndIgnoresClicks) {
  int pressed = 0;
  KimoButton button(QStringLiteral("Lưu"), KimoButtonVariant::outline, KimoButtonSize::small);
  button.setOnPressed([&] { ++pressed; });
  button.show();
  // This first click proves that the callback is connected, so an unchanged count later can only
  // mean that the busy button ignored the click.
  QTest::mouseClick(&button, Qt::LeftButton);
  ASSERT_EQ(pressed, 1);

  button.setLoading(true);
  EXPECT_FALSE(button.isEnabled());
  EXPECT_TRUE(button.spinner()->isVisible());
  EXPECT_TRUE(button.spinner()->isSpinning());
  EXPECT_FALSE(button.labelView()->isVisible());
  // The spinner follows size and variant: 16 pixels and orange on this small outline button, 24
  // pixels and white on the medium primary one tested below.
  EXPECT_EQ(button.spinner()->spinnerSize(), 16);
  EXPECT_EQ(button.spinner()->color(), QColor(0xF9, 0x66, 0x0C));
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(pressed, 1);

  button.setLoading(false);
  EXPECT_TRUE(button.isEnabled());
  EXPECT_TRUE(button.labelView()->isVisible());
  EXPECT_FALSE(button.spinner()->isVisible());
}

TEST(KimoButton, WithoutAnActionTheButtonIsDisabled) {
  KimoButton button(QStringLiteral("Thu tiền"));
  EXPECT_FALSE(button.isEnabled());
  button.setOnPressed([] {});
  EXPECT_TRUE(button.isEnabled());
  // Removing the action disables the button again, so its enabled state follows the callback in
  // both directions.
  button.setOnPressed(nullptr);
  EXPECT_FALSE(button.isEnabled());
}

TEST(KimoButton, SizesGiveTheirMinimumHeightAndSpinnerSize) {
  KimoButton small(QStringLiteral("A"), KimoButtonVariant::primary, KimoButtonSize::small);
  KimoButton medium(QStringLiteral("A"), KimoButtonVariant::primary, KimoButtonSize::medium);
  // Lower bounds and not exact heights, because a tall font may make the button higher than its
  // minimum.
  EXPECT_GE(small.sizeHint().height(), 32);
  EXPECT_GE(medium.sizeHint().height(), 40);
  EXPECT_EQ(medium.spinner()->spinnerSize(), 24);
  EXPECT_EQ(medium.spinner()->color(), QColor(Qt::white));
}

TEST(KimoText, AFullTextStyleWinsOverTheWeight) {
  KimoText text(QStringLiteral("Tổng"));
  // The weight alone changes just that part of the style; the size stays at 14 pixels.
  text.setFontWeight(700);
  EXPECT_EQ(text.effectiveStyle().weight, 700);
  EXPECT_EQ(text.effectiveStyle().pixelSize, 14);
  text.setTextStyle(TextStyle{20, 500, QColor(Qt::red)});
  // The full style replaces size, weight and colour together, so the 700 set before gives way to
  // 500.
  EXPECT_EQ(text.effectiveStyle(), (TextStyle{20, 500, QColor(Qt::red)}));
  EXPECT_EQ(text.font().pixelSize(), 20);
}

TEST(KimoText, SlotsDecideWhetherTheTextCanBeSelected) {
  KimoText selectable(QStringLiteral("<b>x</b>"), KimoTextStyle::bodyMedium);
  KimoText plain(QStringLiteral("x"), KimoTextStyle::nonSelectable);
  EXPECT_TRUE(selectable.textInteractionFlags() & Qt::TextSelectableByMouse);
  // Plain text format keeps the tags in the string as visible characters; with rich text
  // "<b>x</b>" would show a bold x.
  EXPECT_EQ(selectable.textFormat(), Qt::PlainText);
  EXPECT_EQ(plain.textInteractionFlags(), Qt::NoTextInteraction);
}

TEST(KimoText, MaxLinesCutsTheTextWithAnEllipsis) {
  KimoText text(QStringLiteral("Một dòng rất dài không vừa trong khung hẹp này"),
                KimoTextStyle::nonSelectable);
  text.setMaxLines(1);
  text.resize(80, 20);
  text.show();
  // The qualified call reads what the label really draws, ending in the ellipsis character U+2026,
  // while text() on the next line still returns the uncut string.
  EXPECT_TRUE(text.QLabel::text().endsWith(QChar(0x2026)));
  EXPECT_EQ(text.text(), QStringLiteral("Một dòng rất dài không vừa trong khung hẹp này"));
}

TEST(KimoDialog, AnActionBarOnlyWithActions) {
  KimoDialog dialog(QStringLiteral("Tiêu đề"), new QWidget);
  // An empty list of actions leaves no empty bar at the bottom.
  dialog.setActions({});
  dialog.show();
  EXPECT_FALSE(dialog.actionBar()->isVisible());
  EXPECT_FALSE(dialog.closeButton()->isVisible());
  // Changed while the dialog is open: the bar and the close button must appear without showing the
  // dialog again.
  dialog.setActions({new KimoButton(QStringLiteral("OK"))});
  dialog.setShowCloseButton(true);
  EXPECT_TRUE(dialog.actionBar()->isVisible());
  EXPECT_TRUE(dialog.closeButton()->isVisible());
  dialog.closeButton()->click();
  // Closing by the button counts as a cancel, so a caller never takes it for an accepted dialog.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(KimoSearchField, ClearEmptiesTheFieldHidesTheButtonAndReportsOnce) {
  KimoSearchField field(QStringLiteral("Tìm"));
  QStringList changes;
  field.setOnChanged([&](const QString& text) { changes << text; });
  field.show();
  EXPECT_FALSE(field.clearButton()->isVisible());

  QTest::keyClicks(field.lineEdit(), QStringLiteral("ab"));
  EXPECT_TRUE(field.clearButton()->isVisible());
  // One report per key, each with the whole text so far.
  EXPECT_EQ(changes, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));

  changes.clear();
  QTest::mouseClick(field.clearButton(), Qt::LeftButton);
  EXPECT_EQ(field.text(), QString());
  EXPECT_FALSE(field.clearButton()->isVisible());
  // A list with one empty string, not an empty list: clearing must report once, with the new empty
  // text.
  EXPECT_EQ(changes, QStringList{QString()});
}

TEST(KimoTextField, ReportsUserEditsAfterTheFormattersAndSubmitsOnEnter) {
  KimoTextField field(QStringLiteral("Số tiền"));
  field.addInputFormatter(CurrencyLineEdit::formatter());
  QStringList changes;
  QString submitted;
  field.setOnChanged([&](const QString& text) { changes << text; });
  field.setOnSubmitted([&](const QString& text) { submitted = text; });
  field.show();

  QTest::keyClicks(field.lineEdit(), QStringLiteral("12500"));
  EXPECT_EQ(field.text(), QStringLiteral("12,500"));
  // The callback gets the grouped text, so the formatter has run before the report.
  EXPECT_EQ(changes.last(), QStringLiteral("12,500"));
  QTest::keyClick(field.lineEdit(), Qt::Key_Return);
  EXPECT_EQ(submitted, QStringLiteral("12,500"));

  changes.clear();
  field.setText(QStringLiteral("7"));  // set by code: not reported
  EXPECT_TRUE(changes.isEmpty());
}

TEST(KimoTextField, MultiLineFieldKeepsItsMaximumLength) {
  // With 3 lines the field is built on a text edit, and the single-line editor is null.
  KimoTextField field(QStringLiteral("Ghi chú"), {}, 3);
  ASSERT_NE(field.textEdit(), nullptr);
  EXPECT_EQ(field.lineEdit(), nullptr);
  // QPlainTextEdit has no length limit of its own, so the field has to enforce this one: of
  // "abcdef" the first four characters stay.
  field.setMaxLength(4);
  field.show();
  QTest::keyClicks(field.textEdit(), QStringLiteral("abcdef"));
  EXPECT_EQ(field.text(), QStringLiteral("abcd"));
}

TEST(CurrencyLineEdit, GroupsDigitsAsTheUserTypesAndGivesTheAmount) {
  QLineEdit edit;
  // Adds the currency behaviour to an existing line edit; the returned object gives the amount as
  // a number.
  auto* money = CurrencyLineEdit::attach(&edit);
  QSignalSpy values(money, &CurrencyLineEdit::valueChanged);
  edit.show();
  QTest::keyClicks(&edit, QStringLiteral("1250000"));
  EXPECT_EQ(edit.text(), QStringLiteral("1,250,000"));
  EXPECT_EQ(money->value(), 1250000);
  // Only the last signal is checked, since typing reports amounts on the way to the final one.
  EXPECT_EQ(values.last().at(0).toLongLong(), 1250000);

  // Removing the last digit leaves 125000, and the separators are placed anew: "1,250,000" becomes
  // "125,000".
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), QStringLiteral("125,000"));
  money->setValue(-5000);
  // The sign stays in front and does not count as a digit when the groups are formed.
  EXPECT_EQ(edit.text(), QStringLiteral("-5,000"));
  // Empty text reads as an amount of 0.
  EXPECT_EQ(parseCurrencyText(QString()), 0);
}

#ifndef Q_OS_WIN
TEST(KimoOverlayDialog, TheBackdropShowsTheWindowBeneathDimmed) {
  QWidget host;
  host.setStyleSheet(QStringLiteral("background: rgb(250, 0, 0);"));
  // Makes the plain host widget paint the background from its style sheet, so a known red lies
  // beneath the dialog.
  host.setAttribute(Qt::WA_StyledBackground);
  host.resize(400, 300);
  host.show();
  KimoOverlayDialog dialog(&host);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.geometry(), host.geometry());

  // A corner far from the card: the red window beneath, darkened, never black.
  const QColor corner = dialog.grab().toImage().pixelColor(3, 3);
  // The bare host has a red of 250. A value between 100 and 250 means darkened but still showing
  // through: a black layer of 40 percent would give 150. The low green value rules out a grey or
  // white veil.
  EXPECT_GT(corner.red(), 100);
  EXPECT_LT(corner.red(), 250);
  EXPECT_LT(corner.green(), 20);
  dialog.close();
}
#endif
