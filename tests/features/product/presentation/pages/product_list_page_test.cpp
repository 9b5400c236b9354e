/*
 * Shows the product page on top of a cubit, repository and client that talk to a fake server, and
 * checks which of its views appears for each answer. Opening the page starts a load; tests then
 * wait for the view to change before reading cards or texts, since answers and pictures arrive
 * through the event loop. The picture loader reaches the widgets through the global service
 * locator, so the fixture fills it before a page exists and clears it after the page is gone.
 * Three placeholder pages are checked at the end without any of this.
 */
#include "features/product/presentation/pages/product_list_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QScrollArea>
#include <QTest>

#include "core/network/api_client.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/network_image.h"
#include "core/services/image_loader.h"
#include "di/service_locator.h"
#include "features/product/data/datasources/product_remote_data_source.h"
#include "features/product/data/repositories/product_repository_impl.h"
#include "features/product/presentation/cubit/product_cubit.h"
#include "features/product/presentation/pages/attribute_list_page.h"
#include "features/product/presentation/pages/category_list_page.h"
#include "features/product/presentation/pages/inventory_list_page.h"
#include "features/product/presentation/widgets/product_card.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/test_images.h"
#include "support/test_prefs.h"

namespace {

const QString kPath = QStringLiteral("/api/v1/admin/products");

QByteArray png() { return solidPng(QColor(0x4C, 0xAF, 0x50)); }

class ProductListPageTest : public ::testing::Test {
 protected:
  ProductListPageTest()
      : client_(&network_, server_.baseUrl().toString()),
        loader_(&network_),
        source_(&client_),
        repository_(&source_),
        cubit_(&repository_) {
    // The token is set before any request, so a test can tell which requests carry it.
    SharedPrefs::setAccessToken(QStringLiteral("staff-token"));
    // The locator is global, so whatever an earlier test registered is dropped before this
    // fixture's loader goes in.
    sl.reset();
    sl.registerInstance<ImageLoader>(&loader_);
    server_.on("GET", "/img/pho.png", FakeReply::withRaw(200, png(), "image/png"));
    server_.on("GET", "/img/gone.png", FakeReply::error(404, "gone"));
  }
  ~ProductListPageTest() override {
    // The page goes first, while the cubit and the registered loader it may use still exist. Left
    // to the member order, it would be destroyed after the locator is cleared at the end of this
    // body.
    page_.reset();
    // Objects handed to deleteLater wait for the event loop, which no longer runs here. A null
    // receiver delivers the pending deletions of every object, before the loader and the network
    // manager go away.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sl.reset();
  }

  QJsonObject product(qint64 id, const QString& name, double price, double discount, const QString& unit,
                      const QString& picture) const {
    QJsonObject json{{"id", id}, {"name", name}, {"price", price}, {"price_discount", discount}};
    // A null string leaves the key out altogether. An empty string that is not null would still
    // send a unit, because isNull tells the two apart.
    if (!unit.isNull()) json.insert("product_unit", QJsonObject{{"id", 1}, {"name", unit}, {"type", "unit"}});
    if (!picture.isNull()) {
      // A path such as "/img/pho.png" is resolved against the fake server's address, known only
      // once it is up. Anything else, such as a file URL, goes into the JSON unchanged.
      const QString url =
          picture.startsWith('/') ? server_.baseUrl().resolved(QUrl(picture)).toString() : picture;
      json.insert("avatar", QJsonObject{{"url", url}});
    }
    return json;
  }

  static FakeReply page(const QJsonArray& list) { return FakeReply::ok(QJsonObject{{"data", list}}); }

  // The fixture owns the page; the returned pointer holds until the next open() or the end of the
  // test. The page is really shown, since isVisible() is false for a child of a hidden window.
  ProductListPage* open() {
    page_ = std::make_unique<ProductListPage>(&cubit_);
    page_->resize(900, 700);
    page_->show();
    return page_.get();
  }

  QList<ProductCard*> cards() const { return page_->list()->widget()->findChildren<ProductCard*>(); }

  bool settled() const { return cubit_.state().status != BaseStatus::loading; }

  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  ImageLoader loader_;
  ProductRemoteDataSourceImpl source_;
  ProductRepositoryImpl repository_;
  ProductCubit cubit_;
  std::unique_ptr<ProductListPage> page_;
};

}  // namespace

TEST_F(ProductListPageTest, LoadsThenShowsOneCardPerProduct) {
  // The delay leaves time to see the loading view before the answer comes.
  server_.on("GET", kPath,
             page({product(3, "Phở bò tái", 12000, 0, "Tô", "/img/pho.png"),
                   product(2, "Trà đào cam sả", 35000, 29000.5, "", "/img/gone.png"),
                   product(1, "Khăn lạnh", 2000, 0, QString(), QString())})
                 .after(150));
  ProductListPage* view = open();
  EXPECT_EQ(view->view(), ProductListPage::View::loading);
  ASSERT_TRUE(waitUntil([&] { return view->view() == ProductListPage::View::list; }));

  const QList<ProductCard*> shown = cards();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0]->nameView()->text(), "Phở bò tái");
  EXPECT_EQ(shown[0]->priceView()->text(), "Price: $12000.00");
  // A discount of 0 gives no discount line at all, whereas 29000.5 below is shown with two
  // decimals as $29000.50.
  EXPECT_EQ(shown[0]->discountView(), nullptr);
  ASSERT_NE(shown[0]->unitView(), nullptr);
  EXPECT_EQ(shown[0]->unitView()->text(), "Unit: Tô");
  ASSERT_NE(shown[1]->discountView(), nullptr);
  EXPECT_EQ(shown[1]->discountView()->text(), "Discount: $29000.50");
  EXPECT_EQ(shown[1]->unitView(), nullptr);
  EXPECT_EQ(shown[2]->unitView(), nullptr);

  // Pictures are fetched on their own after the list has appeared, so each one needs its own wait.
  // A missing picture fails just its own card.
  EXPECT_TRUE(waitUntil([&] { return shown[0]->picture()->status() == NetworkImage::Status::loaded; }));
  EXPECT_TRUE(waitUntil([&] { return shown[1]->picture()->status() == NetworkImage::Status::failed; }));
  EXPECT_EQ(shown[2]->picture()->status(), NetworkImage::Status::none);
  // Pictures and the product list share one network manager and one server here, yet the staff
  // token may go only with the list request.
  EXPECT_FALSE(server_.lastRequest("GET", "/img/pho.png")->hasHeader("Authorization"));
  EXPECT_EQ(server_.lastRequest("GET", kPath)->header("Authorization"), "Bearer staff-token");
}

