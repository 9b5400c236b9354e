/*
 * Runs the product repository over its remote source and API client against a fake back office, so
 * a product list is checked all the way from the HTTP answer to the entities or the failure text.
 * Each test first sets what the server answers, then asks for page 1 of 20 products, then looks at
 * the result. Setting a reply again for the same path replaces the one before, which lets one test
 * go through several answers.
 */
#include "features/product/data/datasources/product_remote_data_source.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <algorithm>

#include "core/network/api_client.h"
#include "core/services/image_loader.h"
#include "features/product/data/repositories/product_repository_impl.h"
#include "support/async_test.h"
#include "support/demo_products.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

const QString kPath = QStringLiteral("/api/v1/admin/products");

QJsonObject product(qint64 id) {
  return {{"id", id}, {"name", QStringLiteral("Món %1").arg(id)}, {"price", 12000}, {"price_discount", 0}};
}

// The list is taken as a plain QJsonValue so that a test can put an object or a mixed array where
// the products belong. The total stays 2 whatever the list holds.
FakeReply page(const QJsonValue& list) { return FakeReply::ok(QJsonObject{{"data", list}, {"total", 2}}); }

class ProductDataTest : public ::testing::Test {
 protected:
  ProductDataTest()
      : client_(&network_, server_.baseUrl().toString()), source_(&client_), repository_(&source_) {}

  // The failure's message, or "(success)".
  QString failureOf() {
    const Result<QList<BaseProductEntity>> result = runTask(repository_.getProducts(1, 20, "id", "DESC"));
    if (result.isFailure()) {
      // This has to be an EXPECT: an ASSERT returns without a value, which does not compile in a
      // function that returns a QString.
      EXPECT_TRUE(result.failure().isServer());
      return result.failure().message();
    }
    return QStringLiteral("(success)");
  }

  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  // The client takes this server's address and a pointer to network_, so both stand above it.
  // Members are built top to bottom and destroyed in reverse, which keeps every pointer in the
  // chain valid for its user.
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  ProductRemoteDataSourceImpl source_;
  ProductRepositoryImpl repository_;
};

}  // namespace

TEST_F(ProductDataTest, AsksForOnePageAndReadsTheInnerList) {
  server_.on("GET", kPath, page(QJsonArray{product(9), product(7)}));
  const Result<QList<BaseProductEntity>> result = runTask(repository_.getProducts(1, 20, "id", "DESC"));
  ASSERT_TRUE(result.isSuccess());
  ASSERT_EQ(result.value().size(), 2);
  EXPECT_EQ(result.value()[0].id, 9);
  EXPECT_EQ(result.value()[1].name, "Món 7");
  const RecordedRequest request = *server_.lastRequest("GET", kPath);
  // The query is compared as a list of pairs, so the order of the parameters counts as well as
  // their values.
  EXPECT_EQ(request.query, (QList<QPair<QString, QString>>{
                               {"page", "1"}, {"limit", "20"}, {"sort_key", "id"}, {"sort_value", "DESC"}}));

  server_.on("GET", kPath, page(QJsonArray()));
  EXPECT_EQ(failureOf(), "(success)");
}

TEST_F(ProductDataTest, WrongShapesAndRefusalsFailWithTheirText) {
  struct Case {
    const char* name;
    FakeReply reply;
    QString message;
  };
  QJsonObject badUnit = product(1);
  badUnit.insert("product_unit", "chai");
  const QList<Case> cases{
      {"data is the list itself", FakeReply::ok(QJsonArray{product(1)}),
       "BaseProductModel: \"data.data\" must be a list"},
      {"null data", FakeReply::ok(QJsonValue()), "BaseProductModel: \"data.data\" must be a list"},
      {"inner data is an object", page(QJsonObject{{"id", 1}}),
       "BaseProductModel: \"data.data\" must be a list"},
      {"an element is not a map", page(QJsonArray{product(1), 4}),
       "BaseProductModel: \"data.data[1]\" must be an object"},
      {"a unit of the wrong shape", page(QJsonArray{badUnit}), "(reading error)"},
      {"refused", FakeReply::error(500, "Máy chủ đang bảo trì"), "Máy chủ đang bảo trì"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.on("GET", kPath, c.reply);
    const QString message = failureOf();
    // "(reading error)" is a marker in the table, not a text to expect: for that case the message
    // only has to name the key that could not be read.
    if (c.message == "(reading error)") {
      EXPECT_TRUE(message.contains("product_unit")) << message.toStdString();
    } else {
      EXPECT_EQ(message, c.message);
    }
  }
}

TEST_F(ProductDataTest, DemoCatalogueReadsWithItsPictures) {
  DemoProducts::serve(server_);
  const Result<QList<BaseProductEntity>> result = runTask(repository_.getProducts(1, 20, "id", "DESC"));
  ASSERT_TRUE(result.isSuccess());
  ASSERT_GE(result.value().size(), 10);
  EXPECT_GT(result.value()[0].id, result.value()[1].id);
  const BaseProductEntity& pho = *std::find_if(result.value().begin(), result.value().end(),
                                               [](const BaseProductEntity& p) { return p.id == 301; });
  ASSERT_TRUE(pho.avatar.has_value());
  QNetworkAccessManager images;
  // Declared after its network manager, so the loader is destroyed first.
  ImageLoader loader(&images);
  const QImage picture = runTask(loader.load(QUrl(pho.avatar->url)));
  EXPECT_EQ(picture.size(), QSize(160, 160));
}
