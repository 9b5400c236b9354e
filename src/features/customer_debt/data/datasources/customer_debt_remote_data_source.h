#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "features/customer_debt/data/models/customer_debt_model.h"
#include "features/customer_debt/data/models/debt_receipt_model.h"

// The customers who owe money and one customer's unpaid debt receipts.
class CustomerDebtRemoteDataSource {
 public:
  virtual ~CustomerDebtRemoteDataSource() = default;

  virtual QCoro::Task<QList<customer_debt::CustomerDebtModel>> getCustomerDebtList(
      std::optional<QString> keyword) = 0;
  virtual QCoro::Task<QList<customer_debt::DebtReceiptModel>> getCustomerDebtDetail(qint64 customerId) = 0;
};

class ApiClient;

class CustomerDebtRemoteDataSourceImpl : public CustomerDebtRemoteDataSource {
 public:
  static inline const QString listPath = QStringLiteral("/fnb/v1/admin/order/getReceiptDebt");
  static inline const QString detailPath = QStringLiteral("/fnb/v1/admin/order/getReceiptDebtList");
  static inline const QString listRefusedMessage = QStringLiteral("Failed to load customer debt list");
  static inline const QString detailRefusedMessage = QStringLiteral("Failed to load customer debt detail");

  // client is not owned.
  explicit CustomerDebtRemoteDataSourceImpl(ApiClient* client) : client_(client) {}

  // The first 50 only: query limit=50, page=0, then keyword when given and not empty.
  QCoro::Task<QList<customer_debt::CustomerDebtModel>> getCustomerDebtList(
      std::optional<QString> keyword) override;
  // Query customer_id.
  QCoro::Task<QList<customer_debt::DebtReceiptModel>> getCustomerDebtDetail(qint64 customerId) override;

 private:
  ApiClient* client_;
};
