#pragma once
// Resumable routines: C++20 coroutines that the frame loop resumes after
// their waits. A routine belongs to the component that started it and ends
// when that component's object is deactivated or destroyed; it also ends,
// quietly, when the object whose member function it is has been destroyed.
// Every other object it reaches after a wait it holds through a Ref: one whose
// object has gone reads as empty, and reaching through it ends the routine
// with a logged MissingReference. A raw pointer or reference to an object, or
// a container of raw pointers, as a routine's parameter does not compile.

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/coro.hpp"
#include "engine/owned_callback.hpp"
#include "engine/ref.hpp"

namespace hive {

struct WaitState {
  enum class Kind { None, Frame, GameTime, RealTime, Until, Routine };
  Kind kind = Kind::None;
  uint64_t beganFrame = 0;
  double until = 0;                 // GameTime, RealTime
  double slack = 0;                 // GameTime, RealTime: how late a float's rounding may put `until`
  OwnedCallback<bool()> predicate;  // Until
  uint64_t routineId = 0;           // Routine

  // Forgets the last wait and starts one of `k` in the current frame.
  WaitState& Begin(Kind k);
};

namespace detail {
// Whether a parameter of type T reaches an object without a weak handle: a pointer or a reference to
// one, or a container of such pointers.
template <class T>
constexpr bool ReachesObjectRaw() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_pointer_v<U>) {
    return std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<U>>>;
  } else if constexpr (std::is_base_of_v<Object, U>) {
    return true;
  } else if constexpr (requires { typename U::value_type; }) {
    return !std::is_same_v<typename U::value_type, U> && ReachesObjectRaw<typename U::value_type>();
  } else {
    return false;
  }
}

template <class... A>
constexpr void CheckRoutineArguments() {
  static_assert(!(ReachesObjectRaw<A>() || ...),
                "a routine holds every object but its own through hive::Ref, which it checks after each wait; "
                "pass Ref<T> (or a container of them) instead of a raw pointer or reference");
}
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    // The object a member routine runs on (its implicit object parameter), or
    // the object a free routine takes first; the routine dies with it.
    std::shared_ptr<LifeToken> self;

    promise_type() = default;
    // GCC 12 deduces `Self` as a reference type here, hence remove_cvref.
    template <class Self, class... A>
    requires std::derived_from<std::remove_cvref_t<Self>, Object>
    explicit promise_type(Self& object, A&... /*arguments*/) : self(object.lifeToken()) {
      detail::CheckRoutineArguments<A...>();
    }
    // A free routine whose first parameter is not its object, or a lambda routine (its closure first).
    template <class First, class... A>
    requires(!std::derived_from<std::remove_cvref_t<First>, Object>) explicit promise_type(First& /*first*/,
                                                                                           A&... /*arguments*/) {
      detail::CheckRoutineArguments<First, A...>();
    }

    Routine get_return_object() { return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // The runner takes the coroutine over when the routine is started.
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A wait's length comes as a float: its rounding, up to half a unit in its last place, must not make
// a wait of a whole number of frames miss its frame.
inline double RoundingSlack(float seconds) { return static_cast<double>(seconds < 0 ? -seconds : seconds) * 1.2e-7; }

// Current frame number and clocks, for the awaitables below.
uint64_t CurrentFrameForWaits();
double CurrentGameTimeForWaits();
double CurrentRealTimeForWaits();

// Game time (scaled).
struct WaitForSeconds {
  float seconds = 0;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait.Begin(WaitState::Kind::GameTime);
    w.until = CurrentGameTimeForWaits() + seconds;
    w.slack = RoundingSlack(seconds);
  }
  void await_resume() const noexcept {}
};

// Real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
  float seconds = 0;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait.Begin(WaitState::Kind::RealTime);
    w.until = CurrentRealTimeForWaits() + seconds;
    w.slack = RoundingSlack(seconds);
  }
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().wait.Begin(WaitState::Kind::Frame); }
  void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the predicate holds. The predicate belongs to `owner`, whose
// state it reads: once the owner is gone, or the predicate throws (logged), the routine ends.
struct WaitUntil {
  OwnedCallback<bool()> predicate;
  WaitUntil(const Object& owner, std::function<bool()> p) : predicate(owner, std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    auto& w = h.promise().wait.Begin(WaitState::Kind::Until);
    w.predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
  WaitWhile(const Object& owner, std::function<bool()> p) : WaitUntil(owner, [p = std::move(p)] { return !p(); }) {}
};

// A started routine. Awaiting it waits until it has ended (or been stopped).
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool running() const;

  bool await_ready() const noexcept { return !running(); }
  void await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait.Begin(WaitState::Kind::Routine);
    w.routineId = id_;
  }
  void await_resume() const noexcept {}

 private:
  uint64_t id_ = 0;
};

}  // namespace hive
