#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "core/platform/audio_player.h"

// The short sounds that go with real-time events. Every operation returns once
// playback has started (or was skipped) and never throws; errors are logged.
class SoundService : public QObject {
  Q_OBJECT

 public:
  static inline const QString newOrder = QStringLiteral("sounds/new-order.mp3");
  static inline const QString newTakeawayFromSaffira = QStringLiteral("sounds/new-takeaway-from-saffira.mp3");
  static inline const QString newDeliveryFromSaffira = QStringLiteral("sounds/new-delivery-from-saffira.mp3");
  static inline const QString newReservation = QStringLiteral("sounds/new-reservation.mp3");
  static inline const QString newReservationFromSaffira =
      QStringLiteral("sounds/new-reservation-from-saffira.mp3");
  static inline const QString orderWasPaid = QStringLiteral("sounds/order-was-paid.mp3");
  static inline const QString orderWasPaidAPart = QStringLiteral("sounds/order-was-paid-a-part.mp3");
  static inline const QString orderWasDeposited = QStringLiteral("sounds/order-was-deposited.mp3");
  static inline const QString debtWasPaid = QStringLiteral("sounds/debt-was-paid.mp3");
  static inline const QString orderCanceled = QStringLiteral("sounds/order-canceled.mp3");
  static inline const QString requestBill = QStringLiteral("sounds/request-bill.mp3");
  static inline const QString driverAccept = QStringLiteral("sounds/[delivery]driver-accept.mp3");
  static inline const QString driverCancel = QStringLiteral("sounds/[delivery]driver-cancel.mp3");
  static inline const QString deliverySuccessful = QStringLiteral("sounds/[delivery]successful.mp3");
  static inline const QString deliveryFail = QStringLiteral("sounds/[delivery]fail.mp3");

  // Takes the player; a QtAudioPlayer when none is given.
  explicit SoundService(std::unique_ptr<AudioPlayer> player = nullptr, QObject* parent = nullptr);
  ~SoundService() override;

  bool soundEnabled() const { return soundEnabled_; }
  void setSoundEnabled(bool enabled) { soundEnabled_ = enabled; }

  // Plays the file while the switch is on.
  QCoro::Task<void> playSound(QString path);
  // Staff-created: the plain new-order sound; otherwise take-away (type 0) or delivery.
  QCoro::Task<void> playNewOrderSound(bool isCreatedByStaff, int orderType);
  QCoro::Task<void> playNewReservationSound(bool isCreatedByStaff);
  QCoro::Task<void> playOrderPaidSound(bool hasReceipt);
  QCoro::Task<void> playOrderDepositedSound();
  QCoro::Task<void> playDebtPaidSound();
  QCoro::Task<void> playMaterialReceiptSound();
  QCoro::Task<void> playOrderCanceledSound();
  QCoro::Task<void> playRequestBillSound();
  // "accepted", "cancelled", "completed" or "failed", in any letter case.
  QCoro::Task<void> playShippingStatusSound(QString status);
  // The new-order sound, whatever the switch says.
  QCoro::Task<void> playTestSound();

  // The sound of a delivery status; empty for a status without one.
  static QString shippingStatusSound(const QString& status);

 private:
  QCoro::Task<void> start(QString path, QString errorText);

  std::unique_ptr<AudioPlayer> player_;
  bool soundEnabled_ = true;
};
