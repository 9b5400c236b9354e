/*
 * Drives AvailableVouchersDialog as staff would, by typing, clicking and closing, against a fake
 * server that answers the load, apply and remove requests. Opening the dialog loads the offers
 * through an EnginePromotionsCubit taken from the service locator, and each action's answer
 * replaces the rows and the total. The tests read the widgets after waiting for the cubit or the
 * server, since replies arrive through the event loop. Further tests cover the result code on
 * closing and a request that outlives the dialog, whose end must trigger the opener's reload.
 */
#include "features/order/presentation/dialogs/available_vouchers_dialog.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "di/service_locator.h"
#include "features/order/presentation/cubit/engine_promotions_cubit.h"
#include "features/order/presentation/widgets/engine_promotion_item.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/order_panel_harness.h"

namespace {

// The same paths serve to register answers and to count requests, so both sides of a test agree on
// them.
const QString kLoadPath = QStringLiteral("/fnb/v1/admin/customer/enginePromotions");
const QString kApplyPath = QStringLiteral("/fnb/v1/admin/customer/applyEnginePromotion");
const QString kRemovePath = QStringLiteral("/fnb/v1/admin/customer/removeEnginePromotion");

// One offer as the server sends it. A default QJsonValue is a JSON null, used for an offer without
// a code or an estimate.
QJsonObject promo(qint64 id, const QJsonValue& code, const char* name, const char* state, bool applied,
                  QJsonArray blockedBy = {}, QJsonValue estimated = QJsonValue()) {
  return {{"promotion_id", id},
          {"code", code},
          {"name", QString::fromUtf8(name)},
          {"description", ""},
          {"state", state},
          {"applied", applied},
          {"blocked_by", blockedBy},
          {"estimated_discount", estimated}};
}

// The full answer, with the same shape for load, apply and remove. The order id matches the one
// the fixture opens the dialog with.
QJsonObject result(QJsonArray promotions, QJsonValue total = QJsonValue(), QJsonValue reason = QJsonValue()) {
  return {{"order_id", 52817},
          {"stage", "write"},
          {"promotions", promotions},
          {"discount_total", total},
          {"reason_message", reason}};
}

// Lunch applied; a member offer blocked by it; a voucher that needs its code.
QJsonObject offers(bool voucherApplied = false) {
  // Promotion 22 names 21 in its blocked_by list. With the voucher applied the total is 45000 +
  // 50000 = 95000; the 22500 of the blocked offer never counts.
  return result({promo(21, QJsonValue(), "Giảm 10% trưa", "usable", true, {}, 45000),
                 promo(22, QJsonValue(), "Thành viên Vàng", "switchable", false, {21}, 22500),
                 promo(23, "KIMO50K", "Voucher KIMO50K", "needs_code", voucherApplied, {}, 50000)},
                voucherApplied ? 95000 : 45000);
}

class AvailableVouchersDialogTest : public ::testing::Test {
 protected:
  AvailableVouchersDialogTest() {
    // The dialog gets its cubit from the locator, so this factory is what sends its requests to
    // the harness's server.
    sl.registerFactory<EnginePromotionsCubit>(
        [this] { return new EnginePromotionsCubit(&h_.rest.repository); });
    h_.mount(new QWidget);
  }
  // The locale is global. Setting it back keeps the English test from changing the texts the other
  // tests expect.
  ~AvailableVouchersDialogTest() override { AppLocalizations::setCurrentLocale(QStringLiteral("vi")); }

  AvailableVouchersDialog* open() {
    auto* dialog = new AvailableVouchersDialog(52817, h_.window.get());
    // Records how each dialog ended. A dialog that is deleted without being closed adds no entry.
    QObject::connect(dialog, &QDialog::finished, [this](int code) { results_.append(code); });
    dialog->open();
    QCoreApplication::processEvents();  // laid out, as before any click of staff
    return dialog;
  }
  AvailableVouchersDialog* openLoaded(const QJsonObject& answer = offers()) {
    // The answer must be registered first, because opening the dialog already sends the load
    // request.
    h_.rest.server.on("GET", kLoadPath, FakeReply::ok(answer));
    AvailableVouchersDialog* dialog = open();
    // A failed load counts as settled too, so this wait does not depend on success.
    waitUntil([&] { return dialog->cubit()->state().isSettled(); });
    return dialog;
  }
  static void type(AvailableVouchersDialog* dialog, const QString& text) {
    // Sends real key events instead of setting the text, so the field's own handling of input
    // takes part.
    QTest::keyClicks(dialog->codeField()->lineEdit(), text);
  }

