/*
 * Holds the choices for moving order lines to another table's order, walks them through three
 * steps and sends the request. Each change copies the state, edits the copy and emits it; totals
 * and permissions are worked out from the state and the fixed order on demand. Loads go through
 * the data source as coroutines that raise a loading flag, wait, and then either store the reply
 * or signal a message. Submitting reads the picks, reason and table chosen earlier, so it runs
 * only once those checks hold.
 */
#include "features/order/presentation/cubit/transfer_order_detail_cubit.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <exception>

#include "core/errors/exceptions.h"
#include "features/order/data/datasources/order_remote_data_source.h"

namespace {

const QString kTryAgain = QStringLiteral("Có lỗi xảy ra, vui lòng thử lại.");

// Line statuses the kitchen holds a ticket for: waiting, cooking, ready, sent ("Ting").
bool hasKitchenTicket(qint64 status) { return status == 2 || status == 3 || status == 4 || status == 7; }

// An id below 1 counts as no order, so a table reported with order 0 cannot be a target.
bool hasOrder(const TransferTableEntity& table) { return table.currentOrderId && *table.currentOrderId >= 1; }

}  // namespace

TransferOrderDetailCubit::TransferOrderDetailCubit(OrderDetailEntity order, OrderRemoteDataSource* dataSource,
                                                   QString requestId, QObject* parent)
    : Cubit<TransferOrderDetailState>(TransferOrderDetailState{}, parent),
      order_(std::move(order)),
      dataSource_(dataSource),
      requestId_(std::move(requestId)) {}

QString TransferOrderDetailCubit::newRequestId() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Rethrows the error to sort it by type: a server error keeps its own text, anything else gets the
// general one. The pointer must hold an exception, so callers pass the current one from inside a
// catch block.
QString TransferOrderDetailCubit::messageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ServerException& e) {
    return e.message();
  } catch (...) {
    return kTryAgain;
  }
}

// Only builds the changed copy; nothing reaches listeners until the caller emits it.
TransferOrderDetailState TransferOrderDetailCubit::with(
    const std::function<void(TransferOrderDetailState&)>& change) const {
  TransferOrderDetailState next = state();
  change(next);
  return next;
}

QList<OrderItemEntity> TransferOrderDetailCubit::transferable() const {
  QList<OrderItemEntity> lines;
  for (const OrderItemEntity& line : order_.orderDetails) {
    if (line.status != 6 && !line.parentId) lines.append(line);
  }
  return lines;
}

// Starts from the transferable lines rather than the quantity map, so picks follow the order's own
// line order and an id that matches no movable line is ignored.
QList<TransferPick> TransferOrderDetailCubit::picked() const {
  QList<TransferPick> picks;
  for (const OrderItemEntity& line : transferable()) {
    const double quantity = pickedQuantity(line.id);
    if (quantity > 0) picks.append({line, quantity});
  }
  return picks;
}

double TransferOrderDetailCubit::pickedQuantity(qint64 lineId) const {
  return state().pickedQty.value(lineId, 0);
}

// For example, 2 of a line at 50000 and 0.5 of one at 30000 give 115000.
double TransferOrderDetailCubit::pickedValue() const {
  double sum = 0;
  for (const TransferPick& pick : picked()) sum += pick.line.product.price * pick.quantity;
  return sum;
}

// Empty also when the chosen code is not among the loaded reasons; needFreeText then answers
// false.
std::optional<TransferReasonEntity> TransferOrderDetailCubit::selectedReason() const {
  if (!state().reasonCode) return std::nullopt;
  for (const TransferReasonEntity& reason : state().reasons) {
    if (reason.code == *state().reasonCode) return reason;
  }
  return std::nullopt;
}

bool TransferOrderDetailCubit::needFreeText() const {
  const std::optional<TransferReasonEntity> reason = selectedReason();
  return reason && reason->isFreeText;
}

bool TransferOrderDetailCubit::canGoStep2() const { return !picked().isEmpty(); }

bool TransferOrderDetailCubit::canGoStep3() const {
  return state().selectedTable && hasOrder(*state().selectedTable);
}

bool TransferOrderDetailCubit::canSubmit() const {
  const TransferOrderDetailState& s = state();
  if (s.submitting || !s.reasonCode || !canGoStep3() || picked().isEmpty()) return false;
  // Text of spaces alone does not satisfy a free-text reason. Trimming serves this test only; the
  // text is sent as typed.
  return !needFreeText() || !s.reasonText.trimmed().isEmpty();
}

