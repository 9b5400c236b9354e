/*
 * Drives the product cubit over the full data chain and a fake server, and records a copy of its
 * state at each change signal. The tests then read that record in order: a load gives one loading
 * state and one final state, and the products from the last success stay in place until another
 * success replaces them. Closing the cubit during a load stops the final state from being
 * delivered.
 */
#include "features/product/presentation/cubit/product_cubit.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include "core/network/api_client.h"
#include "features/product/data/datasources/product_remote_data_source.h"
#include "features/product/data/repositories/product_repository_impl.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

const QString kPath = QStringLiteral("/api/v1/admin/products");

FakeReply products(std::initializer_list<qint64> ids) {
  QJsonArray list;
  for (qint64 id : ids) list.append(QJsonObject{{"id", id}, {"name", "P"}});
  return FakeReply::ok(QJsonObject{{"data", list}});
}

class ProductCubitTest : public ::testing::Test {
 protected:
  ProductCubitTest()
      : client_(&network_, server_.baseUrl().toString()),
        source_(&client_),
        repository_(&source_),
        cubit_(&repository_) {
    // The state is copied at the moment of the signal, because cubit_.state() shows just the
    // latest one and the loading step would be lost once the load ends.
    QObject::connect(&cubit_, &CubitBase::stateChanged, [this] { states_.append(cubit_.state()); });
  }

  QList<qint64> ids(const ProductState& state) const {
    QList<qint64> out;
    for (const BaseProductEntity& p : state.products) out.append(p.id);
    return out;
  }

  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  ProductRemoteDataSourceImpl source_;
  ProductRepositoryImpl repository_;
  ProductCubit cubit_;
  QList<ProductState> states_;
};

}  // namespace

TEST_F(ProductCubitTest, LoadingThenSuccessOrFailureKeepingTheList) {
  EXPECT_EQ(cubit_.state(), ProductState());
  server_.on("GET", kPath, products({3, 2, 1}));
  runTask(cubit_.getProducts());
  // Exactly two changes per load are expected, so the second load below brings the count to 4 and
  // its states sit at indexes 2 and 3.
  ASSERT_EQ(states_.size(), 2);
  EXPECT_EQ(states_[0].status, BaseStatus::loading);
  EXPECT_EQ(states_[1].status, BaseStatus::success);
  EXPECT_EQ(ids(states_[1]), QList<qint64>({3, 2, 1}));

  server_.on("GET", kPath, FakeReply::error(503, "Tạm ngưng"));
  runTask(cubit_.getProducts());
  ASSERT_EQ(states_.size(), 4);
  EXPECT_EQ(states_[2].status, BaseStatus::loading);
  EXPECT_EQ(ids(states_[2]), QList<qint64>({3, 2, 1}));
  EXPECT_EQ(states_[3].status, BaseStatus::failure);
  EXPECT_EQ(states_[3].message, "Tạm ngưng");
  EXPECT_EQ(ids(states_[3]), QList<qint64>({3, 2, 1}));

  // The failure message stays through the next load and success.
  server_.on("GET", kPath, products({4}));
  runTask(cubit_.getProducts());
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  EXPECT_EQ(cubit_.state().message, "Tạm ngưng");
  EXPECT_EQ(ids(cubit_.state()), QList<qint64>({4}));
}

TEST_F(ProductCubitTest, NothingIsDeliveredAfterClosing) {
  // The delay holds the answer back so that close() comes while the request is still out.
  server_.on("GET", kPath, products({1}).after(100));
  auto load = cubit_.getProducts();
  cubit_.close();
  // The load is still run to its end after closing, so the late answer has had its chance to
  // change the state before the check.
  runTask(std::move(load));
  EXPECT_EQ(cubit_.state().status, BaseStatus::loading);
}
