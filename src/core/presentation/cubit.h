#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

class CubitBase;

// Sees every state change and every error of every state holder.
class BlocObserver {
 public:
  virtual ~BlocObserver() = default;
  virtual void onChange(CubitBase& cubit) { (void)cubit; }
  virtual void onError(CubitBase& cubit, std::exception_ptr error, const QString& stackTrace) = 0;
};

// The QObject side of a state holder: signals and the process-wide observer.
class CubitBase : public QObject {
  Q_OBJECT

 public:
  explicit CubitBase(QObject* parent = nullptr) : QObject(parent) {}

  // Stops the holder: no state is delivered after this.
  void close();
  bool isClosed() const { return closed_; }

  // The holder's type name, as reported to the crash-report service.
  QString typeName() const { return QString::fromLatin1(metaObject()->className()); }

  // Reports an error to the observer (the holder keeps running).
  void addError(std::exception_ptr error, const QString& stackTrace = {});

  static void setObserver(BlocObserver* observer);
  static BlocObserver* observer();

 Q_SIGNALS:
  void stateChanged();
  void closed();

 protected:
  void notifyChange();

 private:
  bool closed_ = false;
};

// A state holder of State: delivers a new state only when it differs from the
// current one, and nothing once closed.
template <typename State>
class Cubit : public CubitBase {
 public:
  explicit Cubit(State initial, QObject* parent = nullptr)
      : CubitBase(parent), state_(std::move(initial)) {}

  const State& state() const { return state_; }

 protected:
  void emit(State next) {
    if (isClosed() || next == state_) return;
    state_ = std::move(next);
    notifyChange();
  }

 private:
  State state_;
};