bool TransferOrderDetailCubit::willPrintKitchenTicket() const {
  const QList<TransferPick> picks = picked();
  return std::any_of(picks.begin(), picks.end(),
                     [](const TransferPick& pick) { return hasKitchenTicket(pick.line.status); });
}

// A table without an order holds an empty id, which never equals this order's id.
bool TransferOrderDetailCubit::isSource(const TransferTableEntity& table) const {
  return table.currentOrderId == order_.id;
}

bool TransferOrderDetailCubit::canPick(const TransferTableEntity& table) const {
  return hasOrder(table) && !isSource(table);
}

// Any picked amount counts as picked: with 1 of 3 picked, the first toggle unpicks the line and
// the second picks all 3.
void TransferOrderDetailCubit::toggle(const OrderItemEntity& line) {
  emit(with([&](TransferOrderDetailState& s) {
    if (s.pickedQty.value(line.id, 0) > 0) {
      s.pickedQty.remove(line.id);
    } else if (line.quantity > 0) {
      s.pickedQty.insert(line.id, line.quantity);
    }
  }));
}

void TransferOrderDetailCubit::bump(const OrderItemEntity& line, int step) {
  emit(with([&](TransferOrderDetailState& s) {
    // With a line quantity of 2.5 and 2 picked, a step of 1 stops at 2.5, and a step of -1 then
    // gives 1.5. The inner max keeps the upper bound from falling below 0, which clamp requires.
    const double quantity =
        std::clamp(s.pickedQty.value(line.id, 0) + step, 0.0, std::max(line.quantity, 0.0));
    if (quantity <= 0) {
      s.pickedQty.remove(line.id);
    } else {
      s.pickedQty.insert(line.id, quantity);
    }
  }));
}

void TransferOrderDetailCubit::pickTable(const TransferTableEntity& table) {
  if (!canPick(table)) return;
  emit(with([&](TransferOrderDetailState& s) { s.selectedTable = table; }));
}

void TransferOrderDetailCubit::chooseReason(const QString& code) {
  emit(with([&](TransferOrderDetailState& s) { s.reasonCode = code; }));
}

void TransferOrderDetailCubit::setReasonText(const QString& text) {
  emit(with([&](TransferOrderDetailState& s) { s.reasonText = text; }));
}

// Moves at most one step per call. Step 2 is emitted before the areas load, so it shows while they
// are on their way, and the task ends after that load.
QCoro::Task<void> TransferOrderDetailCubit::next() {
  if (state().step == 1 && canGoStep2()) {
    emit(with([](TransferOrderDetailState& s) { s.step = 2; }));
    co_await loadAreas();
  } else if (state().step == 2 && canGoStep3()) {
    emit(with([](TransferOrderDetailState& s) { s.step = 3; }));
  }
}

void TransferOrderDetailCubit::back() {
  // Going back is refused while a transfer is running; otherwise only the step changes and the
  // choices stay.
  if (state().step <= 1 || state().submitting) return;
  emit(with([](TransferOrderDetailState& s) { s.step -= 1; }));
}

QCoro::Task<void> TransferOrderDetailCubit::loadReasons() {
  QPointer<TransferOrderDetailCubit> self(this);
  emit(with([](TransferOrderDetailState& s) { s.loadingReasons = true; }));
  std::optional<QString> failure;
  QList<TransferReasonEntity> reasons;
  try {
    reasons = co_await dataSource_->getTransferReasons();
  } catch (...) {
    failure = messageOf(std::current_exception());
  }
  // The cubit may be destroyed during the wait, so the guarded pointer is tested before any member
  // is touched.
  if (!self || isClosed()) co_return;
  emit(with([&](TransferOrderDetailState& s) {
    s.loadingReasons = false;
    // After a failure the earlier list stays in place.
    if (!failure) s.reasons = reasons;
  }));
  if (failure) Q_EMIT loadFailed(*failure);
}

QCoro::Task<void> TransferOrderDetailCubit::loadAreas() {
  // The order reads an absent restaurant as 0.
  const qint64 restaurantId = order_.restaurantId.value_or(0);
  // The loading flag stops a second request when step 2 is left and entered again before the first
  // reply.
  if (restaurantId <= 0 || !state().areas.isEmpty() || state().loadingAreas) co_return;
  QPointer<TransferOrderDetailCubit> self(this);
  emit(with([](TransferOrderDetailState& s) { s.loadingAreas = true; }));
  std::optional<QString> failure;
  QList<TransferTableAreaEntity> areas;
  try {
    areas = co_await dataSource_->getTransferTableAreas(restaurantId);
  } catch (...) {
    failure = messageOf(std::current_exception());
  }
  if (!self || isClosed()) co_return;
  emit(with([&](TransferOrderDetailState& s) {
    s.loadingAreas = false;
    if (!failure) s.areas = areas;
  }));
  if (failure) {
    Q_EMIT loadFailed(*failure);
  } else if (!areas.isEmpty()) {
    // The first area opens by itself, and this task also waits for its tables.
    co_await selectArea(areas.first().id);
  }
}

