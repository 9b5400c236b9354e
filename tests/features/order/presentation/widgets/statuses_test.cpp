/*
 * Checks the timeline of an order: which steps a status and service type lead to, how they change
 * in place, and how they look on screen. Statuses holds either a row of StatusItem steps or a
 * notice for cancelled and unknown statuses. Each item works out its own phase and label, and the
 * current one pulses while visible. The later tests mount the timeline in the info tab to check
 * layout and line breaks, then test wrapping on single items.
 */
#include "features/order/presentation/widgets/statuses.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>

#include "features/order/presentation/widgets/general_info_tab.h"
#include "features/order/presentation/widgets/status_item.h"
#include "support/async_test.h"
#include "support/order_panel_harness.h"

namespace {

using Phase = StatusItem::Phase;

// Reduces an item to what the user sees, so that whole timelines can be compared as values. QList
// needs the equality operator for that.
struct Shown {
  Phase phase;
  QString label;
  bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as Shown.
// Without it, a failure would not show readable labels.
void PrintTo(const Shown& s, std::ostream* os) {
  *os << "{" << static_cast<int>(s.phase) << ", " << s.label.toStdString() << "}";
}

QList<Shown> shown(const Statuses& statuses) {
  QList<Shown> steps;
  for (const StatusItem* item : statuses.items()) steps.append({item->phase(), item->label()});
  return steps;
}

// Lists type before status, whereas the Statuses constructor and setStatus take status first. Both
// are int, so the compiler would not notice a swap.
struct TimelineCase {
  const char* name;
  int type;
  int status;
  QList<Shown> steps;
};

}  // namespace

TEST(StatusesTest, StepsFollowTheServiceTypeAndStatus) {
  // Statuses 1 and 11 give four steps with the deposit as a step of its own; 3, 5 and 8 give three
  // that start with the deposit already made. A step without a label still counts as a step.
  const QList<TimelineCase> cases = {
      {"on-site waiting for confirmation",
       3,
       1,
       {{Phase::passed, "Đã xác nhận"},
        {Phase::next, "Chờ đặt cọc"},
        {Phase::next, "Đang phục vụ"},
        {Phase::next, "Hoàn thành"}}},
      {"on-site asking for the bill",
       3,
       8,
       {{Phase::passed, "Đã đặt cọc"}, {Phase::current, "Yêu cầu tính tiền"}, {Phase::next, "Hoàn thành"}}},
      {"delivery prepared",
       1,
       3,
       {{Phase::passed, "Đã đặt cọc"}, {Phase::passed, "Đã chế biến"}, {Phase::next, "Đang giao hàng"}}},
      {"on-site complete",
       3,
       5,
       {{Phase::passed, "Đã đặt cọc"}, {Phase::passed, "Đã thanh toán"}, {Phase::passed, "Hoàn thành"}}},
      {"take-away prepared: the delivery step has no label",
       0,
       3,
       {{Phase::passed, "Đã đặt cọc"}, {Phase::next, "Đang phục vụ"}, {Phase::next, ""}}},
      {"delivery waiting for a deposit",
       1,
       11,
       {{Phase::passed, "Đã xác nhận"},
        {Phase::current, "Chờ đặt cọc"},
        {Phase::next, "Đã chế biến"},
        {Phase::next, "Đang giao hàng"}}},
  };
  for (const TimelineCase& c : cases) {
    SCOPED_TRACE(c.name);
    Statuses statuses(c.status, c.type);
    EXPECT_EQ(shown(statuses), c.steps);
    EXPECT_EQ(statuses.notice(), nullptr);
  }
}

TEST(StatusesTest, CancelledOrderShowsTheRedBoxAndNoSteps) {
  Statuses statuses(6, 1);
  EXPECT_TRUE(statuses.items().isEmpty());
  ASSERT_NE(statuses.notice(), nullptr);
  EXPECT_EQ(statuses.noticeText(), "Đã hủy");
}

TEST(StatusesTest, UnknownStatusShowsANeutralBox) {
  Statuses statuses(14, 3);
  // A number with no known meaning gives a notice too, so the timeline is not simply left blank.
  EXPECT_TRUE(statuses.items().isEmpty());
  EXPECT_EQ(statuses.noticeText(), "Trạng thái không xác định");
}

TEST(StatusesTest, FollowsTheOrderWhenItChangesInPlace) {
  Statuses statuses(1, 3);
  ASSERT_EQ(statuses.items().size(), 4);

  statuses.setStatus(7, 3);  // same steps but the first: built again
  ASSERT_EQ(statuses.items().size(), 3);
  EXPECT_EQ(shown(statuses).at(1), (Shown{Phase::current, "Đang phục vụ"}));

  // Kept to compare the pointer: the same object after the next call means that the item was
  // updated and not replaced.
  StatusItem* kept = statuses.items().at(1);
  statuses.setStatus(8, 3);  // same steps: the items are evaluated again
  EXPECT_EQ(statuses.items().at(1), kept);
  EXPECT_EQ(kept->label(), "Yêu cầu tính tiền");
  statuses.setStatus(6, 3);
  EXPECT_TRUE(statuses.items().isEmpty());
  EXPECT_EQ(statuses.noticeText(), "Đã hủy");
}

TEST(StatusesTest, OnlyTheCurrentStepPulsesOneSecondEachWayWhileShown) {
  QWidget window;
  // The window owns the timeline as its parent and lets the test show and hide it, which the pulse
  // depends on.
  auto* statuses = new Statuses(8, 3, &window);
  window.show();
  const QList<StatusItem*> items = statuses->items();
  ASSERT_EQ(items.size(), 3);
  EXPECT_FALSE(items[0]->isPulsing());
  EXPECT_FALSE(items[2]->isPulsing());
  StatusItem* current = items[1];
  ASSERT_TRUE(current->isPulsing());

  QVariantAnimation* pulse = current->pulse();
  // One cycle covers both directions, one second up and one second down, and -1 repeats it without
  // end.
  EXPECT_EQ(pulse->duration(), 2000);
  EXPECT_EQ(pulse->loopCount(), -1);
  // Setting the time by hand avoids waiting. Opacity rises evenly from 0.5 at 0 to 1.0 at 1000 and
  // falls again, so 500 and 1500 both give 0.75.
  pulse->setCurrentTime(0);
  EXPECT_DOUBLE_EQ(current->markerOpacity(), 0.5);
  pulse->setCurrentTime(500);
  EXPECT_NEAR(current->markerOpacity(), 0.75, 1e-6);
  pulse->setCurrentTime(1000);
  EXPECT_DOUBLE_EQ(current->markerOpacity(), 1.0);
  pulse->setCurrentTime(1500);
  EXPECT_NEAR(current->markerOpacity(), 0.75, 1e-6);
  EXPECT_DOUBLE_EQ(items[0]->markerOpacity(), 1.0);

  window.hide();
  EXPECT_FALSE(current->isPulsing());
  window.show();
  EXPECT_TRUE(current->isPulsing());
  // The pointer current is still read afterwards, so this relies on status 5 reusing the items
  // built for status 8.
  statuses->setStatus(5, 3);  // now passed: the pulse stops
  EXPECT_FALSE(current->isPulsing());
}

TEST(StatusesTest, InTheDetailPanelEveryStepShowsWholeAndLabelsBreakOnlyBetweenWords) {
  OrderPanelHarness h;
  auto* tab = new GeneralInfoTab(h.detail.get(), h.action.get());
  tab->setFixedWidth(GeneralInfoTab::kWidth);
  // Short enough for the panel's scroll bar to take its share of the width.
  h.mount(tab, {GeneralInfoTab::kWidth, 500});
  // Counts wrapped labels, so the check on line breaks cannot pass merely because no label was
  // ever broken.
  int wrapped = 0;
  for (int type : {0, 1, 2, 3}) {
    // Status 6 is left out because a cancelled order has no steps and would stop the test at the
    // check for an empty list.
    for (int status : {1, 11, 12, 13, 2, 3, 4, 7, 8, 9, 10, 5}) {
      // Packs both values into one number: 311 stands for type 3 with status 11.
      SCOPED_TRACE(type * 100 + status);
      tab->setOrder(OrderPanelHarness::order(type, status));
      Statuses* statuses = tab->statuses();
      auto* scroll = statuses->findChild<QScrollArea*>();
      ASSERT_NE(scroll, nullptr);
      QWidget* viewport = scroll->viewport();
      const QList<StatusItem*> items = statuses->items();
      ASSERT_FALSE(items.isEmpty());
      // Once laid out, every step has its full size.
      ASSERT_TRUE(waitUntil(
          [&] {
            // Items must not be measured before the layout has settled; until then a width says
            // nothing about the final one.
            return viewport->width() > 200 &&
                   std::all_of(items.begin(), items.end(), [](const StatusItem* item) {
                     return item->width() >= item->sizeHint().width();
                   });
          },
          1000));
      for (const StatusItem* item : items) {
        // Mapped into the viewport, so a step that could be reached only by scrolling fails.
        const QRect box(item->mapTo(viewport, QPoint(0, 0)), item->size());
        EXPECT_TRUE(viewport->rect().contains(box)) << item->label().toStdString();
        // Joining with one space restores the label only if the breaks replaced spaces; a break
        // inside a word would add one.
        EXPECT_EQ(item->lines().join(QLatin1Char(' ')), item->label());
        if (item->lines().size() > 1) ++wrapped;
      }
    }
  }
  EXPECT_GT(wrapped, 0);
}

TEST(StatusesTest, LongLabelsBreakAfterTheirShortFirstWords) {
  // With longLabels, "Yêu cầu tính tiền" breaks after two words and "Đang thanh toán" after one,
  // while the two-word "Hoàn thành" stays whole. The setting every splits that one as well.
  const struct {
    StatusItem::Wrap wrap;
    int status;
    QStringList lines;
  } cases[] = {
      {StatusItem::Wrap::none, 8, {"Yêu cầu tính tiền"}},
      {StatusItem::Wrap::longLabels, 8, {"Yêu cầu", "tính tiền"}},
      {StatusItem::Wrap::longLabels, 9, {"Đang", "thanh toán"}},
      {StatusItem::Wrap::longLabels, 5, {"Hoàn thành"}},
      {StatusItem::Wrap::every, 5, {"Hoàn", "thành"}},
  };
  for (const auto& c : cases) {
    StatusItem item(c.status, {c.status}, 3);
    item.setWrap(c.wrap);
    EXPECT_EQ(item.lines(), c.lines) << c.status;
  }
}
