/*
 * Drives a RestaurantDropdown with profiles from a canned AuthRepository and checks the combo
 * box's state as well as the text it paints. The fixture wires repository, AuthCubit and picker
 * together; signIn() runs the login, after which the picker fills itself from the cubit's profile.
 * The two tests on long names read painted text back through paintedLabel(), because currentText()
 * gives the whole name even when the box shows a cut one. The last test repeats that check inside
 * the order list page of a running station, including the tooltip and the open menu.
 */
#include "features/restaurant/presentation/widgets/restaurant_dropdown.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QHelpEvent>
#include <QJsonArray>
#include <QStyleOptionComboBox>
#include <QToolTip>

#include "core/storage/shared_prefs.h"
#include "di/service_locator.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/order/presentation/pages/order_list_page.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/demo_orders.h"
#include "support/recording_realtime_connector.h"
#include "support/station_harness.h"
#include "support/station_look.h"
#include "support/test_prefs.h"
#include "support/text_paint_recorder.h"

namespace {

// Signs in at once with the given restaurants; the profile can be held back.
class InstantAuthRepository : public AuthRepository {
 public:
  QCoro::Task<Result<AuthResponse>> login(QString, QString, int) override {
    co_return AuthResponse{QStringLiteral("tok"), 4102444800};
  }
  QCoro::Task<Result<Profile>> getProfile() override {
    // A withheld profile still leaves the login itself successful, which gives a session with a
    // token but no restaurants yet.
    if (withholdProfile) co_return ServerFailure(QStringLiteral("later"));
    co_return profile;
  }
  Profile profile;
  bool withholdProfile = false;
};

// Member order matters here: the cubit holds a pointer to the repository and the picker one to the
// cubit, so each is built after, and destroyed before, what it points to.
class RestaurantDropdownTest : public ::testing::Test {
 protected:
  RestaurantDropdownTest() : cubit_(&repository_), picker_(AppScope{&cubit_, nullptr}) {
    // The locator gets the address of a member, so the destructor resets it while realtime_ still
    // exists.
    sl.registerInstance<RealtimeConnector>(&realtime_);
    repository_.profile.name = QStringLiteral("Lan");
    repository_.profile.restaurantList = {{12, QStringLiteral("Kimo Phở - Nguyễn Huệ")},
                                          {27, QStringLiteral("Kimo Phở - Thảo Điền")}};
    picker_.setOnChanged([this](const RestaurantDto& picked) { changes_.append(picked); });
  }
  ~RestaurantDropdownTest() override { sl.reset(); }
  // The credentials are arbitrary, since the repository ignores them.
  void signIn() { runTask(cubit_.login(QStringLiteral("1"), QStringLiteral("2"), 0)); }

  TestPrefs prefs_;
  RecordingRealtimeConnector realtime_;
  InstantAuthRepository repository_;
  AuthCubit cubit_;
  RestaurantDropdown picker_;
  QList<RestaurantDto> changes_;
};

const QString kLongName = QStringLiteral("Kimo Phở - Nguyễn Huệ - Chi nhánh Quận Một, Tầng Hai");

// The name's line as the closed box paints it, and the room it has: from the
// icon painted before it to the end of the box's field (where the arrow's part begins).
struct PaintedLabel {
  QString text;
  QRectF box;
  QRectF room;
};

// Gives an empty label unless exactly one line of text and at least one picture were painted. An
// empty label also passes fits(), so the tests compare its text as well.
PaintedLabel paintedLabel(QComboBox* box) {
  const TextPaintRecorder recorder(box);
  PaintedLabel label;
  const QList<TextPaintRecorder::Run> lines = recorder.lines();
  if (lines.size() != 1 || recorder.pictures().isEmpty()) return label;
  label.text = lines.first().text;
  label.box = lines.first().box;
  // The same style query that lays out the box is repeated here with a hand-filled option; icon
  // and icon size are set because initFrom() copies only general widget state such as rectangle,
  // palette and font.
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.iconSize = box->iconSize();
  option.currentIcon = box->itemIcon(box->currentIndex());
  const QRect field =
      box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
  const QRectF icon = recorder.pictures().first();
  // QRectF's right edge is x + width, while QRect::right() is one less, so the field is converted
  // before its corner is taken. Otherwise the room would come out a pixel too narrow.
  label.room = QRectF(QPointF(icon.right(), field.top()), QRectF(field).bottomRight());
  return label;
}

// Whether the painted line lies inside the room, give or take rounding.
bool fits(const PaintedLabel& label) {
  return label.box.left() >= label.room.left() && label.box.right() <= label.room.right() + 0.5;
}

// The shown text is the whole name, or a start of it closed by "…".
bool cutFrom(const QString& shown, const QString& name) {
  // The size test asks for at least five characters of the name before the ellipsis, so a lone "…"
  // does not pass. For "Kimo Phở…", chopped(1) leaves "Kimo Phở", which must begin the name.
  return shown.endsWith(QChar(0x2026)) && shown.size() > 5 && name.startsWith(shown.chopped(1));
}

}  // namespace

