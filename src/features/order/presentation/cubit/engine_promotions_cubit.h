#pragma once

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <optional>

#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"
#include "features/order/domain/entities/engine_promotion_entity.h"

class OrderRepository;

// What the promotion engine offers for one order, and which apply or remove
// requests are in flight.
struct EnginePromotionsState : BaseState {
  std::optional<EnginePromotionsResultEntity> result;  // the engine's last answer
  std::optional<qint64> orderId;                       // set by loading
  QSet<QString> pendingTargets;                        // target keys of requests in flight
  QString actionMessage;                               // error of the last failed apply or remove
  bool mutated = false;                                // an apply or remove has succeeded

  bool isPending(const QString& key) const { return pendingTargets.contains(key); }
  bool isSettled() const { return isSuccess() || isFailure(); }

  // The fields to change; whatever is left out is kept.
  struct Changes {
    std::optional<BaseStatus> status = std::nullopt;
    std::optional<QString> message = std::nullopt;
    std::optional<EnginePromotionsResultEntity> result = std::nullopt;
    std::optional<qint64> orderId = std::nullopt;
    std::optional<QSet<QString>> pendingTargets = std::nullopt;
    std::optional<QString> actionMessage = std::nullopt;
    std::optional<bool> mutated = std::nullopt;
  };
  EnginePromotionsState copyWith(Changes changes) const;

  bool operator==(const EnginePromotionsState&) const = default;
};

// Loads the engine's offers for an order and applies or removes promotions by
// voucher code or promotion id. A second request for a target already in
// flight is ignored; replies after close are dropped.
class EnginePromotionsCubit : public Cubit<EnginePromotionsState> {
  Q_OBJECT

 public:
  explicit EnginePromotionsCubit(OrderRepository* repository, QObject* parent = nullptr);

  // "code:<code>" for a non-empty code, else "promotion:<id>", else none. The
  // code wins over the id, as in what the request sends.
  static std::optional<QString> targetKey(const std::optional<QString>& code,
                                          std::optional<qint64> promotionId);
  std::optional<QString> keyOf(const EnginePromotionEntity& promotion) const;

  QCoro::Task<void> load(qint64 orderId);
  QCoro::Task<void> apply(std::optional<QString> code, std::optional<qint64> promotionId = std::nullopt);
  QCoro::Task<void> remove(std::optional<QString> code, std::optional<qint64> promotionId);

 private:
  enum class Mode { apply, remove };
  QCoro::Task<void> mutate(Mode mode, std::optional<QString> code, std::optional<qint64> promotionId);

  OrderRepository* repository_;
};
