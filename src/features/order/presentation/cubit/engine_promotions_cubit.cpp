/*
 * Keeps one order's promotion offers in a state and emits a changed copy of it around each
 * request. A load stores the order id first; apply and remove both run through mutate, which needs
 * that id and does nothing without it. A success replaces the whole result, while a failed apply
 * or remove leaves result and status as they were and only sets actionMessage.
 */
#include "features/order/presentation/cubit/engine_promotions_cubit.h"

#include <QPointer>

#include "features/order/domain/repositories/order_repository.h"

// A text is cleared by giving an empty QString, since none means keep; load and mutate do this to
// drop an old error.
EnginePromotionsState EnginePromotionsState::copyWith(Changes changes) const {
  EnginePromotionsState next = *this;
  if (changes.status) next.status = *changes.status;
  if (changes.message) next.message = std::move(*changes.message);
  if (changes.result) next.result = std::move(*changes.result);
  if (changes.orderId) next.orderId = *changes.orderId;
  if (changes.pendingTargets) next.pendingTargets = std::move(*changes.pendingTargets);
  if (changes.actionMessage) next.actionMessage = std::move(*changes.actionMessage);
  if (changes.mutated) next.mutated = *changes.mutated;
  return next;
}

EnginePromotionsCubit::EnginePromotionsCubit(OrderRepository* repository, QObject* parent)
    : Cubit<EnginePromotionsState>(EnginePromotionsState{}, parent), repository_(repository) {}

std::optional<QString> EnginePromotionsCubit::targetKey(const std::optional<QString>& code,
                                                        std::optional<qint64> promotionId) {
  // An empty code counts as no code: with id 7 it gives "promotion:7", with no id it gives none.
  // The prefixes keep the code "7" and the id 7 apart.
  if (code && !code->isEmpty()) return QStringLiteral("code:") + *code;
  if (promotionId) return QStringLiteral("promotion:") + QString::number(*promotionId);
  return std::nullopt;
}

std::optional<QString> EnginePromotionsCubit::keyOf(const EnginePromotionEntity& promotion) const {
  return targetKey(promotion.code, promotion.promotionId);
}

QCoro::Task<void> EnginePromotionsCubit::load(qint64 orderId) {
  QPointer<EnginePromotionsCubit> self(this);
  emit(state().copyWith({.status = BaseStatus::loading, .orderId = orderId}));
  const Result<EnginePromotionsResultEntity> result = co_await repository_->getEnginePromotions(orderId);
  // The cubit can be deleted or closed while the reply is awaited, so this test must come before
  // state() or emit is used again.
  if (!self || self->isClosed()) co_return;
  if (result.isFailure()) {
    emit(state().copyWith({.status = BaseStatus::failure, .message = result.failure().message()}));
  } else {
    emit(state().copyWith({.status = BaseStatus::success, .message = QString(), .result = result.value()}));
  }
}

QCoro::Task<void> EnginePromotionsCubit::apply(std::optional<QString> code,
                                               std::optional<qint64> promotionId) {
  co_await mutate(Mode::apply, std::move(code), promotionId);
}

QCoro::Task<void> EnginePromotionsCubit::remove(std::optional<QString> code,
                                                std::optional<qint64> promotionId) {
  co_await mutate(Mode::remove, std::move(code), promotionId);
}

QCoro::Task<void> EnginePromotionsCubit::mutate(Mode mode, std::optional<QString> code,
                                                std::optional<qint64> promotionId) {
  QPointer<EnginePromotionsCubit> self(this);
  const std::optional<qint64> orderId = state().orderId;
  const std::optional<QString> key = targetKey(code, promotionId);
  // The key does not hold the mode, so a remove is also ignored while an apply for the same target
  // is running.
  if (!orderId || !key || state().isPending(*key)) co_return;

  QSet<QString> pending = state().pendingTargets;
  pending.insert(*key);
  emit(state().copyWith({.pendingTargets = pending, .actionMessage = QString()}));

  QCoro::Task<Result<EnginePromotionsResultEntity>> request =
      mode == Mode::apply ? repository_->applyEnginePromotion(code, *orderId, promotionId)
                          : repository_->removeEnginePromotion(code, *orderId, promotionId);
  const Result<EnginePromotionsResultEntity> result = co_await std::move(request);
  if (!self || self->isClosed()) co_return;

  // Read again rather than reusing the set from before the wait, because other targets may have
  // started or ended meanwhile. If "code:A" was sent first and "promotion:7" joined later, A's
  // reply must leave "promotion:7" pending; the old set would have lost it.
  QSet<QString> remaining = state().pendingTargets;
  remaining.remove(*key);
  if (result.isSuccess()) {
    emit(state().copyWith({.status = BaseStatus::success,
                           .message = QString(),
                           .result = result.value(),
                           .pendingTargets = remaining,
                           .actionMessage = QString(),
                           .mutated = true}));
    co_return;
  }
  // Trimming only decides whether the text is blank; a text with content is shown with its spaces
  // unchanged.
  const QString text = result.failure().message();
  emit(state().copyWith(
      {.pendingTargets = remaining,
       .actionMessage = text.trimmed().isEmpty()
                            ? QStringLiteral("Không thực hiện được thao tác ưu đãi. Vui lòng thử lại.")
                            : text}));
}