QCoro::Task<void> TransferOrderDetailCubit::selectArea(qint64 areaId) {
  QPointer<TransferOrderDetailCubit> self(this);
  // Each selection takes a new number. If area 5 took 1 and area 8 then took 2, the late reply for
  // 5 finds 2 and is dropped, leaving the loading flag to the request for 8.
  const quint64 generation = ++tablesGeneration_;
  emit(with([&](TransferOrderDetailState& s) {
    s.selectedAreaId = areaId;
    s.loadingTables = true;
    // Emptied at once so the previous area's tables do not appear under the new one. A table
    // already selected stays selected.
    s.tables.clear();
  }));
  std::optional<QString> failure;
  QList<TransferTableEntity> tables;
  try {
    tables = co_await dataSource_->getTransferTables(areaId);
  } catch (...) {
    failure = messageOf(std::current_exception());
  }
  if (!self || isClosed() || generation != tablesGeneration_) co_return;
  emit(with([&](TransferOrderDetailState& s) {
    s.loadingTables = false;
    if (!failure) s.tables = tables;
  }));
  if (failure) Q_EMIT loadFailed(*failure);
}

QCoro::Task<void> TransferOrderDetailCubit::submit() {
  if (!canSubmit()) co_return;
  QPointer<TransferOrderDetailCubit> self(this);
  // Raised before the wait, so a second submit fails canSubmit.
  emit(with([](TransferOrderDetailState& s) { s.submitting = true; }));

  QJsonArray items;
  for (const TransferPick& pick : picked()) {
    items.append(QJsonObject{{QStringLiteral("order_detail_id"), pick.line.id},
                             {QStringLiteral("quantity"), pick.quantity}});
  }
  const std::optional<QString> reasonText =
      needFreeText() ? std::optional<QString>(state().reasonText) : std::nullopt;
  std::optional<QString> failure;
  TransferResultEntity result;
  try {
    // Both dereferences rely on canSubmit having found a reason code and a table with an order.
    result = co_await dataSource_->transferOrderDetail(order_.id, items, *state().reasonCode, reasonText,
                                                       requestId_, *state().selectedTable->currentOrderId);
  } catch (...) {
    failure = messageOf(std::current_exception());
  }
  if (!self || isClosed()) co_return;
  if (failure) {
    // The flag drops before the signal, so a listener already sees a state that can be submitted
    // again.
    emit(with([](TransferOrderDetailState& s) { s.submitting = false; }));
    Q_EMIT transferFailed(*failure);
    co_return;
  }
  // Stays submitting: the dialog closes.
  Q_EMIT transferred(noticeFor(result));
}

// With both sides' promotions updated, the notice mentions the kitchen ticket or has no
// description. Otherwise it becomes a warning naming the side or sides left behind.
TransferNotice TransferOrderDetailCubit::noticeFor(const TransferResultEntity& result) const {
  TransferNotice notice;
  const QString table = state().selectedTable ? state().selectedTable->name : QString();
  notice.title = QStringLiteral("Đã chuyển %1 món sang bàn %2").arg(result.transferredCount).arg(table);
  if (result.fromPromoOk && result.toPromoOk) {
    if (result.kitchenTicket) notice.description = QStringLiteral("Phiếu chuyển đã in tại bếp.");
    return notice;
  }
  QStringList sides;
  if (!result.fromPromoOk) sides << QStringLiteral("đơn ") + result.fromOrderCode.value_or(order_.code);
  // A missing target code leaves just the word for order, and trimming removes the space after it.
  // The source side can fall back on the code of the order held here.
  if (!result.toPromoOk) sides << (QStringLiteral("đơn ") + result.toOrderCode.value_or(QString())).trimmed();
  notice.warning = true;
  notice.description =
      QStringLiteral("Giá khuyến mãi của %1 chưa cập nhật. Hãy tải lại đơn trước khi thu tiền.")
          .arg(sides.join(QStringLiteral(" và ")));
  return notice;
}