TEST_F(RestaurantDropdownTest, TakesNoSpaceUntilTheProfileIsThere) {
  EXPECT_TRUE(picker_.isHidden());
  repository_.withholdProfile = true;
  signIn();
  EXPECT_FALSE(cubit_.state().token.isEmpty());
  EXPECT_TRUE(picker_.isHidden());
  repository_.withholdProfile = false;
  // Only the profile is fetched again, with no second login: the picker has to appear on the
  // profile's arrival alone.
  runTask(cubit_.onGetProfile());
  EXPECT_FALSE(picker_.isHidden());
  EXPECT_EQ(picker_.comboBox()->count(), 2);
}

TEST_F(RestaurantDropdownTest, ShowsTheSelectedOrTheFirstRestaurant) {
  signIn();
  EXPECT_EQ(picker_.comboBox()->currentText(), QStringLiteral("Kimo Phở - Nguyễn Huệ"));
  picker_.setSelectedId(27);
  EXPECT_EQ(picker_.comboBox()->currentText(), QStringLiteral("Kimo Phở - Thảo Điền"));
  // No restaurant has id 99, so the selection falls back to the first one instead of staying on
  // 27. Selecting from code is also expected not to call the change action, hence the empty
  // changes_ below.
  picker_.setSelectedId(99);
  EXPECT_EQ(picker_.comboBox()->currentText(), QStringLiteral("Kimo Phở - Nguyễn Huệ"));
  EXPECT_TRUE(changes_.isEmpty());
}

TEST_F(RestaurantDropdownTest, PickingCallsTheChangeAction) {
  signIn();
  // QComboBox emits activated() for a user's choice and not for setCurrentIndex(), so emitting it
  // by hand stands in for a click on the second row, the restaurant with id 27.
  Q_EMIT picker_.comboBox()->activated(1);
  ASSERT_EQ(changes_.size(), 1);
  EXPECT_EQ(changes_.first(), (RestaurantDto{27, QStringLiteral("Kimo Phở - Thảo Điền")}));
}

TEST_F(RestaurantDropdownTest, OneRestaurantGivesOneChoiceAndNoneADisabledBox) {
  repository_.profile.restaurantList = {{5, QStringLiteral("Kimo Bún")}};
  signIn();
  EXPECT_EQ(picker_.comboBox()->count(), 1);
  EXPECT_EQ(picker_.comboBox()->currentText(), QStringLiteral("Kimo Bún"));

  // The same picker now gets an empty list, so the old row must be removed and not merely left in
  // a disabled box.
  repository_.profile.restaurantList.clear();
  runTask(cubit_.onGetProfile());
  EXPECT_EQ(picker_.comboBox()->count(), 0);
  EXPECT_FALSE(picker_.comboBox()->isEnabled());
  EXPECT_EQ(picker_.comboBox()->placeholderText(), RestaurantDropdown::noRestaurantText);
}

