/*
 * Appends a copy of the holder's state at each stateChanged signal, so the state already held at
 * construction is not in the list.
 */
#pragma once

#include <QList>
#include <QObject>

#include "core/presentation/cubit.h"

// Keeps a copy of every state a holder delivers, in order.
template <typename Holder>
class StateRecorder {
 public:
  using State = std::decay_t<decltype(std::declval<const Holder&>().state())>;

  explicit StateRecorder(Holder* holder) : holder_(holder) {
    connection_ =
        QObject::connect(holder, &CubitBase::stateChanged, [this] { states.append(holder_->state()); });
  }
  // The connection has no context object, so without this the lambda would still run on a
  // destroyed recorder.
  ~StateRecorder() { QObject::disconnect(connection_); }
  StateRecorder(const StateRecorder&) = delete;
  StateRecorder& operator=(const StateRecorder&) = delete;

  QList<State> states;

 private:
  Holder* holder_;
  QMetaObject::Connection connection_;
};
