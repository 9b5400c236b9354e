/*
 * Checks how an order's promotion is turned into what its row shows and whether it can be applied.
 * The first tests call the static functions of PromotionRow with plain entities: amounts become
 * text, blocking ids become names, and viewOf turns an entity plus those names into lines, colours
 * and a reason for disabling the apply button. The last test builds EnginePromotionItem widgets
 * and follows the result to the button, its tooltip and the two callbacks. Names are worked out
 * separately from the ids, so viewOf receives both and they can disagree. Expected texts are
 * Vietnamese, matched character for character.
 */
#include "features/order/presentation/widgets/promotion_row.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "features/order/presentation/widgets/engine_promotion_item.h"
#include "l10n/app_localizations.h"

namespace {

using State = EnginePromotionDisplayState;
namespace Shade = PromotionRow::Shade;

// Blocking ids, estimate, reason and the applied flag stay at the entity's defaults, so a case
// sets just what it is about. Passing QString() as code gives a code that is present but empty,
// which differs from the default of no code.
EnginePromotionEntity promotion(State state, std::optional<qint64> id = 5, std::optional<QString> code = {}) {
  EnginePromotionEntity p;
  p.promotionId = id;
  p.code = code;
  p.name = QStringLiteral("Giảm 10%");
  p.displayState = state;
  return p;
}

// Used when a promotion is blocked but no blocking name is known. With names, the text ends in a
// list instead, as in "đang áp: Trưa."
const QString kBlockedAnon = QStringLiteral("Không áp chung được với ưu đãi đang áp trên đơn.");
// Serves both as the status line of an unusable row and as the fallback for the disabled reason
// when the entity brings no usable reason text.
const QString kUnusable = QStringLiteral("Không dùng được cho đơn này");

}  // namespace

TEST(PromotionRowTest, AmountsEndInDongWithoutASpace) {
  EXPECT_EQ(PromotionRow::amountText(15000), "15,000đ");
  EXPECT_EQ(PromotionRow::amountText(0), "0đ");
  // The amount is rounded to whole dong, not cut off: 1234567.6 becomes 1,234,568.
  EXPECT_EQ(PromotionRow::amountText(1234567.6), "1,234,568đ");
}

TEST(PromotionRowTest, BlockedByNamesFollowTheListAndSkipUnknownIds) {
  EnginePromotionEntity lunch = promotion(State::usable, 21);
  lunch.name = QStringLiteral("Trưa");
  EnginePromotionEntity member = promotion(State::usable, 22);
  member.name = QStringLiteral("Thành viên");
  // Shares id 22 with the entry before it. The later entry's name wins, so the lookup yields
  // "Thành viên Vàng" once and not both names.
  EnginePromotionEntity memberAgain = promotion(State::usable, 22);
  memberAgain.name = QStringLiteral("Thành viên Vàng");
  // Has no id, so no blocking id can refer to it and its name must not turn up in the results.
  EnginePromotionEntity anonymous = promotion(State::usable, std::nullopt);
  anonymous.name = QStringLiteral("Không id");
  EnginePromotionEntity target = promotion(State::switchable, 30);
  const QList<EnginePromotionEntity> all{lunch, member, memberAgain, anonymous, target};

  EXPECT_TRUE(PromotionRow::blockedByNames(target, all).isEmpty());
  // The result follows this order and not that of the full list: 22 gives "Thành viên Vàng", 99
  // matches nothing and is dropped, 21 gives "Trưa", although 21 comes first in the list.
  target.blockedBy = {22, 99, 21};
  EXPECT_EQ(PromotionRow::blockedByNames(target, all), (QStringList{"Thành viên Vàng", "Trưa"}));
  // A promotion can be blocked and still yield no names. An empty result therefore does not mean
  // that nothing blocks it; that has to be read from blockedBy itself.
  target.blockedBy = {99};
  EXPECT_TRUE(PromotionRow::blockedByNames(target, all).isEmpty());
}

