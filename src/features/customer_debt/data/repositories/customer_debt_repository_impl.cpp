/*
 * Forwards both debt queries to the remote source and copies the returned models into lists of
 * entities. Whatever is thrown while fetching or copying becomes the failure side of the Result,
 * so callers test the result.
 */
#include "features/customer_debt/data/repositories/customer_debt_repository_impl.h"

#include <exception>

#include "core/errors/error_message.h"
#include "core/utils/formatters.h"

using customer_debt::CustomerDebtEntity;
using customer_debt::DebtReceiptEntity;

QCoro::Task<Result<QList<CustomerDebtEntity>>> CustomerDebtRepositoryImpl::getCustomerDebtList(
    std::optional<QString> keyword) {
  // An absent keyword stays absent. If normalising leaves a given one empty, the data source drops
  // it from the query.
  if (keyword) keyword = normalizeString(*keyword);
  QList<CustomerDebtEntity> debts;
  try {
    const auto models = co_await remote_->getCustomerDebtList(keyword);
    debts.reserve(models.size());
    // Appending keeps only the entity part of the model, which loses nothing because the model
    // adds no fields.
    for (const auto& model : models) debts.append(model);
  } catch (...) {
    co_return Result<QList<CustomerDebtEntity>>(ServerFailure(errorMessage(std::current_exception())));
  }
  co_return Result<QList<CustomerDebtEntity>>(std::move(debts));
}

QCoro::Task<Result<QList<DebtReceiptEntity>>> CustomerDebtRepositoryImpl::getCustomerDebtDetail(
    qint64 customerId) {
  QList<DebtReceiptEntity> receipts;
  try {
    const auto models = co_await remote_->getCustomerDebtDetail(customerId);
    receipts.reserve(models.size());
    for (const auto& model : models) receipts.append(model);
  } catch (...) {
    co_return Result<QList<DebtReceiptEntity>>(ServerFailure(errorMessage(std::current_exception())));
  }
  co_return Result<QList<DebtReceiptEntity>>(std::move(receipts));
}
