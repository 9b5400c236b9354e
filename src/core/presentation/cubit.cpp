/*
 * Sends each state change to the observer first, if one is set, and then to the holder's own
 * listeners; closing twice emits closed() only once.
 */
#include "core/presentation/cubit.h"

namespace {
BlocObserver* g_observer = nullptr;
}

void CubitBase::close() {
  if (closed_) return;
  closed_ = true;
  Q_EMIT closed();
}

void CubitBase::addError(std::exception_ptr error, const QString& stackTrace) {
  if (g_observer) g_observer->onError(*this, error, stackTrace);
}

void CubitBase::setObserver(BlocObserver* observer) { g_observer = observer; }

BlocObserver* CubitBase::observer() { return g_observer; }

void CubitBase::notifyChange() {
  if (g_observer) g_observer->onChange(*this);
  Q_EMIT stateChanged();
}
