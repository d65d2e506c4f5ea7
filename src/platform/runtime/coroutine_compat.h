#pragma once
// The coroutine names the routines use. The browser build's standard library (libc++ 13) keeps
// them in <experimental/coroutine> only; its compiler runs C++20 coroutines through that header
// just the same, so the names are brought into std there and nowhere else.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
