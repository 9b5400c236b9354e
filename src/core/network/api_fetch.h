#pragma once

#include <QCoroTask>
#include <exception>
#include <type_traits>
#include <utility>

#include "core/errors/error_message.h"
#include "core/errors/exceptions.h"
#include "core/network/api_client.h"

namespace api_fetch_detail {

template <typename T>
decltype(auto) unwrap(T&& read) {
  if constexpr (requires { std::forward<T>(read).valueOrThrow(); }) {
    return std::forward<T>(read).valueOrThrow();
  } else {
    return std::forward<T>(read);
  }
}

template <typename Read>
using Value = std::decay_t<decltype(unwrap(std::declval<std::invoke_result_t<Read&, const ApiResponse&>>()))>;

}  // namespace api_fetch_detail

// Awaits the request and reads its reply (a reader may give the value or a
// JSON read result); whatever fails leaves as a ServerException with the
// error's user-facing text (the REST client's own keeps its message).
template <typename Read>
QCoro::Task<api_fetch_detail::Value<Read>> fetchReply(QCoro::Task<ApiResponse> request, Read read) {
  try {
    const ApiResponse reply = co_await std::move(request);
    co_return api_fetch_detail::unwrap(read(reply));
  } catch (...) {
    throw ServerException(errorMessage(std::current_exception()));
  }
}
