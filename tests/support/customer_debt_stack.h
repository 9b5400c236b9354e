/*
 * Joins the real data source, repository and cubits to the fake server inside OrderRestStack, and
 * builds the JSON rows that a test can let that server return.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include "features/customer_debt/data/datasources/customer_debt_remote_data_source.h"
#include "features/customer_debt/data/repositories/customer_debt_repository_impl.h"
#include "features/customer_debt/presentation/cubit/customer_debt_detail_cubit.h"
#include "features/customer_debt/presentation/cubit/customer_debt_list_cubit.h"
#include "support/order_rest_stack.h"

// The real customer-debt and order REST layers on one fake back office, with
// the two app-wide customer-debt holders.
struct CustomerDebtStack {
  static inline const QString listPath = CustomerDebtRemoteDataSourceImpl::listPath;
  static inline const QString detailPath = CustomerDebtRemoteDataSourceImpl::detailPath;

  // Declaration order matters: each later member takes the address of an earlier one, so rest is
  // built first and destroyed last.
  OrderRestStack rest;
  CustomerDebtRemoteDataSourceImpl remote{&rest.client};
  CustomerDebtRepositoryImpl repository{&remote};
  CustomerDebtListCubit list{&repository};
  CustomerDebtDetailCubit detail{&repository};

  FakeBackOffice& server() { return rest.server; }

  static QJsonObject customer(qint64 id, const QString& name, const QJsonValue& total,
                              bool collectable = true) {
    // The phone is "09" and the id padded to eight digits: id 7 gives "0900000007".
    return {{"id", id},
            {"full_name", name},
            {"phone", QStringLiteral("09%1").arg(id, 8, 10, QLatin1Char('0'))},
            {"total_amount_sum", total},
            {"collectable", collectable}};
  }
  // Receipt codes name their customer: "HD<customer>-<n>".
  static QJsonObject receipt(qint64 customerId, int n, double amount, bool collectable = true,
                             const QString& debtAt = QStringLiteral("2024-03-05 10:20:00")) {
    // Customer 7 with n = 2 gives id 702, order 53502 and code "HD7-2". Keep n below 100, or ids
    // run into the next customer's: customer 1 with n = 100 gives 200, as does customer 2 with n =
    // 0.
    const qint64 id = customerId * 100 + n;
    return {
        {"id", id},
        {"order_id", 52800 + id},
        {"code", QStringLiteral("HD%1-%2").arg(customerId).arg(n)},
        {"total_amount", amount},
        {"debt_at", debtAt},
        {"created_at", "2024-03-05T03:20:00.000000Z"},
        {"collectable", collectable},
        {"order", QJsonObject{{"id", 52800 + id},
                              {"restaurant", QJsonObject{{"id", 12}, {"name", "Kimo Phở - Nguyễn Huệ"}}}}}};
  }
};
