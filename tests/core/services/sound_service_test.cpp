/*
 * Checks which sound file each event makes the service hand to its player, how the on/off switch
 * affects that, and what happens when playback fails. The fixture joins a service to a recording
 * player: the paths it was asked to play collect in its list, and a failure text can be set on it
 * to make playback fail. The service methods return coroutine tasks, so each call goes through
 * runTask before the player or the log is examined.
 */
#include "core/services/sound_service.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "core/logs/talker_service.h"
#include "support/async_test.h"
#include "support/recording_audio_player.h"
#include "support/log_scope.h"

namespace {

using Fixture = RecordedSoundService;

}  // namespace

TEST(SoundService, EachEventPlaysItsSound) {
  using Call = std::function<QCoro::Task<void>(SoundService&)>;
  // Each row pairs a call with the one path it must play; an empty QString marks a call that must
  // stay silent, such as the status "picking". With false as its first argument, playNewOrderSound
  // chooses by the second: 0 gives the takeaway sound, 1 and 3 the delivery sound. Shipping
  // statuses match in any case, so "accepted" and "ACCEPTED" share a sound.
  const QList<std::pair<Call, QString>> cases = {
      {[](SoundService& s) { return s.playNewOrderSound(true, 0); }, "sounds/new-order.mp3"},
      {[](SoundService& s) { return s.playNewOrderSound(false, 0); }, "sounds/new-takeaway-from-saffira.mp3"},
      {[](SoundService& s) { return s.playNewOrderSound(false, 1); }, "sounds/new-delivery-from-saffira.mp3"},
      {[](SoundService& s) { return s.playNewOrderSound(false, 3); }, "sounds/new-delivery-from-saffira.mp3"},
      {[](SoundService& s) { return s.playNewReservationSound(true); }, "sounds/new-reservation.mp3"},
      {[](SoundService& s) { return s.playNewReservationSound(false); },
       "sounds/new-reservation-from-saffira.mp3"},
      {[](SoundService& s) { return s.playOrderPaidSound(true); }, "sounds/order-was-paid.mp3"},
      {[](SoundService& s) { return s.playOrderPaidSound(false); }, "sounds/order-was-paid-a-part.mp3"},
      {[](SoundService& s) { return s.playOrderDepositedSound(); }, "sounds/order-was-deposited.mp3"},
      {[](SoundService& s) { return s.playDebtPaidSound(); }, "sounds/debt-was-paid.mp3"},
      {[](SoundService& s) { return s.playMaterialReceiptSound(); }, "sounds/new-order.mp3"},
      {[](SoundService& s) { return s.playOrderCanceledSound(); }, "sounds/order-canceled.mp3"},
      {[](SoundService& s) { return s.playRequestBillSound(); }, "sounds/request-bill.mp3"},
      {[](SoundService& s) { return s.playShippingStatusSound("accepted"); },
       "sounds/[delivery]driver-accept.mp3"},
      {[](SoundService& s) { return s.playShippingStatusSound("ACCEPTED"); },
       "sounds/[delivery]driver-accept.mp3"},
      {[](SoundService& s) { return s.playShippingStatusSound("Cancelled"); },
       "sounds/[delivery]driver-cancel.mp3"},
      {[](SoundService& s) { return s.playShippingStatusSound("completed"); },
       "sounds/[delivery]successful.mp3"},
      {[](SoundService& s) { return s.playShippingStatusSound("FAILED"); }, "sounds/[delivery]fail.mp3"},
      {[](SoundService& s) { return s.playShippingStatusSound("picking"); }, QString()},
      {[](SoundService& s) { return s.playShippingStatusSound(""); }, QString()},
  };
  for (const auto& [call, sound] : cases) {
    // A new fixture for each row keeps earlier sounds out of the list.
    Fixture f;
    runTask(call(*f.service));
    // Compares the whole list, so an extra or repeated sound fails as well as a wrong one.
    EXPECT_EQ(f.player->played, sound.isEmpty() ? QStringList() : QStringList{sound}) << sound.toStdString();
    // Every named sound ships with the station.
    if (!sound.isEmpty()) {
      // The ":/" prefix looks in the Qt resources, so "sounds/new-order.mp3" must be compiled in
      // as ":/sounds/new-order.mp3". A renamed sound needs its resource entry renamed too.
      EXPECT_TRUE(QFile::exists(":/" + sound)) << sound.toStdString();
    }
  }
}

TEST(SoundService, SwitchSilencesEventsButNotTheTestSound) {
  Fixture f;
  EXPECT_TRUE(f.service->soundEnabled());
  f.service->setSoundEnabled(false);
  runTask(f.service->playNewOrderSound(false, 0));
  // The switch also holds for a direct playSound call, not only for the event methods.
  runTask(f.service->playSound(SoundService::orderCanceled));
  EXPECT_TRUE(f.player->played.isEmpty());
  runTask(f.service->playTestSound());
  // The test sound ignores the switch. A list of exactly one entry also shows that the two
  // silenced calls left nothing behind.
  EXPECT_EQ(f.player->played, QStringList{"sounds/new-order.mp3"});
  f.service->setSoundEnabled(true);
  runTask(f.service->playDebtPaidSound());
  // Looks at the last entry because the test sound is still in the list.
  EXPECT_EQ(f.player->played.last(), "sounds/debt-was-paid.mp3");
}

TEST(SoundService, PlaybackErrorsAreLoggedAndDropped) {
  LogScope logScope;
  Fixture f;
  f.player->failure = QStringLiteral("no device");
  // A playback failure has to end inside the service: a caller awaiting the task must see it
  // finish normally.
  EXPECT_NO_THROW(runTask(f.service->playRequestBillSound()));
  EXPECT_NO_THROW(runTask(f.service->playTestSound()));
  const QList<LogEntry> log = logScope.entries();
  // One entry for each failed call, in call order. Event sounds and the test sound have their own
  // wording, so the log tells which path failed.
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0].message.toStdString(), "SoundService: Error playing sound | no device");
  EXPECT_EQ(log[1].message.toStdString(), "SoundService: Error playing test sound | no device");
}
