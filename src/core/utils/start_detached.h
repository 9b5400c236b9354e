#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>
#include <utility>

// Hands an exception that escaped a detached step to the error log and the
// crash reporter. `what` names the step in both.
void reportDetachedFailure(const QString& what, std::exception_ptr error);

namespace detached_detail {

template <typename T>
QCoro::Task<void> guard(QCoro::Task<T> task, QString what) {
  try {
    co_await std::move(task);
  } catch (...) {
    reportDetachedFailure(what, std::current_exception());
  }
}

}  // namespace detached_detail

// Starts an asynchronous step that nobody awaits (an event, a button, a
// timer). The step runs on; whatever escapes it is reported, never lost.
template <typename T>
void startDetached(QCoro::Task<T>&& task, const QString& what = {}) {
  detached_detail::guard(std::move(task), what);
}
