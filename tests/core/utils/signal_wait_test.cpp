#include "core/utils/signal_wait.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QTimer>
#include <memory>
#include <thread>

#include "core/utils/start_detached.h"
#include "support/async_test.h"

using namespace std::chrono_literals;

namespace {

class Emitter : public QObject {
  Q_OBJECT

 public:
 Q_SIGNALS:
  void changed(int value);
  void ping();
};

// Waits once and tells what it got; -1 for none.
QCoro::Task<int> waitOnce(Emitter* emitter, std::chrono::milliseconds limit,
                          std::function<void()> meanwhile = {}, SignalWait<int>::Accept accept = {}) {
  SignalWait wait(emitter, &Emitter::changed, limit, std::move(accept));
  if (meanwhile) meanwhile();
  const auto got = co_await wait;
  co_return got ? std::get<0>(*got) : -1;
}

TEST(SignalWait, EndsWithTheFirstAcceptedEmissionTheLimitOrTheSendersEnd) {
  struct Case {
    const char* what;
    std::function<void(Emitter*&)> act;  // run once the wait listens; may delete the emitter
    SignalWait<int>::Accept accept;
    int expected;
  };
  const Case cases[] = {
      {"an emission", [](Emitter*& e) { QTimer::singleShot(0, e, [e] { Q_EMIT e->changed(7); }); }, {}, 7},
      {"an emission before the step suspends", [](Emitter*& e) { Q_EMIT e->changed(3); }, {}, 3},
      {"only an accepted one",
       [](Emitter*& e) {
         QTimer::singleShot(0, e, [e] {
           Q_EMIT e->changed(1);
           Q_EMIT e->changed(2);
         });
       },
       [](const int& value) { return value % 2 == 0; }, 2},
      {"the sender goes away",
       [](Emitter*& e) {
         e->deleteLater();
         e = nullptr;
       },
       {},
       -1},
      {"the limit", [](Emitter*&) {}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* emitter = new Emitter;
    Emitter* alive = emitter;
    EXPECT_EQ(runTask(waitOnce(
                  emitter, 50ms, [&] { c.act(alive); }, c.accept)),
              c.expected);
    delete alive;
  }

  // No sender: ends at once.
  EXPECT_EQ(runTask(waitOnce(nullptr, 10s)), -1);
}

// The step that waited is over before the emitter's second emission, or its
// wait's limit, is delivered: neither may reach the ended wait (AddressSanitizer
// reports a use after free otherwise).
TEST(SignalWait, NothingLeftQueuedReachesAWaitThatHasEnded) {
  Emitter emitter;
  // Two emissions in a row, as a state published twice.
  int resumed = 0;
  const auto twice = [&]() -> QCoro::Task<void> {
    co_await SignalWait(&emitter, &Emitter::ping, 10s);
    ++resumed;
  };
  startDetached(twice());
  Q_EMIT emitter.ping();
  Q_EMIT emitter.ping();
  ASSERT_TRUE(waitUntil([&] { return resumed == 1; }));

  // An emission and the limit land in the same turn of the loop: both are due
  // when the loop is held past the limit.
  bool ended = false;
  const auto atTheLimit = [&]() -> QCoro::Task<void> {
    co_await SignalWait(&emitter, &Emitter::ping, 20ms);
    ended = true;
  };
  QTimer early;
  early.setSingleShot(true);
  QObject::connect(&early, &QTimer::timeout, &emitter, [&] { Q_EMIT emitter.ping(); });
  early.start(10ms);
  startDetached(atTheLimit());
  std::this_thread::sleep_for(60ms);
  ASSERT_TRUE(waitUntil([&] { return ended; }));
  // Whatever is still queued runs now.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(resumed, 1);
}

}  // namespace

#include "signal_wait_test.moc"