  QList<int> results_;  // before the harness: its teardown closes the dialog, which still reports here
  OrderPanelHarness h_;
};

}  // namespace

TEST_F(AvailableVouchersDialogTest, SpinnerWhileLoadingThenTheRowsAndTheTotal) {
  // The delay keeps the load pending long enough to see the spinner and the hidden total row.
  h_.rest.server.on("GET", kLoadPath, FakeReply::ok(offers()).after(150));
  AvailableVouchersDialog* dialog = open();
  EXPECT_EQ(dialog->titleView()->text(), "Ưu đãi khả dụng");
  EXPECT_EQ(dialog->titleView()->maxLines(), 1);
  EXPECT_TRUE(dialog->bodySpinner()->isVisible());
  EXPECT_FALSE(dialog->totalRow()->isVisible());

  ASSERT_TRUE(waitUntil([&] { return dialog->items().size() == 3; }));
  EXPECT_EQ(h_.rest.server.lastRequest("GET", kLoadPath)->queryValue("order_id"), "52817");
  EXPECT_FALSE(dialog->bodySpinner()->isVisible());
  // An applied offer can be removed, so its button reads as removal. The blocked row names offer
  // 21 by its title, looked up from the id in blocked_by.
  EXPECT_EQ(dialog->items().at(0)->actionButton()->label(), "Gỡ");
  EXPECT_EQ(dialog->items().at(1)->statusView()->text(),
            "Không áp chung được với ưu đãi đang áp: Giảm 10% trưa.");
  EXPECT_EQ(dialog->items().at(1)->discountView()->text(), "Áp thay cho Giảm 10% trưa, còn giảm 22,500đ");
  EXPECT_EQ(dialog->items().at(2)->discountView()->text(), "Giảm ước tính 50,000đ");
  EXPECT_TRUE(dialog->totalRow()->isVisible());
  EXPECT_EQ(dialog->totalAmount()->text(), "45,000đ");
  EXPECT_FALSE(dialog->noticeBanner()->isVisible());
}

