// The one place that includes the coroutine support library.
// The web build's libc++ 13 has only <experimental/coroutine>; everything else uses the standard header.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace corvalen::platform::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace corvalen::platform::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace corvalen::platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace corvalen::platform::coro
#else
#error "This compiler offers no coroutine support library"
#endif
