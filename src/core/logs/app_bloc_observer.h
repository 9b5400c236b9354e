#pragma once

#include "core/presentation/cubit.h"

// Watches every state holder: changes go to the (switched-off) log adapter,
// errors always go to the crash-report service with the holder's type name.
class AppBlocObserver : public BlocObserver {
 public:
  explicit AppBlocObserver(bool logStateChanges = false) : logStateChanges_(logStateChanges) {}

  void onChange(CubitBase& cubit) override;
  void onError(CubitBase& cubit, std::exception_ptr error, const QString& stackTrace) override;

 private:
  bool logStateChanges_;
};
