/*
 * Maps real-time events to sound files and plays them through one audio player. The event methods
 * choose a path and go through playSound, which honours the on/off switch, and then start, which
 * does the playing and logs failures. The test sound calls start directly, so it is heard even
 * while the switch is off.
 */
#include "core/services/sound_service.h"

#include <stdexcept>

#include "core/config/app_assets.h"
#include "core/logs/talker_service.h"
#include "core/platform/qt_audio_player.h"

SoundService::SoundService(std::unique_ptr<AudioPlayer> player, QObject* parent)
    : QObject(parent), player_(player ? std::move(player) : std::make_unique<QtAudioPlayer>()) {
  initAppAssets();
}

SoundService::~SoundService() = default;

// A player can report failure by returning a text or by throwing. Both end up in one optional and
// are logged, so no exception reaches the callers.
QCoro::Task<void> SoundService::start(QString path, QString errorText) {
  std::optional<QString> failure;
  try {
    failure = co_await player_->play(path);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  } catch (...) {
    failure = QStringLiteral("Unknown error");
  }
  if (failure) {
    // The logger takes an exception pointer, so the text is wrapped in one.
    TalkerService::error(errorText, std::make_exception_ptr(std::runtime_error(failure->toStdString())));
  }
}

QCoro::Task<void> SoundService::playSound(QString path) {
  if (!soundEnabled_) co_return;
  co_await start(std::move(path), QStringLiteral("SoundService: Error playing sound"));
}

QCoro::Task<void> SoundService::playTestSound() {
  co_await start(newOrder, QStringLiteral("SoundService: Error playing test sound"));
}

// No coroutine itself: it hands back the task of playSound. For orders not created by staff, type
// 0 is take-away and any other value, such as 3, counts as delivery.
QCoro::Task<void> SoundService::playNewOrderSound(bool isCreatedByStaff, int orderType) {
  if (isCreatedByStaff) return playSound(newOrder);
  return playSound(orderType == 0 ? newTakeawayFromSaffira : newDeliveryFromSaffira);
}

QCoro::Task<void> SoundService::playNewReservationSound(bool isCreatedByStaff) {
  return playSound(isCreatedByStaff ? newReservation : newReservationFromSaffira);
}

QCoro::Task<void> SoundService::playOrderPaidSound(bool hasReceipt) {
  return playSound(hasReceipt ? orderWasPaid : orderWasPaidAPart);
}

QCoro::Task<void> SoundService::playOrderDepositedSound() { return playSound(orderWasDeposited); }

QCoro::Task<void> SoundService::playDebtPaidSound() { return playSound(debtWasPaid); }

QCoro::Task<void> SoundService::playMaterialReceiptSound() { return playSound(newOrder); }

QCoro::Task<void> SoundService::playOrderCanceledSound() { return playSound(orderCanceled); }

QCoro::Task<void> SoundService::playRequestBillSound() { return playSound(requestBill); }

// Only letter case is ignored. Surrounding spaces are not, so " accepted" has no sound.
QString SoundService::shippingStatusSound(const QString& status) {
  const QString lower = status.toLower();
  if (lower == QLatin1String("accepted")) return driverAccept;
  if (lower == QLatin1String("cancelled")) return driverCancel;
  if (lower == QLatin1String("completed")) return deliverySuccessful;
  if (lower == QLatin1String("failed")) return deliveryFail;
  return {};
}

QCoro::Task<void> SoundService::playShippingStatusSound(QString status) {
  const QString path = shippingStatusSound(status);
  // A status without a sound is normal here and is not logged.
  if (path.isEmpty()) co_return;
  co_await playSound(path);
}
