#pragma once
// The standard coroutine types. The browser edition's libc++ (13) ships them only under
// std::experimental, where its compiler (clang 14) finds them too; they are named in std here
// so that the game's code is the same for both editions.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
