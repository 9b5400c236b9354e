/*
 * Declares the link between the repository interface and the remote data source, giving out
 * entities where the source returns models.
 */
#pragma once

#include "features/customer_debt/data/datasources/customer_debt_remote_data_source.h"
#include "features/customer_debt/domain/repositories/customer_debt_repository.h"

// Every error becomes a ServerFailure with its user-facing text.
class CustomerDebtRepositoryImpl : public CustomerDebtRepository {
 public:
  // remote is not owned.
  explicit CustomerDebtRepositoryImpl(CustomerDebtRemoteDataSource* remote) : remote_(remote) {}

  QCoro::Task<Result<QList<customer_debt::CustomerDebtEntity>>> getCustomerDebtList(
      std::optional<QString> keyword) override;
  QCoro::Task<Result<QList<customer_debt::DebtReceiptEntity>>> getCustomerDebtDetail(
      qint64 customerId) override;

 private:
  // The coroutines reach the source through this pointer, so it must outlive this object and any
  // call still awaited.
  CustomerDebtRemoteDataSource* remote_;
};
