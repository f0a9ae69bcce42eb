#pragma once
// One include for the coroutine support library: standard C++20 where the
// toolchain has it, the experimental header of older clang/libc++ otherwise.
#if __has_include(<coroutine>)
#include <coroutine>
namespace hive::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace hive::coro
#else
#include <experimental/coroutine>
namespace hive::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace hive::coro
#endif
