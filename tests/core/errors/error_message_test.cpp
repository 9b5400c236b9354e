/*
 * Checks how exceptions become display text and how a Result is folded into one value from either
 * its failure or its success branch.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/errors/error_message.h"
#include "core/errors/exceptions.h"
#include "core/errors/result.h"

TEST(ErrorMessage, ServerExceptionKeepsItsMessage) {
  EXPECT_EQ(errorMessage(ServerException("Exception: máy chủ lỗi")), "Exception: máy chủ lỗi");
  // Both "Exception: " marks go, not just the leading one, and the outer spaces are trimmed. A
  // server exception is the exception: its text stays whole.
  EXPECT_EQ(errorMessage(std::runtime_error("  Exception: bad Exception: thing ")), "bad thing");
  EXPECT_EQ(errorMessage(std::make_exception_ptr(std::runtime_error("plain"))), "plain");
  EXPECT_EQ(errorMessage(TimeoutException("Exception: late")), "late");
}

TEST(Result, FoldsFailureOrValue) {
  const Result<int> ok = 5;
  const Result<int> failed = ServerFailure("down");
  auto describe = [](const Result<int>& r) {
    return r.fold([](const Failure& f) { return f.message(); }, [](int v) { return QString::number(v); });
  };
  EXPECT_EQ(describe(ok), "5");
  EXPECT_EQ(describe(failed), "down");
  EXPECT_TRUE(failed.failure().isServer());
  EXPECT_TRUE(Result<Unit>(CacheFailure("x")).failure().isCache());
}
