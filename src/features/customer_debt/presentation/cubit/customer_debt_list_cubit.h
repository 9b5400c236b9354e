#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"
#include "features/customer_debt/domain/entities/customer_debt_entity.h"

class CustomerDebtRepository;

// The customers who owe money, with the keyword of the last load.
struct CustomerDebtListState : BaseState {
  QList<customer_debt::CustomerDebtEntity> debts;  // of the last successful load, in the server's order
  std::optional<QString> keyword;                  // of the last load; none for the whole list

  // Keeps every field not given; newKeyword given as none clears the keyword.
  CustomerDebtListState copyWith(
      BaseStatus newStatus, std::optional<QString> newMessage = std::nullopt,
      std::optional<QList<customer_debt::CustomerDebtEntity>> newDebts = std::nullopt,
      std::optional<std::optional<QString>> newKeyword = std::nullopt) const;

  bool operator==(const CustomerDebtListState&) const = default;
};

// The app-wide customer-debt list. A reply overtaken by a newer load is dropped.
class CustomerDebtListCubit : public Cubit<CustomerDebtListState> {
  Q_OBJECT

 public:
  static inline const QString kFailurePrefix = QStringLiteral("Không thể tải danh sách công nợ: ");
  static inline const QString kUnexpectedPrefix = QStringLiteral("Lỗi không mong muốn: ");

  // repository is not owned.
  explicit CustomerDebtListCubit(CustomerDebtRepository* repository, QObject* parent = nullptr);

  // Loading with the keyword (the list and message kept), then success with
  // the new list or failure with the message. Finishes once the outcome has
  // been emitted: true then, false when a newer load overtook this one.
  QCoro::Task<bool> fetchCustomerDebts(std::optional<QString> keyword = std::nullopt);
  // Loads again with the state's keyword.
  QCoro::Task<void> refreshDebts();
  // Loads for the text; an empty text loads the whole list.
  QCoro::Task<void> searchDebts(QString text);

  // What customers owe has changed elsewhere (a debt collected): the list is
  // out of date until the next load starts. The page showing it reloads.
  void markStale();
  bool isStale() const { return stale_; }

 Q_SIGNALS:
  void markedStale();

 private:
  CustomerDebtRepository* repository_;
  quint64 generation_ = 0;
  bool stale_ = false;
};
