#pragma once
// A callback that knows whom it calls. Two bound callbacks are equal when they call the same
// method on the same object (or carry the same target and tag), so lists of them can refuse
// doubles and remove one by value, which a bare std::function cannot do.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace dungeon {

template <class... Args>
class BoundCallback {
 public:
  BoundCallback() = default;

  // A callback with an explicit identity: free functions and lambdas pick a tag that is
  // unique for their target.
  BoundCallback(const void* target, std::uintptr_t tag, std::function<void(Args...)> fn)
      : target_(target), keyType_(typeid(std::uintptr_t)), fn_(std::move(fn)) {
    std::memcpy(key_.data(), &tag, sizeof tag);
  }

  template <class C, class R>
  static BoundCallback Bind(C* target, R (C::*method)(Args...)) {
    return Make(target, method, [target, method](Args... args) { (target->*method)(args...); });
  }
  template <class C, class R>
  static BoundCallback Bind(const C* target, R (C::*method)(Args...) const) {
    return Make(target, method, [target, method](Args... args) { (target->*method)(args...); });
  }

  void operator()(Args... args) const {
    if (fn_) fn_(args...);
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  const void* Target() const { return target_; }

  bool operator==(const BoundCallback& other) const {
    return target_ == other.target_ && keyType_ == other.keyType_ && key_ == other.key_;
  }

 private:
  template <class Method, class Fn>
  static BoundCallback Make(const void* target, Method method, Fn fn) {
    static_assert(sizeof(Method) <= sizeof(Key), "method pointer larger than the key");
    BoundCallback cb;
    cb.target_ = target;
    cb.keyType_ = typeid(Method);
    std::memcpy(cb.key_.data(), &method, sizeof(Method));
    cb.fn_ = std::move(fn);
    return cb;
  }

  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  const void* target_ = nullptr;
  std::type_index keyType_ = typeid(void);
  Key key_{};
  std::function<void(Args...)> fn_;
};

}  // namespace dungeon
