#pragma once

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

#include "core/presentation/cubit.h"
#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/domain/entities/transfer_entity.h"

class OrderRemoteDataSource;

// The choices of one transfer of order lines to another table's order, and
// what was loaded for them.
struct TransferOrderDetailState {
  int step = 1;                    // 1 lines, 2 target table, 3 reason and summary
  QMap<qint64, double> pickedQty;  // by line id; only quantities above 0 are kept
  QList<TransferTableAreaEntity> areas;
  std::optional<qint64> selectedAreaId;
  QList<TransferTableEntity> tables;  // of the selected area
  std::optional<TransferTableEntity> selectedTable;
  QList<TransferReasonEntity> reasons;
  std::optional<QString> reasonCode;
  QString reasonText;  // kept across reasons; sent only with a free-text reason
  bool loadingReasons = false;
  bool loadingAreas = false;
  bool loadingTables = false;
  bool submitting = false;

  bool operator==(const TransferOrderDetailState&) const = default;
};

// A line picked for the move and the quantity that moves.
struct TransferPick {
  OrderItemEntity line;
  double quantity = 0;
};

// How a transfer that went through is announced.
struct TransferNotice {
  bool warning = false;  // promotions of one side or both were not recomputed
  QString title;
  QString description;
};

// Moves lines of one order to the open order of another table: which lines
// and quantities, the target table by area, the reason, and the request.
// Talks to the data source directly. The request id is made once and sent
// with every attempt, so a retry cannot move the lines twice.
class TransferOrderDetailCubit : public Cubit<TransferOrderDetailState> {
  Q_OBJECT

 public:
  TransferOrderDetailCubit(OrderDetailEntity order, OrderRemoteDataSource* dataSource, QString requestId,
                           QObject* parent = nullptr);

  // A random version 4 UUID in lower case, without braces.
  static QString newRequestId();
  // The text of a failed load or transfer that staff see.
  static QString messageOf(std::exception_ptr error);

  const OrderDetailEntity& order() const { return order_; }
  const QString& requestId() const { return requestId_; }

  // Lines that can move, in order: not cancelled and not part of a combo.
  QList<OrderItemEntity> transferable() const;
  QList<TransferPick> picked() const;
  double pickedQuantity(qint64 lineId) const;
  // Product price times picked quantity, summed.
  double pickedValue() const;
  std::optional<TransferReasonEntity> selectedReason() const;
  bool needFreeText() const;
  bool canGoStep2() const;
  bool canGoStep3() const;
  bool canSubmit() const;
  // Some picked line already has a kitchen ticket for the old table.
  bool willPrintKitchenTicket() const;
  // The table that holds this order.
  bool isSource(const TransferTableEntity& table) const;
  // A table with another open order.
  bool canPick(const TransferTableEntity& table) const;

  // Picks the whole quantity of a line, or unpicks it.
  void toggle(const OrderItemEntity& line);
  // Changes the picked quantity by step within 0 and the line's quantity; 0 unpicks.
  void bump(const OrderItemEntity& line, int step);
  void pickTable(const TransferTableEntity& table);
  void chooseReason(const QString& code);
  void setReasonText(const QString& text);
  // To the next step when the current one allows it; entering step 2 loads the areas.
  QCoro::Task<void> next();
  void back();

  QCoro::Task<void> loadReasons();
  // Once per dialog when areas arrive; again on the next entry while none came.
  QCoro::Task<void> loadAreas();
  // Shows the tables of an area; a reply for an area no longer shown is dropped.
  QCoro::Task<void> selectArea(qint64 areaId);
  QCoro::Task<void> submit();

 Q_SIGNALS:
  // A load failed; the text for the error toast.
  void loadFailed(const QString& message);
  void transferred(const TransferNotice& notice);
  // The transfer was refused or did not reach the server; every choice stays.
  void transferFailed(const QString& message);

 private:
  TransferOrderDetailState with(const std::function<void(TransferOrderDetailState&)>& change) const;
  TransferNotice noticeFor(const TransferResultEntity& result) const;

  OrderDetailEntity order_;
  OrderRemoteDataSource* dataSource_;
  QString requestId_;
  quint64 tablesGeneration_ = 0;
};
