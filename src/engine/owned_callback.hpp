#pragma once
#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/ref.hpp"

namespace hive {

class World;

// Logs an exception that deferred work let out, naming its owner (when it still lives) and what ran:
// "Exception in Hud.ad completion: ...". Written to the owner's world, else the current one; never throws.
void ReportDeferredException(const Object* owner, const char* what, const char* message) noexcept;

namespace detail {
// While a raise, a routine step or an owned callback runs, DestroyImmediate waits for it to end; these
// bracket such a stretch in the current world and return the world they held (null without one).
World* HoldDestroys() noexcept;
void ReleaseDestroys(World* world) noexcept;
}  // namespace detail

// Keeps DestroyImmediate waiting while it lives, so nothing is freed under the code that runs.
class DestroyHold {
 public:
  DestroyHold() : world_(detail::HoldDestroys()) {}
  ~DestroyHold() { detail::ReleaseDestroys(world_); }
  DestroyHold(const DestroyHold&) = delete;
  DestroyHold& operator=(const DestroyHold&) = delete;

 private:
  World* world_;
};

template <class Signature>
class OwnedCallback;

// Deferred work handed to the engine with its owner: it runs only while the owner lives, and an
// exception from it is logged naming the owner and goes no further. Ad completions and ad events,
// tween callbacks, wait predicates and event handlers all come this way, so the engine alone decides
// whether they still run. Made from an owner and a callable, or from a component and its member
// function: `{this, &UiManager::HammerRewarded}`, `{*this, [this] { ... }}`; `nullptr` is none.
template <class R, class... Args>
class OwnedCallback<R(Args...)> {
 public:
  using Fn = std::function<R(Args...)>;
  // What a run gives back: whether it ran to its end, or the value it returned.
  using Outcome = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

  OwnedCallback() = default;
  OwnedCallback(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  OwnedCallback(const Object& owner, Fn fn) : life_(owner.lifeToken()), owner_(&owner), fn_(std::move(fn)) {}
  OwnedCallback(const Object* owner, Fn fn) : OwnedCallback(*owner, std::move(fn)) {}
  template <class T>
  requires std::derived_from<T, Object> OwnedCallback(T* owner, R (T::*method)(Args...))
      : OwnedCallback(*owner, [owner, method](Args... args) -> R { return (owner->*method)(args...); }) {}
  OwnedCallback(const OwnedCallback&) = default;
  OwnedCallback(OwnedCallback&&) noexcept = default;
  OwnedCallback& operator=(const OwnedCallback&) = default;
  // Tween records and waits start over far more often than they are handed a callback: an empty one
  // over an empty one costs a test.
  OwnedCallback& operator=(OwnedCallback&& other) noexcept {
    if (fn_ || other.fn_ || life_ || other.life_) {
      life_ = std::move(other.life_);
      fn_ = std::move(other.fn_);
    }
    owner_ = other.owner_;
    return *this;
  }
  ~OwnedCallback() = default;

  explicit operator bool() const { return static_cast<bool>(fn_); }
  // Drops the callable and its hold on the owner's token.
  void reset() {
    fn_ = nullptr;
    life_.reset();
  }
  // Whether a run now would call it: it holds a callable and its owner lives (a callable always comes
  // with an owner).
  bool live() const { return fn_ && life_->alive; }
  const Object* owner() const { return live() ? owner_ : nullptr; }

  // Calls it if its owner lives, with every destroy held until it returns; `what` names it in the log.
  Outcome Run(const char* what, Args... args) const {
    if (!live()) return Outcome{};
    const DestroyHold hold;
    return Call(what, args...);
  }
  Outcome operator()(Args... args) const { return Run("callback", args...); }

  // As Run, for a caller that already holds destroys (a raise) or whose callable destroys nothing
  // (a wait predicate).
  Outcome Call(const char* what, Args... args) const {
    if (!live()) return Outcome{};
    try {
      if constexpr (std::is_void_v<R>) {
        fn_(args...);
        return true;
      } else {
        return Outcome{fn_(args...)};
      }
    } catch (const std::exception& e) {
      ReportDeferredException(owner(), what, e.what());
    } catch (...) {
      ReportDeferredException(owner(), what, "unknown exception");
    }
    return Outcome{};
  }

 private:
  std::shared_ptr<LifeToken> life_;
  const Object* owner_ = nullptr;
  Fn fn_;
};

}  // namespace hive
