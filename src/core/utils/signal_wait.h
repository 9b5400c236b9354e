#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

// A wait for one emission of a signal, owned by the step that awaits it.
//
// It listens from the moment it is made (so a signal sent between making it and
// awaiting it counts) through a direct connection to an object of its own, and
// stops listening at the first emission that is accepted, at its limit, or when
// the sender goes away. The step is resumed through a queued call to that same
// object, so the emitter finishes its emission first, and whatever the wait left
// queued goes with it: nothing can reach a wait that has ended.
//
// Gives the accepted emission's arguments; none at the limit, when the sender
// went away, or when there was no sender. Copies share one wait (the compiler
// may copy an awaiter); the wait ends with the last of them.
template <typename... Args>
class SignalWait {
 public:
  using Values = std::tuple<std::decay_t<Args>...>;
  using Result = std::optional<Values>;
  using Accept = std::function<bool(const std::decay_t<Args>&...)>;

  // limit below zero: no limit. Without `accept` the first emission ends the wait.
  template <typename Sender, typename Base>
  SignalWait(Sender* sender, void (Base::*signal)(Args...), std::chrono::milliseconds limit,
             Accept accept = {})
      : state_(std::make_shared<State>()) {
    static_assert(std::is_base_of_v<Base, Sender>, "the signal is not one of the sender's");
    State* state = state_.get();
    state->accept = std::move(accept);
    if (!sender) {
      state->done = true;
      return;
    }
    QObject* context = &state->context;
    state->emitted = QObject::connect(
        sender, signal, context,
        [state](Args... args) {
          if (state->done || (state->accept && !state->accept(args...))) return;
          state->result.emplace(args...);
          state->finish();
        },
        Qt::DirectConnection);
    state->senderGone = QObject::connect(
        sender, &QObject::destroyed, context, [state] { state->finish(); }, Qt::DirectConnection);
    if (limit.count() >= 0) {
      state->timer.setSingleShot(true);
      QObject::connect(&state->timer, &QTimer::timeout, context, [state] { state->finish(); });
      state->timer.start(limit);
    }
  }

  bool isDone() const { return state_->done; }
  const Result& result() const { return state_->result; }

  bool await_ready() const noexcept { return state_->done; }
  void await_suspend(std::coroutine_handle<> step) noexcept { state_->step = step; }
  Result await_resume() { return std::move(state_->result); }

 private:
  struct State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
      QObject::disconnect(emitted);
      QObject::disconnect(senderGone);
    }

    void finish() {
      if (done) return;
      done = true;
      QObject::disconnect(emitted);
      QObject::disconnect(senderGone);
      timer.stop();
      if (!step) return;  // not awaited yet: co_await will not suspend
      const std::coroutine_handle<> waiting = std::exchange(step, {});
      QMetaObject::invokeMethod(
          &context, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }

    // Owns the connections, the timer and the queued resume: going with the wait, it takes them along.
    QObject context;
    QTimer timer{&context};
    Accept accept;
    QMetaObject::Connection emitted;
    QMetaObject::Connection senderGone;
    bool done = false;
    Result result;
    std::coroutine_handle<> step;
  };

  std::shared_ptr<State> state_;
};

template <typename Sender, typename Base, typename... Args>
SignalWait(Sender*, void (Base::*)(Args...), std::chrono::milliseconds) -> SignalWait<Args...>;

template <typename Sender, typename Base, typename... Args, typename Accept>
SignalWait(Sender*, void (Base::*)(Args...), std::chrono::milliseconds, Accept) -> SignalWait<Args...>;
