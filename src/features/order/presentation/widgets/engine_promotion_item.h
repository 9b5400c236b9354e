#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/order/domain/entities/engine_promotion_entity.h"
#include "features/order/presentation/widgets/promotion_row.h"

class KimoButton;
class KimoText;

// One promotion the engine offers in the vouchers dialog: its name, texts and
// state on the left, "Gỡ" (applied) or "Áp dụng" on the right.
class EnginePromotionItem : public QWidget {
  Q_OBJECT

 public:
  EnginePromotionItem(const EnginePromotionEntity& promotion, std::function<void()> onApply,
                      std::function<void()> onRemove, bool isPending, const QStringList& blockedByNames,
                      QWidget* parent = nullptr);

  // Why the apply action is disabled; none when it may be used.
  std::optional<QString> applyDisabledReason() const { return view_.applyDisabledReason; }
  const PromotionRow::View& view() const { return view_; }
  const EnginePromotionEntity& promotion() const { return promotion_; }

  void setPending(bool pending);
  bool isPending() const { return pending_; }

  KimoText* nameView() const { return name_; }
  KimoText* descriptionView() const { return description_; }
  KimoText* statusView() const { return status_; }
  KimoText* discountView() const { return discount_; }
  KimoText* reasonView() const { return reason_; }
  KimoButton* actionButton() const { return action_; }
  // The box around the apply button that carries its tooltip.
  QWidget* actionHolder() const { return actionHolder_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refreshAction();

  EnginePromotionEntity promotion_;
  PromotionRow::View view_;
  std::function<void()> onApply_;
  std::function<void()> onRemove_;
  bool pending_;
  KimoText* name_ = nullptr;
  KimoText* description_ = nullptr;
  KimoText* status_ = nullptr;
  KimoText* discount_ = nullptr;
  KimoText* reason_ = nullptr;
  QWidget* actionHolder_ = nullptr;
  KimoButton* action_ = nullptr;
};
