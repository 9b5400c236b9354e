# -DKIMO_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, float-to-integer overflow included; every finding
# stops the program. Use a build directory of its own (scripts/test --sanitize).
option(KIMO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(KIMO_SANITIZE)
  set(kimo_sanitize_flags
      -fsanitize=address,undefined
      -fsanitize=float-cast-overflow
      -fno-sanitize-recover=undefined,float-cast-overflow)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang 14 cannot build coroutines with the "function" check.
    list(APPEND kimo_sanitize_flags -fno-sanitize=function)
  endif()
  add_compile_options(${kimo_sanitize_flags} -fno-omit-frame-pointer)
  add_link_options(${kimo_sanitize_flags})
endif()