TEST(PromotionRowTest, ViewOfEachKindOfRow) {
  // One input with its expected view. Here blockedBy holds display names, the second argument of
  // viewOf, while promotion.blockedBy holds ids. The field disabled is the expected reason why
  // applying is not possible, and nullopt means that it is.
  struct Case {
    const char* name;
    EnginePromotionEntity promotion;
    QStringList blockedBy;
    bool blocked;
    bool dimmed;
    QString statusLine;
    QColor statusColor;
    QString discountLine;
    std::optional<QString> reason;
    std::optional<QString> disabled;
    QColor border;
  };
  // Takes the entity by value and returns the changed copy, so a case can be written as a single
  // expression inside the table. The change parameter is auto because each lambda has its own
  // type.
  auto with = [](EnginePromotionEntity p, auto change) {
    change(p);
    return p;
  };
  // Colour and wording depend on different things. The status colour follows the state, or green
  // once applied, while the border turns blue-grey as soon as the row is dimmed. In these cases a
  // row is dimmed when it is blocked or its state is unusable, so a switchable row with nothing
  // blocking it keeps its amber border and can be applied.
  const QList<Case> cases = {
      {"usable with estimate",
       with(promotion(State::usable), [](auto& p) { p.estimatedDiscount = 15000; }),
       {},
       false,
       false,
       "Dùng được cho đơn này",
       Shade::green800,
       "Giảm ước tính 15,000đ",
       std::nullopt,
       std::nullopt,
       Shade::green100},
      {"without estimate",
       promotion(State::usable),
       {},
       false,
       false,
       "Dùng được cho đơn này",
       Shade::green800,
       "Chưa có mức giảm ước tính",
       std::nullopt,
       std::nullopt,
       Shade::green100},
      {"applied, blocked list and unusable state ignored",
       with(promotion(State::unusable),
            [](auto& p) {
              // Being applied takes precedence over blocking: despite the id and the name, blocked
              // is false, and the discount reads as already given. The unusable state still dims
              // the row and still supplies a reason against applying.
              p.applied = true;
              p.blockedBy = {9};
              p.estimatedDiscount = 45000;
            }),
       {"Trưa"},
       false,
       true,
       "Đang áp cho đơn này",
       Shade::green800,
       "Đã giảm 45,000đ",
       std::nullopt,
       kUnusable,
       Shade::blueGrey200},
      {"usable but blocked keeps its label",
       with(promotion(State::usable),
            [](auto& p) {
              // The state's own label stays in the status line, so the block is told in the
              // discount line instead: the names being replaced, then the estimate of 22500 as
              // "22,500đ".
              p.blockedBy = {21, 22};
              p.estimatedDiscount = 22500;
            }),
       {"Trưa", "Thành viên"},
       true,
       true,
       "Dùng được cho đơn này",
       Shade::green800,
       "Áp thay cho Trưa, Thành viên, còn giảm 22,500đ",
       std::nullopt,
       "Không áp chung được với ưu đãi đang áp: Trưa, Thành viên.",
       Shade::blueGrey200},
      {"blocked by unknown ids",
       with(promotion(State::usable),
            [](auto& p) {
              // The id 99 has no name, so the name list is empty, yet the row must still count as
              // blocked. This proves that blocked comes from the ids, and both texts fall back to
              // a wording without names.
              p.blockedBy = {99};
              p.estimatedDiscount = 1000;
            }),
       {},
       true,
       true,
       "Dùng được cho đơn này",
       Shade::green800,
       "Áp thay cho ưu đãi đang áp, còn giảm 1,000đ",
       std::nullopt,
       kBlockedAnon,
       Shade::blueGrey200},
      {"switchable and blocked shows the blocked reason",
       with(promotion(State::switchable),
            [](auto& p) {
              // Unlike a usable row, a switchable one puts the blocking text in the status line
              // itself. The entity's own message goes to the reason line and does not replace the
              // text for the disabled button. Without an estimate, the discount line says nothing
              // about a replacement.
              p.blockedBy = {21};
              p.reasonMessage = QStringLiteral("Chỉ một ưu đãi mỗi đơn");
            }),
       {"Trưa"},
       true,
       true,
       "Không áp chung được với ưu đãi đang áp: Trưa.",
       Shade::amber800,
       "Chưa có mức giảm ước tính",
       QStringLiteral("Chỉ một ưu đãi mỗi đơn"),
       "Không áp chung được với ưu đãi đang áp: Trưa.",
       Shade::blueGrey200},
      {"switchable, nothing blocks it",
       promotion(State::switchable),
       {},
       false,
       false,
       "Cần bỏ ưu đãi khác đang áp",
       Shade::amber800,
       "Chưa có mức giảm ước tính",
       std::nullopt,
       std::nullopt,
       Shade::amber100},
      {"needs a code it has",
       promotion(State::needsCode, 7, QStringLiteral("KIMO50K")),
       {},
       false,
       false,
       "Cần nhập mã",
       Shade::blue800,
       "Chưa có mức giảm ước tính",
       std::nullopt,
       std::nullopt,
       Shade::blue100},
      {"needs a code it lacks",
       promotion(State::needsCode, 7, QString()),
       {},
       false,
       false,
       "Cần nhập mã",
       Shade::blue800,
       "Chưa có mức giảm ước tính",
       std::nullopt,
       "Cần nhập mã của ưu đãi này trước khi áp.",
       Shade::blue100},
      {"no id and no code",
       promotion(State::usable, std::nullopt, QString()),
       {},
       false,
       false,
       "Dùng được cho đơn này",
       Shade::green800,
       "Chưa có mức giảm ước tính",
       std::nullopt,
       "Ưu đãi thiếu định danh — không gửi lên hệ thống được.",
       Shade::green100},
      {"unusable with a reason",
       with(promotion(State::unusable),
            [](auto& p) { p.reasonMessage = QStringLiteral("Đơn tối thiểu 500.000 đ"); }),
       {},
       false,
       true,
       kUnusable,
       Shade::blueGrey800,
       "Chưa có mức giảm ước tính",
       QStringLiteral("Đơn tối thiểu 500.000 đ"),
       QStringLiteral("Đơn tối thiểu 500.000 đ"),
       Shade::blueGrey200},
      {"unusable with an empty reason",
       with(promotion(State::unusable), [](auto& p) { p.reasonMessage = QString(); }),
       {},
       false,
       true,
       kUnusable,
       Shade::blueGrey800,
       "Chưa có mức giảm ước tính",
       std::nullopt,
       kUnusable,
       Shade::blueGrey200},
      {"usable hides its reason",
       with(promotion(State::usable), [](auto& p) { p.reasonMessage = QStringLiteral("Tự áp dụng"); }),
       {},
       false,
       false,
       "Dùng được cho đơn này",
       Shade::green800,
       "Chưa có mức giảm ước tính",
       std::nullopt,
       std::nullopt,
       Shade::green100},
  };
  for (const Case& c : cases) {
    // Names the failing row of the table, since the expectations below share the same lines for
    // all cases.
    SCOPED_TRACE(c.name);
    const PromotionRow::View view = PromotionRow::viewOf(c.promotion, c.blockedBy);
    EXPECT_EQ(view.blocked, c.blocked);
    EXPECT_EQ(view.dimmed, c.dimmed);
    EXPECT_EQ(view.statusLine, c.statusLine);
    EXPECT_EQ(view.statusColor, c.statusColor);
    EXPECT_EQ(view.discountLine, c.discountLine);
    // Derived from the input instead of a table column. An estimate may be absent, which is not
    // the same as a discount of zero.
    EXPECT_EQ(view.hasEstimate, c.promotion.estimatedDiscount.has_value());
    EXPECT_EQ(view.reason, c.reason);
    EXPECT_EQ(view.applyDisabledReason, c.disabled);
    EXPECT_EQ(view.border, c.border);
    // Background and name colour depend on dimming alone, so they are computed from that column
    // and need none of their own.
    EXPECT_EQ(view.background, c.dimmed ? Shade::blueGrey50 : QColor(Qt::white));
    EXPECT_EQ(view.nameColor, c.dimmed ? Shade::blueGrey600 : Shade::blueGrey900);
  }
}

