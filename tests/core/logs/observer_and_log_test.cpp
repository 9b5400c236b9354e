/*
 * Exercises state holders, the observer that hears their errors, and the log service, with a
 * recording crash reporter standing at the far end. An error added to a cubit goes to the
 * installed observer and from there to the reporter. The observer and the log service are
 * process-wide, so each test must put them back as it found them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/errors/exceptions.h"
#include "core/logs/app_bloc_observer.h"
#include "core/logs/talker_service.h"
#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"
#include "support/recording_crash_reporter.h"

namespace {

struct CounterState : BaseState {
  int count = 0;
  // Comparing by value is what lets a repeated state be recognised as not new.
  bool operator==(const CounterState&) const = default;
};

class CounterCubit : public Cubit<CounterState> {
  Q_OBJECT

 public:
  CounterCubit() : Cubit(CounterState{}) {}
  void set(int count) {
    CounterState next = state();
    next.count = count;
    emit(next);
  }
  void fail() { addError(std::make_exception_ptr(ServerException("boom")), "stack"); }
};

// Installs an observer and puts the former one back at the end of the scope, even when an
// assertion leaves the test early. It holds plain pointers, so the observer must be declared
// before the scope and so outlive it.
class ObserverScope {
 public:
  explicit ObserverScope(BlocObserver* observer) : previous_(CubitBase::observer()) {
    CubitBase::setObserver(observer);
  }
  ~ObserverScope() { CubitBase::setObserver(previous_); }

 private:
  BlocObserver* previous_;
};

}  // namespace

TEST(Cubit, DeliversOnlyNewStatesAndNothingAfterClose) {
  CounterCubit cubit;
  int changes = 0;
  QObject::connect(&cubit, &CubitBase::stateChanged, [&] { ++changes; });
  cubit.set(1);
  cubit.set(1);
  cubit.set(2);
  // Three calls give two signals, since the second 1 equals the current state. After close, a
  // further set neither signals nor changes the count, which stays 2.
  EXPECT_EQ(changes, 2);
  cubit.close();
  cubit.set(3);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(cubit.state().count, 2);
  EXPECT_TRUE(cubit.isClosed());
}

TEST(AppBlocObserver, ForwardsHolderErrorsWithTypeNameWhileLogIsOff) {
  RecordingCrashReporter reporter;
  AppBlocObserver observer;
  ObserverScope scope(&observer);
  CounterCubit cubit;
  cubit.set(4);
  cubit.fail();
  // The state change to 4 leaves no report; only the error does.
  ASSERT_EQ(reporter.events.size(), 1);
  EXPECT_EQ(reporter.events[0].hint.value("bloc").toString(), "CounterCubit");
  EXPECT_EQ(reporter.events[0].exceptionValue, "boom");
  EXPECT_EQ(reporter.events[0].stackTrace, "stack");
}

TEST(TalkerService, BuiltSwitchedOffLeavesNoTrace) {
  // The service is static, so it is reset before and after: a leftover instance would make the
  // first initialize throw, as the second one does below.
  TalkerService::resetForTesting();
  RecordingCrashReporter reporter;
  TalkerService::initialize();
  EXPECT_THROW(TalkerService::initialize(), std::logic_error);
  TalkerService::info("a");
  TalkerService::log("b", "Name");
  TalkerService::error("c", std::make_exception_ptr(std::runtime_error("x")));
  TalkerService::handle(std::make_exception_ptr(std::runtime_error("y")));
  EXPECT_TRUE(TalkerService::history().isEmpty());
  EXPECT_TRUE(reporter.events.isEmpty());
  TalkerService::resetForTesting();
}

TEST(TalkerService, SwitchedOnRecordsAndForwardsHandledErrors) {
  TalkerService::resetForTesting();
  RecordingCrashReporter reporter;
  TalkerService::initialize({.enabled = true, .useConsole = false});
  TalkerService::log("started");
  TalkerService::handle(std::make_exception_ptr(std::runtime_error("y")), "trace");
  ASSERT_EQ(TalkerService::history().size(), 2);
  // With no name given, the separator is still written, hence the leading colon. Two entries are
  // kept but only the handled error is forwarded.
  EXPECT_EQ(TalkerService::history()[0].message, ": started");
  ASSERT_EQ(reporter.events.size(), 1);
  EXPECT_FALSE(reporter.events[0].hint.contains("hint"));
  TalkerService::resetForTesting();
}

#include "observer_and_log_test.moc"
