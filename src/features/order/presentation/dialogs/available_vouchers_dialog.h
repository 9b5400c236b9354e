#pragma once

#include <QCoroTask>
#include <QList>
#include <functional>
#include <optional>

#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"
#include "features/order/domain/entities/engine_promotion_entity.h"

class EnginePromotionItem;
class EnginePromotionsCubit;
class KimoButton;
class KimoIconButton;
class KimoSpinner;
class KimoText;
class KimoTextField;
class QStackedWidget;
class QVBoxLayout;

// The promotions the engine offers for an order: staff apply or remove them,
// or apply a typed voucher code. The dialog owns its own promotions holder
// (from the locator), loads at once and closes the holder with itself. However
// it is closed, it ends accepted when some apply or remove succeeded (the
// opener then reloads the order), rejected otherwise. An apply or remove still
// running when the dialog closes or goes away is followed to its end, and
// then the opener's reload runs: the server may have changed the order.
class AvailableVouchersDialog : public KimoOverlayDialog {
  Q_OBJECT

 public:
  explicit AvailableVouchersDialog(qint64 orderId, QWidget* parent = nullptr);
  ~AvailableVouchersDialog() override;

  qint64 orderId() const { return orderId_; }
  EnginePromotionsCubit* cubit() const { return cubit_; }

  void done(int result) override;

  // How the opener reloads the order, for requests that end after the dialog.
  void setReloadOrder(std::function<void()> reload) { reloadOrder_ = std::move(reload); }

  // Views, for tests.
  KimoText* titleView() const { return title_; }
  KimoIconButton* closeButton() const { return close_; }
  QWidget* noticeBanner() const { return banner_; }
  KimoText* noticeText() const { return bannerText_; }
  KimoTextField* codeField() const { return codeField_; }
  KimoButton* codeButton() const { return codeButton_; }
  KimoSpinner* bodySpinner() const { return spinner_; }
  KimoText* bodyText() const { return bodyText_; }
  QWidget* bodyView() const;
  QList<EnginePromotionItem*> items() const { return items_; }
  QWidget* totalRow() const { return totalRow_; }
  KimoText* totalAmount() const { return totalAmount_; }

  // The typed code as it is sent: trimmed and upper-cased.
  QString typedCode() const;

 private:
  void onState();
  void rebuildList();
  void refreshPending();
  void refreshCodeEntry();
  QCoro::Task<void> submitCode();
  void letGo();

  qint64 orderId_;
  EnginePromotionsCubit* cubit_;  // a child of the dialog until it is let go
  bool letGo_ = false;
  std::function<void()> reloadOrder_;
  std::optional<EnginePromotionsResultEntity> shownResult_;
  bool listBuilt_ = false;
  bool refocusCode_ = false;

  KimoText* title_ = nullptr;
  KimoIconButton* close_ = nullptr;
  QWidget* banner_ = nullptr;
  QWidget* bannerHolder_ = nullptr;
  KimoText* bannerText_ = nullptr;
  KimoTextField* codeField_ = nullptr;
  KimoButton* codeButton_ = nullptr;
  QStackedWidget* body_ = nullptr;
  KimoSpinner* spinner_ = nullptr;
  KimoText* bodyText_ = nullptr;
  QWidget* listPage_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  QList<EnginePromotionItem*> items_;
  QWidget* totalRow_ = nullptr;
  KimoText* totalAmount_ = nullptr;
};