TEST(EnginePromotionItemTest, ActionFollowsTheRowAndThePendingFlag) {
  // Must come before the items are built, because the button labels and tooltips are compared with
  // Vietnamese text.
  AppLocalizations::setCurrentLocale(QStringLiteral("vi"));
  // Both counters are shared by the three items below and captured by reference, so the expected
  // counts carry over from one item to the next.
  int applied = 0;
  int removed = 0;

  EnginePromotionEntity blocked = promotion(State::usable);
  blocked.blockedBy = {21};
  EnginePromotionItem row(
      blocked, [&] { ++applied; }, [&] { ++removed; }, false, {"Trưa"});
  EXPECT_EQ(row.actionButton()->label(), "Áp dụng");
  EXPECT_FALSE(row.actionButton()->isEnabled());
  // The explanation hangs on the holder around the button and is the same text that
  // applyDisabledReason returns. For a row that can be applied, the tooltip is empty.
  EXPECT_EQ(row.actionHolder()->toolTip(), "Không áp chung được với ưu đãi đang áp: Trưa.");
  EXPECT_EQ(row.applyDisabledReason(), row.actionHolder()->toolTip());

  EnginePromotionItem usable(
      promotion(State::usable), [&] { ++applied; }, [&] { ++removed; }, false, {});
  EXPECT_TRUE(usable.actionHolder()->toolTip().isEmpty());
  usable.actionButton()->click();
  EXPECT_EQ(applied, 1);
  // While pending, the button shows loading and swallows clicks, which keeps a second request from
  // being started: the count stays at 1 after the next click.
  usable.setPending(true);
  EXPECT_TRUE(usable.actionButton()->isLoading());
  usable.actionButton()->click();
  EXPECT_EQ(applied, 1);

  // Unusable and blocked at once, but already applied. For such a state viewOf still reports a
  // reason against applying, and that must not stop removal: the button reads "Gỡ" and its click
  // reaches the second callback.
  EnginePromotionEntity on = promotion(State::unusable);
  on.applied = true;
  on.blockedBy = {21};
  EnginePromotionItem appliedRow(
      on, [&] { ++applied; }, [&] { ++removed; }, false, {"Trưa"});
  EXPECT_EQ(appliedRow.actionButton()->label(), "Gỡ");
  EXPECT_EQ(appliedRow.actionButton()->variant(), KimoButtonVariant::outline);
  appliedRow.actionButton()->click();
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(appliedRow.statusView()->text(), "Đang áp cho đơn này");

  // Italic grey line without an estimate; no description line when it is empty.
  EXPECT_TRUE(usable.discountView()->font().italic());
  // Optional lines are not created at all when there is nothing to show, so callers have to expect
  // a null view.
  EXPECT_EQ(usable.descriptionView(), nullptr);
  EXPECT_EQ(usable.reasonView(), nullptr);
}