TEST_F(ProductListPageTest, PicturesOutsideHttpAreNeverFetched) {
  server_.on("GET", kPath, page({product(1, "A", 1, 0, QString(), "file:///etc/hosts")}));
  ProductListPage* view = open();
  ASSERT_TRUE(waitUntil([&] { return view->view() == ProductListPage::View::list; }));
  // No wait is needed: the address is refused without a request, so the status is already failed
  // when the card appears.
  EXPECT_EQ(cards().value(0)->picture()->status(), NetworkImage::Status::failed);
  // The single request is the one for the product list.
  EXPECT_EQ(server_.requests().size(), 1);
}

TEST_F(ProductListPageTest, EmptyAnswerShowsTheEmptyView) {
  server_.on("GET", kPath, page({}));
  ProductListPage* view = open();
  ASSERT_TRUE(waitUntil([&] { return view->view() == ProductListPage::View::empty; }));
  EXPECT_EQ(view->emptyText()->text(), "No products available");
  EXPECT_EQ(view->addProductButton()->text(), "Add Product");
  EXPECT_TRUE(view->addProductButton()->isVisible());
}

TEST_F(ProductListPageTest, FailureShowsTheMessageAndTryAgainReloads) {
  server_.on("GET", kPath, FakeReply::error(500, "Máy chủ đang bảo trì"));
  ProductListPage* view = open();
  ASSERT_TRUE(waitUntil([&] { return view->view() == ProductListPage::View::failure; }));
  EXPECT_EQ(view->errorText()->text(), "Error: Máy chủ đang bảo trì");
  EXPECT_EQ(view->tryAgainButton()->text(), "Try Again");

  server_.on("GET", kPath, page({product(5, "Bánh flan", 15000, 0, QString(), QString())}));
  // The new reply is in place before the click, so the second request gets the product and not the
  // error again.
  QTest::mouseClick(view->tryAgainButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return view->view() == ProductListPage::View::list; }));
  EXPECT_EQ(cards().size(), 1);
  // One request comes from opening the page and one from the click; a third would mean a doubled
  // reload.
  EXPECT_EQ(server_.count("GET", kPath), 2);
}

TEST_F(ProductListPageTest, ReloadKeepsTheListAndAFailedReloadShowsTheError) {
  server_.on("GET", kPath, page({product(5, "Bánh flan", 15000, 0, QString(), QString())}));
  ProductListPage* view = open();
  ASSERT_TRUE(waitUntil([&] { return view->view() == ProductListPage::View::list; }));

  // Pulling the list down asks again; the old list stays while it loads.
  server_.on("GET", kPath, FakeReply::error(502, "Mất kết nối").after(150));
  QWidget* viewport = view->list()->viewport();
  // The drag goes from y 10 to y 120, 110 pixels down, with a move in between so that the list
  // sees a pull and not a plain click.
  QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 10));
  QTest::mouseMove(viewport, QPoint(100, 60));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 120));
  EXPECT_FALSE(view->refreshIndicator()->isVisible());
  // The delayed reply keeps the cubit loading at this point, which makes the next check
  // meaningful: the list view is still there during a reload.
  ASSERT_EQ(cubit_.state().status, BaseStatus::loading);
  EXPECT_EQ(view->view(), ProductListPage::View::list);
  // The wait is on the cubit and not on the view, because the view shows the list both before and
  // during the reload.
  ASSERT_TRUE(waitUntil([&] { return settled(); }));
  // The error takes the place of the list even though the cubit's state still holds the old
  // products.
  EXPECT_EQ(view->view(), ProductListPage::View::failure);
  EXPECT_EQ(view->errorText()->text(), "Error: Mất kết nối");
  EXPECT_EQ(server_.count("GET", kPath), 2);
}

TEST(CataloguePlaceholderTest, TitlesAndTexts) {
  const CategoryListPage categories;
  EXPECT_EQ(categories.title(), "Danh mục sản phẩm");
  EXPECT_EQ(categories.body(), "Trang danh mục - Đang phát triển");
  const AttributeListPage attributes;
  EXPECT_EQ(attributes.title(), "Thuộc tính sản phẩm");
  EXPECT_EQ(attributes.body(), "Trang thuộc tính - Đang phát triển");
  const InventoryListPage inventory;
  EXPECT_EQ(inventory.title(), "Kho hàng");
  EXPECT_EQ(inventory.body(), "Trang kho hàng - Đang phát triển");
}