TEST_F(AvailableVouchersDialogTest, ABlockedRowCannotBeAppliedAndSaysWhyInItsTooltip) {
  AvailableVouchersDialog* dialog = openLoaded();
  EnginePromotionItem* blocked = dialog->items().at(1);
  EXPECT_FALSE(blocked->actionButton()->isEnabled());
  // The reason is read from the holder, not from the disabled button itself.
  EXPECT_EQ(blocked->actionHolder()->toolTip(), "Không áp chung được với ưu đãi đang áp: Giảm 10% trưa.");
  // A click on the disabled button must not lead to a request; events are processed first so that
  // one would have a chance to go out.
  QTest::mouseClick(blocked->actionButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(h_.rest.server.count("POST", kApplyPath), 0);
}

TEST_F(AvailableVouchersDialogTest, EmptyListsShowTheEnginesReasonTheDefaultOrTheFailure) {
  // A reason with text is shown as it is. An empty string and a null both fall back to the default
  // sentence, and a failed load shows the server's message in the same place.
  const struct {
    const char* name;
    FakeReply reply;
    const char* shown;
  } cases[] = {
      {"reason", FakeReply::ok(result({}, QJsonValue(), QStringLiteral("Đơn chưa có khách hàng"))),
       "Đơn chưa có khách hàng"},
      {"empty reason", FakeReply::ok(result({}, QJsonValue(), QString())),
       "Không có ưu đãi nào cho đơn này."},
      {"no reason", FakeReply::ok(result({})), "Không có ưu đãi nào cho đơn này."},
      {"failure", FakeReply::error(500, QStringLiteral("Máy chủ ưu đãi bận")), "Máy chủ ưu đãi bận"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h_.rest.server.on("GET", kLoadPath, c.reply);
    AvailableVouchersDialog* dialog = open();
    ASSERT_TRUE(waitUntil([&] { return dialog->cubit()->state().isSettled(); }));
    // The body shows the page that holds the text, not the list of rows.
    EXPECT_EQ(dialog->bodyView(), dialog->bodyText()->parentWidget());
    EXPECT_EQ(dialog->bodyText()->text(), QString::fromUtf8(c.shown));
    EXPECT_TRUE(dialog->items().isEmpty());
    EXPECT_FALSE(dialog->totalRow()->isVisible());
    // Closes this round's dialog before the next one is opened on the same window.
    dialog->reject();
  }
}

TEST_F(AvailableVouchersDialogTest, ATypedCodeIsSentTrimmedAndUpperCasedAndClearedOnSuccess) {
  AvailableVouchersDialog* dialog = openLoaded();
  EXPECT_FALSE(dialog->codeButton()->isEnabled());
  type(dialog, QStringLiteral("  kimo50k "));
  // Upper-casing happens while typing, but the spaces stay in the field. They are trimmed only for
  // the request, which carries KIMO50K.
  EXPECT_EQ(dialog->codeField()->text(), "  KIMO50K ");
  EXPECT_TRUE(dialog->codeButton()->isEnabled());

  h_.rest.server.on("POST", kApplyPath, FakeReply::ok(offers(true)).after(150));
  QTest::keyClick(dialog->codeField()->lineEdit(), Qt::Key_Return);
  // The typed code and the row with that code share one pending request.
  ASSERT_TRUE(waitUntil([&] { return dialog->codeButton()->isLoading(); }));
  EXPECT_FALSE(dialog->codeField()->isEnabled());
  EXPECT_TRUE(dialog->items().at(2)->actionButton()->isLoading());
  // A second click while the same code is pending; the request count of 1 below shows that it was
  // ignored.
  dialog->items().at(2)->actionButton()->click();

  // The field is emptied only on success, so this wait also ensures that the reply has been
  // handled before the checks that follow.
  ASSERT_TRUE(waitUntil([&] { return dialog->codeField()->text().isEmpty(); }));
  ASSERT_EQ(h_.rest.server.count("POST", kApplyPath), 1);
  const auto request = h_.rest.server.lastRequest("POST", kApplyPath);
  EXPECT_EQ(request->json.toObject(), (QJsonObject{{"order_id", 52817}, {"code", "KIMO50K"}}));
  EXPECT_EQ(dialog->totalAmount()->text(), "95,000đ");
  EXPECT_EQ(dialog->items().at(2)->actionButton()->label(), "Gỡ");
  EXPECT_TRUE(dialog->codeField()->isEnabled());
}

TEST_F(AvailableVouchersDialogTest, ARefusedCodeStaysAndTheBannerShowsUntilTheNextAction) {
  AvailableVouchersDialog* dialog = openLoaded();
  // A refused code stays in the field, already upper-cased, so that staff can correct it instead
  // of typing it again.
  h_.rest.server.on("POST", kApplyPath, FakeReply::error(422, QStringLiteral("Mã ưu đãi không tồn tại")));
  type(dialog, QStringLiteral("sai"));
  QTest::mouseClick(dialog->codeButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return dialog->noticeBanner()->isVisible(); }));
  EXPECT_EQ(dialog->noticeText()->text(), "Mã ưu đãi không tồn tại");
  EXPECT_EQ(dialog->noticeText()->maxLines(), 2);
  EXPECT_EQ(dialog->codeField()->text(), "SAI");
  EXPECT_EQ(dialog->items().size(), 3);  // the previous result stays

  h_.rest.server.on("POST", kRemovePath, FakeReply::ok(offers()).after(100));
  dialog->items().at(0)->actionButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !dialog->noticeBanner()->isVisible(); }));
  // The banner may disappear before the request reaches the server, so the request is waited for
  // separately.
  ASSERT_TRUE(waitUntil([&] { return h_.rest.server.count("POST", kRemovePath) == 1; }));
  // Removal identifies the offer by its promotion id, since an offer such as this one may have no
  // code.
  EXPECT_EQ(h_.rest.server.lastRequest("POST", kRemovePath)->json.toObject(),
            (QJsonObject{{"order_id", 52817}, {"promotion_id", 21}}));
}

