#include "core/platform/qt_audio_player.h"

#include <gtest/gtest.h>

#include "support/async_test.h"

// On a machine without an audio device (as in CI) playing must neither throw
// nor hold the caller; the outcome is either started or an error text.
TEST(QtAudioPlayer, PlaysOrReportsWithoutBlocking) {
  QtAudioPlayer player;
  std::optional<QString> outcome;
  EXPECT_NO_THROW(outcome = runTask(player.play("sounds/new-order.mp3")));
  EXPECT_NO_THROW(runTask(player.play("sounds/[delivery]fail.mp3")));
  const std::optional<QString> missing = runTask(player.play("sounds/none.mp3"));
  EXPECT_EQ(missing, QStringLiteral("Sound file not found: sounds/none.mp3"));
}
