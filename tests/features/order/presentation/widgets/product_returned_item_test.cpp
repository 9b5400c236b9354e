/*
 * Tests the row for a returned product: its name, the returned quantity as a whole number, and its
 * picture. Quantities are checked through the static quantityText and through a built row.
 * Pictures are fetched by constructing the row with a preview address and waiting for its picture
 * view to report an image or a failure.
 */
#include "features/order/presentation/widgets/product_returned_item.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/storage/shared_prefs.h"
#include "features/order/presentation/widgets/picture_box.h"
#include "support/async_test.h"
#include "support/order_panel_harness.h"

namespace {

// The quantity of 2.5 has a fraction so that cutting it to 2 can be seen. An empty preview means
// there is nothing to load.
OrderItemEntity returnedLine(const QString& preview) {
  OrderItemEntity line;
  line.product.name = QStringLiteral("Bánh mì chảo");
  line.product.avatar = AvatarEntity{};
  line.product.avatar->preview = preview;
  line.returnedQuantity = 2.5;
  return line;
}

}  // namespace

TEST(ProductReturnedItemTest, ShowsTheNameInCapitalsAndTheWholeReturnedQuantity) {
  OrderPanelHarness h;
  ProductReturnedItem item(returnedLine(QString()));
  EXPECT_EQ(item.nameView()->text(), "BÁNH MÌ CHẢO");
  EXPECT_EQ(item.quantityView()->text(), "2");
  EXPECT_EQ(ProductReturnedItem::quantityText(3.0), "3");
  EXPECT_FALSE(item.pictureView()->hasImage());
  EXPECT_FALSE(item.pictureView()->isLoading());
}

TEST(ProductReturnedItemTest, QuantityBeyondTheIntegerRangeIsHeldToItAndNaNShowsZero) {
  // 9223372036854774784 is the largest double below 2^63 and still fits a signed 64-bit integer.
  // The next one, 2^63, does not, and converting it would be undefined, so it is held to the
  // maximum.
  const std::pair<double, const char*> cases[] = {
      {-2.5, "-2"},
      {9223372036854774784.0, "9223372036854774784"},
      {9223372036854775808.0, "9223372036854775807"},
      {1e300, "9223372036854775807"},
      {-1e300, "-9223372036854775808"},
      {std::numeric_limits<double>::infinity(), "9223372036854775807"},
      {-std::numeric_limits<double>::infinity(), "-9223372036854775808"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const auto& [quantity, expected] : cases) {
    EXPECT_EQ(ProductReturnedItem::quantityText(quantity), expected) << quantity;
  }
  OrderPanelHarness h;
  OrderItemEntity line = returnedLine(QString());
  line.returnedQuantity = 1e300;
  ProductReturnedItem item(line);
  EXPECT_EQ(item.quantityView()->text(), "9223372036854775807");
}

TEST(ProductReturnedItemTest, LoadsThePreviewOverHttpWithoutTheToken) {
  OrderPanelHarness h;
  // Without a stored token the missing header below would prove nothing.
  SharedPrefs::setAccessToken(QStringLiteral("secret-token"));
  ProductReturnedItem web(returnedLine(h.pictureUrl(QStringLiteral("/img/banh-mi.png"))));
  ASSERT_TRUE(waitUntil([&] { return web.pictureView()->hasImage(); }));
  const auto request = h.rest.server.lastRequest(QStringLiteral("GET"), QStringLiteral("/img/banh-mi.png"));
  ASSERT_TRUE(request);
  EXPECT_FALSE(request->hasHeader("Authorization"));

  ProductReturnedItem local(returnedLine(QStringLiteral("file:///etc/hostname")));
  // A file address fails at once, so there is no wait here.
  EXPECT_TRUE(local.pictureView()->isFailed());

  // Loading starts when the row is constructed, so the 404 has to be registered before that.
  h.rest.server.on(QStringLiteral("GET"), QStringLiteral("/img/gone.png"), FakeReply::error(404, "gone"));
  ProductReturnedItem missing(returnedLine(h.rest.server.baseUrl().toString() + "/img/gone.png"));
  ASSERT_TRUE(waitUntil([&] { return missing.pictureView()->isFailed(); }));
  EXPECT_FALSE(missing.pictureView()->hasImage());
}
