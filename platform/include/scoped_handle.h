// SPDX-License-Identifier: MIT
// The owner of one handle: it closes the handle once, when it goes out of scope or is reset.
#pragma once

#include <cstdlib>
#include <utility>

// Traits give the handle's type, the value that means "no handle" and the call that closes one:
//   using Handle = ...; static Handle Invalid(); static void Close(Handle handle);
template <class Traits>
class ScopedHandle {
 public:
  using Handle = typename Traits::Handle;

  ScopedHandle() = default;
  explicit ScopedHandle(Handle handle) : handle_(handle) {}
  ~ScopedHandle() { Reset(); }

  ScopedHandle(const ScopedHandle &) = delete;
  ScopedHandle &operator=(const ScopedHandle &) = delete;
  ScopedHandle(ScopedHandle &&other) noexcept : handle_(other.Release()) {}
  ScopedHandle &operator=(ScopedHandle &&other) noexcept {
    Reset(other.Release());
    return *this;
  }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Invalid(); }

  // Hands the handle out without closing it; the owner is empty after, so the caller must keep it.
  [[nodiscard]] Handle Release() { return std::exchange(handle_, Traits::Invalid()); }
  // Closes the handle held, if any, and holds the one given. Given the one it holds, it would
  // close it and keep it to be closed again: a programming error, so it aborts.
  void Reset(Handle handle = Traits::Invalid()) {
    if (handle != Traits::Invalid() && handle == handle_) std::abort();
    Handle old = std::exchange(handle_, handle);
    if (old != Traits::Invalid()) Traits::Close(old);
  }
  // For a call that returns a new handle through a pointer: the old one is closed first.
  Handle *Out() {
    Reset();
    return &handle_;
  }

 private:
  Handle handle_ = Traits::Invalid();
};

// The traits of a handle that is a pointer, null when there is none, closed by CloseCall.
template <class T, auto CloseCall>
struct PointerTraits {
  using Handle = T;
  static T Invalid() { return nullptr; }
  static void Close(T handle) { CloseCall(handle); }
};