TEST_F(RestaurantDropdownTest, TheMenuOpensUnderTheBoxWithEveryRestaurantInsideTheWindow) {
  struct MenuCase {
    int restaurants;
    int selected;  // index of the selected restaurant
    QSize window;
  };
  // The cases cover a short list, a list longer than the ten rows shown at once, and a low window
  // that has too little height for ten rows. The selected row is at or near the end, where a menu
  // aligned to the current item would not start under the box.
  const QList<MenuCase> cases = {
      {2, 1, {760, 560}}, {6, 5, {760, 560}}, {14, 9, {760, 560}}, {14, 13, {760, 300}}};
  for (const MenuCase& c : cases) {
    // Restaurants and window height are packed into one number: 14 restaurants in a window 300
    // high are traced as 14300.
    SCOPED_TRACE(c.restaurants * 1000 + c.window.height());
    repository_.profile.restaurantList.clear();
    for (int i = 0; i < c.restaurants; ++i) {
      repository_.profile.restaurantList.append(
          {100 + i, QStringLiteral("Kimo Phở - Chi nhánh %1").arg(i + 1)});
    }
    signIn();
    QWidget window;
    window.resize(c.window);
    auto* picker = new RestaurantDropdown(AppScope{&cubit_, nullptr}, &window);
    // At a window width of 760 the picker spans x 436 to 736, which leaves 24 pixels to the
    // window's right edge.
    picker->setGeometry(c.window.width() - 324, 12, 300, 40);
    // Ids run from 100 in list order, so index 9 is restaurant 109.
    picker->setSelectedId(100 + c.selected);
    window.show();

    QComboBox* box = picker->comboBox();
    box->showPopup();
    // The popup's list lives in a top-level container of its own, and its geometry is therefore in
    // global coordinates, as are the two areas mapped below.
    QWidget* menu = box->view()->window();
    ASSERT_NE(menu, &window);
    const QRect boxArea(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect windowArea(window.mapToGlobal(QPoint(0, 0)), window.size());
    EXPECT_EQ(menu->geometry().left(), boxArea.left());
    // QRect::bottom() is the last row inside the rectangle: a box at y 12 and 40 high ends at 51,
    // and the menu must start at 52.
    EXPECT_EQ(menu->geometry().top(), boxArea.bottom() + 1);
    EXPECT_GE(menu->width(), boxArea.width());
    EXPECT_TRUE(windowArea.contains(menu->geometry()))
        << menu->geometry().bottom() << " " << windowArea.bottom();
    EXPECT_LE(menu->height(), 400 + 12);
    // Up to ten restaurants show at once, each whole.
    const QRect viewport = box->view()->viewport()->rect();
    // Rows clipped by the viewport are not counted, so 14 restaurants must give exactly 10,
    // wherever the list is scrolled to.
    const int whole = std::min(c.restaurants, 10);
    int shown = 0;
    for (int i = 0; i < c.restaurants; ++i) {
      if (viewport.contains(box->view()->visualRect(box->model()->index(i, 0)))) ++shown;
    }
    // In the low window the menu has to shrink to stay inside, so the number of whole rows is not
    // checked there.
    if (c.window.height() > 500) {
      EXPECT_EQ(shown, whole);
    }
    box->hidePopup();
  }
}

TEST_F(RestaurantDropdownTest, TheClosedBoxCutsANameTooWideForItWithAnEllipsisThatFitsAsItIsResized) {
  const StationLook look;
  repository_.profile.restaurantList = {{12, kLongName}, {5, QStringLiteral("Kimo Bún")}};
  signIn();
  QWidget window;
  window.resize(800, 80);
  auto* picker = new RestaurantDropdown(AppScope{&cubit_, nullptr}, &window);
  window.show();
  QComboBox* box = picker->comboBox();
  // Read while the long name, first in the list, is the current one, so the third case checks that
  // the picker's own size hint is wide enough for it.
  const int preferred = picker->sizeHint().width();
  const struct {
    qint64 restaurant;
    int width;
    bool whole;
  } cases[] = {
      {12, 300, false},  // the most the order list header gives it
      {12, 240, false},
      {12, preferred, true},
      {5, 300, true},
  };
  // One picker goes through the widths in turn, so a cut computed for an earlier width or name
  // would show up as a wrong label.
  for (const auto& c : cases) {
    const QString name = c.restaurant == 12 ? kLongName : QStringLiteral("Kimo Bún");
    SCOPED_TRACE(QStringLiteral("%1 at %2").arg(name).arg(c.width).toStdString());
    picker->setSelectedId(c.restaurant);
    picker->setGeometry(10, 20, c.width, 40);
    // Cutting concerns the painting only; the item's text must stay whole.
    EXPECT_EQ(box->currentText(), name);
    const PaintedLabel label = paintedLabel(box);
    EXPECT_TRUE(fits(label)) << label.box.left() << "-" << label.box.right() << " in " << label.room.left()
                             << "-" << label.room.right();
    if (c.whole) {
      EXPECT_EQ(label.text, name);
    } else {
      EXPECT_TRUE(cutFrom(label.text, name)) << label.text.toStdString();
    }
  }
}

TEST(RestaurantDropdownInOrderListTest, AtTheStationsSizeALongNameEndsInAnEllipsisInTheBoxAndItsMenuRow) {
  const StationLook look;
  StationHarness station;
  DemoOrders::serve(station.server);
  // The lambda is called on the spot, so the route gets one finished reply: the demo profile with
  // its restaurants replaced by a long and a shorter name.
  station.server.on("GET", "/core/v1/staff/getUserProfile", [] {
    QJsonObject profile = DemoData::staffProfile();
    profile["restaurantList"] =
        QJsonArray{QJsonObject{{"id", 12}, {"name", kLongName}},
                   QJsonObject{{"id", 27}, {"name", QStringLiteral("Kimo Phở - Nguyễn Huệ")}}};
    return FakeReply::ok(profile);
  }());
  // Token and expiry must be stored before start(), so that the station finds a session that is
  // valid for another hour.
  SharedPrefs::setAccessToken(DemoData::staffToken);
  SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
  station.start();
  ASSERT_TRUE(station.waitForPath("/"));
  station.router->go("/orders");
  auto* page = station.page<OrderListPage>();
  ASSERT_NE(page, nullptr);
  RestaurantDropdown* picker = page->restaurantPicker();
  // The profile arrives asynchronously, so the picker may still be hidden or empty when the page
  // opens.
  ASSERT_TRUE(waitUntil([&] { return picker->isVisible() && picker->comboBox()->count() == 2; }));
  QComboBox* box = picker->comboBox();
  EXPECT_EQ(station.window->size(), QSize(1280, 800));

  const PaintedLabel label = paintedLabel(box);
  EXPECT_TRUE(cutFrom(label.text, kLongName)) << label.text.toStdString();
  EXPECT_TRUE(fits(label)) << label.box.right() << " > " << label.room.right();
  EXPECT_EQ(box->currentText(), kLongName);
  // A help event is sent directly, with no wait for the hover delay. The tooltip must give the
  // whole name that the box cuts.
  QHelpEvent hover(QEvent::ToolTip, box->rect().center(), box->mapToGlobal(box->rect().center()));
  QApplication::sendEvent(box, &hover);
  EXPECT_EQ(QToolTip::text(), kLongName);
  // The tooltip is shared by the whole application and would otherwise stay open over the menu.
  QToolTip::hideText();

  // In the menu the long name's row is cut the same way; the other shows whole.
  box->showPopup();
  QAbstractItemView* menu = box->view();
  // The painted lines are matched to the rows by index, so this needs one line for each row,
  // painted from top to bottom; the size check guards the indexing below.
  const QList<TextPaintRecorder::Run> rows = TextPaintRecorder(menu->viewport()).lines();
  ASSERT_EQ(rows.size(), 2);
  for (int row = 0; row < 2; ++row) {
    const QRectF area = menu->visualRect(box->model()->index(row, 0));
    EXPECT_TRUE(area.contains(rows[row].box)) << row;
    EXPECT_EQ(box->itemData(row, Qt::ToolTipRole).toString(), box->itemText(row));
  }
  EXPECT_TRUE(cutFrom(rows[0].text, kLongName)) << rows[0].text.toStdString();
  EXPECT_EQ(rows[1].text, QStringLiteral("Kimo Phở - Nguyễn Huệ"));
  box->hidePopup();

  // Picked, the name that fits shows whole in the box.
  box->setCurrentIndex(1);
  // setCurrentIndex() changes only the box. The activated signal is what tells the page about the
  // choice.
  Q_EMIT box->activated(1);
  ASSERT_TRUE(waitUntil([&] { return page->selectedRestaurantId() == 27; }));
  const PaintedLabel picked = paintedLabel(box);
  EXPECT_EQ(picked.text, QStringLiteral("Kimo Phở - Nguyễn Huệ"));
  EXPECT_TRUE(fits(picked)) << picked.box.right() << " > " << picked.room.right();
}
