/*
 * Lets plain synchronous tests wait for asynchronous work by running a local event loop. runTask
 * gives a coroutine's value or rethrows its exception, and throws on timeout; waitUntil reports a
 * timeout as false.
 */
#pragma once

#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <optional>
#include <stdexcept>

// Runs a coroutine task to its end on the test's event loop and gives its value.
template <typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 10000) {
  QEventLoop loop;
  std::optional<T> result;
  std::exception_ptr error;
  task.then([&](T value) { result = std::move(value); loop.quit(); },
            [&](const std::exception&) { error = std::current_exception(); loop.quit(); });
  // A task that is already finished may call back inside then(), where quit() has no effect on a
  // loop not yet running. Without this check exec() would wait for the whole timeout.
  if (!result && !error) {
    // With the loop as context, an unused timer dies with it.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  if (error) std::rethrow_exception(error);
  if (!result) throw std::runtime_error("task did not finish in time");
  return std::move(*result);
}

inline void runTask(QCoro::Task<void> task, int timeoutMs = 10000) {
  QEventLoop loop;
  bool done = false;
  std::exception_ptr error;
  task.then([&]() { done = true; loop.quit(); },
            [&](const std::exception&) { error = std::current_exception(); done = true; loop.quit(); });
  if (!done) {
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  if (error) std::rethrow_exception(error);
  if (!done) throw std::runtime_error("task did not finish in time");
}

// Spins the event loop until the condition holds or the time runs out.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return false;
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}
