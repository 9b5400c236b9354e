#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"
#include "features/customer_debt/domain/entities/debt_receipt_entity.h"

class CustomerDebtRepository;

// One customer's unpaid debt receipts.
struct CustomerDebtDetailState : BaseState {
  std::optional<qint64> customerId;
  std::optional<QString> customerName;
  QList<customer_debt::DebtReceiptEntity> receipts;  // in the server's order

  // Keeps every field not given.
  CustomerDebtDetailState copyWith(
      BaseStatus newStatus, std::optional<QString> newMessage = std::nullopt,
      std::optional<qint64> newCustomerId = std::nullopt,
      std::optional<QString> newCustomerName = std::nullopt,
      std::optional<QList<customer_debt::DebtReceiptEntity>> newReceipts = std::nullopt) const;

  bool operator==(const CustomerDebtDetailState&) const = default;
};

// The app-wide holder of the customer-debt detail. A reply overtaken by a newer
// load is dropped, so one customer's receipts never land under another's id.
class CustomerDebtDetailCubit : public Cubit<CustomerDebtDetailState> {
  Q_OBJECT

 public:
  static inline const QString kFailurePrefix = QStringLiteral("Không thể tải chi tiết công nợ: ");
  static inline const QString kUnexpectedPrefix = QStringLiteral("Lỗi không mong muốn: ");

  // repository is not owned.
  explicit CustomerDebtDetailCubit(CustomerDebtRepository* repository, QObject* parent = nullptr);

  // Loading for the customer (the receipts kept; no name keeps the old one),
  // then success with the receipts or failure with the message. Finishes once
  // the outcome has been emitted: true then, false when a newer load overtook it.
  QCoro::Task<bool> fetchDebtDetail(qint64 customerId, std::optional<QString> customerName = std::nullopt);
  // Loads the state's customer again; nothing without one.
  QCoro::Task<void> refreshDebtDetail();

 private:
  CustomerDebtRepository* repository_;
  quint64 generation_ = 0;
};