TEST_F(AvailableVouchersDialogTest, ClosingGivesTrueOnceSomethingChanged) {
  // Nothing changed: every way of closing gives no result.
  AvailableVouchersDialog* dialog = openLoaded();
  QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
  dialog = openLoaded();
  QTest::keyClick(dialog, Qt::Key_Escape);
  dialog = openLoaded();
  // A press near the dialog's corner, outside its content, is the third way of closing besides the
  // button and Escape.
  QTest::mousePress(dialog, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(results_, (QList<int>{QDialog::Rejected, QDialog::Rejected, QDialog::Rejected}));

  // One apply that succeeded and a remove that failed afterwards: changed.
  results_.clear();
  dialog = openLoaded();
  h_.rest.server.on("POST", kApplyPath, FakeReply::ok(offers(true)));
  h_.rest.server.on("POST", kRemovePath, FakeReply::error(500, QStringLiteral("Không gỡ được")));
  // Runs the apply to its end without the code field. Row 2 then counts as applied, so the click
  // below asks for its removal, which the server refuses.
  runTask(dialog->cubit()->apply(QStringLiteral("KIMO50K")));
  dialog->items().at(2)->actionButton()->click();
  ASSERT_TRUE(waitUntil([&] { return dialog->noticeBanner()->isVisible(); }));
  QTest::mousePress(dialog, Qt::LeftButton, {}, QPoint(3, 3));
  // One success is enough for Accepted; the later failure does not take it back, because the order
  // has already changed.
  EXPECT_EQ(results_, QList<int>{QDialog::Accepted});
  // With no request running, closing the dialog closes its cubit right away.
  EXPECT_TRUE(dialog->cubit()->isClosed());
}

TEST_F(AvailableVouchersDialogTest, EnglishTitleAndApplyLabel) {
  // Has to come before the dialog is opened, so that its texts are built in English.
  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  AvailableVouchersDialog* dialog = openLoaded();
  EXPECT_EQ(dialog->titleView()->text(), "Available Vouchers");
  EXPECT_EQ(dialog->items().at(2)->actionButton()->label(), "apply");
  EXPECT_EQ(dialog->codeButton()->label(), "Áp mã");
  EXPECT_EQ(dialog->codeField()->hint(), "Nhập mã ưu đãi");
}

// An apply still running when the dialog closes or goes away is followed to
// its end; then, and only then, the opener's reload runs.
TEST_F(AvailableVouchersDialogTest, ARequestRunningWhenTheDialogGoesIsFollowedToItsEnd) {
  // Each case pairs a way of ending the dialog with the outcome of the apply, since the reload is
  // due after a failure as well as a success.
  const struct {
    const char* name;
    std::function<void(AvailableVouchersDialog*)> end;
    FakeReply reply;
  } cases[] = {
      {"closed, the apply succeeds", [](AvailableVouchersDialog* d) { d->reject(); },
       FakeReply::ok(offers(true))},
      {"closed, the apply fails", [](AvailableVouchersDialog* d) { d->reject(); },
       FakeReply::error(422, QStringLiteral("Mã hết hạn"))},
      {"deleted with its window", [](AvailableVouchersDialog* d) { delete d; }, FakeReply::ok(offers(true))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int reloads = 0;
    AvailableVouchersDialog* dialog = openLoaded();
    // The callback refers to a local of this round. The wait for the reload below makes sure it
    // has run before that local goes out of scope.
    dialog->setReloadOrder([&] { ++reloads; });
    h_.rest.server.on("POST", kApplyPath, c.reply);
    // Holding the request at the server, instead of delaying it, guarantees that the dialog is
    // gone before any reply exists.
    h_.rest.server.hold("POST", kApplyPath);
    dialog->items().at(2)->actionButton()->click();
    ASSERT_TRUE(waitUntil([&] { return h_.rest.server.heldCount("POST", kApplyPath) == 1; }));
    // Taken before the dialog ends, as the dialog may be deleted by then. The QPointer turns null
    // when the cubit is destroyed.
    QPointer<EnginePromotionsCubit> cubit = dialog->cubit();
    c.end(dialog);
    QCoreApplication::processEvents();
    EXPECT_EQ(reloads, 0);
    // The cubit must outlive the dialog, even a deleted one, because it still has to receive the
    // reply.
    ASSERT_TRUE(cubit);

    h_.rest.server.release("POST", kApplyPath);
    ASSERT_TRUE(waitUntil([&] { return reloads == 1; }));
    // Once the request has ended and the reload has run, the cubit has to go as well, or it would
    // leak.
    EXPECT_TRUE(waitUntil([&] { return cubit.isNull(); }));
  }
  // Three rounds give two results: the two closed dialogs report, the deleted one does not.
  EXPECT_EQ(results_.size(), 2);
}
