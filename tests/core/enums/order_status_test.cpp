/*
 * Pins down the lookup tables for order statuses, service types and amount types. Labels depend on
 * both the status and the service type, and lookups by id either find an entry, return nothing or
 * fall to an unknown value. The expected texts and the order of the lists are part of what is
 * checked, so reordering or rewording an entry shows up here.
 */
#include <gtest/gtest.h>

#include "core/enums/order_status.h"
#include "core/enums/service_type.h"

TEST(OrderStatus, LabelsByServiceType) {
  // The same status reads differently by service type: processed is empty for 2 and "Đã chế biến"
  // for 0. Types 7 and -1 give "Unknown" rather than an error.
  struct Case {
    OrderStatus::Member member;
    int serviceType;
    QString expected;
  } cases[] = {
      {OrderStatus::processed, 2, ""},
      {OrderStatus::processed, 0, "Đã chế biến"},
      {OrderStatus::shipping, 1, "Đang giao hàng"},
      {OrderStatus::shipping, 0, ""},
      {OrderStatus::confirmed, 3, "Đã xác nhận"},
      {OrderStatus::confirmed, 0, "Đang chế biến"},
      {OrderStatus::customerArrived, 2, "Đang phục vụ"},
      {OrderStatus::deposited, 1, "Đã đặt cọc"},
      {OrderStatus::paid, 7, "Unknown"},
      {OrderStatus::cancelled, -1, "Unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OrderStatus::of(c.member).getLabel(c.serviceType), c.expected)
        << OrderStatus::of(c.member).value << "/" << c.serviceType;
  }
  // The status's own label is separate from the one chosen by service type: for processed it
  // differs from the text expected for type 0 above.
  EXPECT_EQ(OrderStatus::of(OrderStatus::processed).label, "Đang chế biến");
}

TEST(OrderStatus, LookupsAndValidity) {
  ASSERT_EQ(OrderStatus::values().size(), 13);
  // Steps count from 1 in list order, so inserting a status shifts the step of those after it.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(OrderStatus::values()[i].step, i + 1);
  EXPECT_EQ(OrderStatus::fromValue(6)->member, OrderStatus::cancelled);
  EXPECT_EQ(OrderStatuses::fromId(11)->member, OrderStatus::waitingForDeposit);
  EXPECT_FALSE(OrderStatuses::fromId(14).has_value());
  EXPECT_FALSE(OrderStatus::fromValue(0).has_value());
  EXPECT_EQ(OrderStatuses::notFoundText(14), "OrderStatus with id 14 not found");

  EXPECT_EQ(OrderStatus::getValidStatusesForServiceType(0).size(), 13);
  // Type 0 allows all thirteen statuses, type 1 only these eight, compared in order.
  QList<OrderStatus::Member> delivery;
  for (const auto& s : OrderStatus::getValidStatusesForServiceType(1)) delivery.append(s.member);
  EXPECT_EQ(delivery, (QList<OrderStatus::Member>{OrderStatus::waitingForConfirm, OrderStatus::waitingForDeposit,
                                                  OrderStatus::waitingForDepositConfirming, OrderStatus::deposited,
                                                  OrderStatus::processed, OrderStatus::shipping,
                                                  OrderStatus::complete, OrderStatus::cancelled}));
}

TEST(ServiceTypes, LookupsAndOrder) {
  EXPECT_EQ(ServiceTypes::fromId(9).key, "onsiteService");
  EXPECT_EQ(ServiceTypes::fromId(0).label, "Mang đi");
  EXPECT_EQ(ServiceTypes::fromId(2).color, 0xFF9C27B0u);
  QStringList keys;
  for (const auto& t : ServiceTypes::values()) keys << t.key;
  EXPECT_EQ(keys, (QStringList{"takeAway", "delivery", "onsiteService", "tableBooking"}));
  EXPECT_TRUE(SiteSettings::servesAtTables(2));
  EXPECT_FALSE(SiteSettings::servesAtTables(1));
  // An unlisted number maps to unknown instead of failing.
  EXPECT_EQ(baseAmountTypeFromInt(5), BaseAmountType::unknown);
  EXPECT_EQ(baseAmountTypeFromInt(3), BaseAmountType::discountByShippingFee);
}
