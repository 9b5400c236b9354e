#pragma once

#include <QString>

// Status of a state holder's state.
enum class BaseStatus { initial, loading, success, failure };

// Base of most states: a status and a message. The third text is always empty
// and exists only so that states compare as the back office's clients expect.
struct BaseState {
  BaseStatus status = BaseStatus::initial;
  QString message;
  QString extra;

  bool isInitial() const { return status == BaseStatus::initial; }
  bool isLoading() const { return status == BaseStatus::loading; }
  bool isSuccess() const { return status == BaseStatus::success; }
  bool isFailure() const { return status == BaseStatus::failure; }

  bool operator==(const BaseState&) const = default;
};
