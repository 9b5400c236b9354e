#pragma once

#include <type_traits>
#include <utility>
#include <variant>

#include "core/errors/failures.h"

// The value of an operation that gives nothing back.
using Unit = std::monostate;

// Either a Failure or a value of T. Never throws on its own.
template <typename T>
class Result {
 public:
  Result(const Failure& failure) : data_(std::in_place_index<0>, failure) {}  // NOLINT
  Result(T value) : data_(std::in_place_index<1>, std::move(value)) {}         // NOLINT

  bool isFailure() const { return data_.index() == 0; }
  bool isSuccess() const { return data_.index() == 1; }

  const Failure& failure() const { return std::get<0>(data_); }
  const T& value() const { return std::get<1>(data_); }
  T& value() { return std::get<1>(data_); }
  T takeValue() { return std::move(std::get<1>(data_)); }

  template <typename OnFailure, typename OnValue>
  auto fold(OnFailure&& onFailure, OnValue&& onValue) const {
    if (isFailure()) return std::forward<OnFailure>(onFailure)(failure());
    return std::forward<OnValue>(onValue)(value());
  }

 private:
  std::variant<Failure, T> data_;
};
