#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/owned_callback.hpp"
#include "engine/ref.hpp"

namespace hive {

// Multicast callback. Every handler belongs to a subscriber and goes when the
// subscriber is destroyed. Handlers run in subscription order; a raise calls
// only the handlers present when it began, so a handler may unsubscribe itself
// or others (they are skipped) and subscribe new ones (they run from the next
// raise). An event without subscribers does nothing. A handler that throws is
// logged naming its subscriber and the later handlers still run. While a raise
// lasts, DestroyImmediate waits for it to end, so no handler frees the event
// (or its subscribers) under the raise.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // Names one handler, for Remove.
  struct Ticket {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
  };

  // A member function of a subscriber.
  template <class T>
  requires std::is_base_of_v<Object, T>
  void Add(T* object, void (T::*method)(Args...)) {
    Handler h;
    h.key = KeyOf(object, method);
    h.fn = OwnedCallback<void(Args...)>(object, method);
    Push(std::move(h));
  }
  // Removes the most recent subscription of this member function.
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    Remove(KeyOf(object, method));
  }

  // Any callable, on behalf of a subscriber whose life it follows; its ticket
  // or RemoveAllOf takes it off again.
  Ticket Add(const Object& subscriber, Fn fn) {
    Handler h;
    h.key = {&subscriber, {}, ++lastTicket_};
    h.fn = OwnedCallback<void(Args...)>(subscriber, std::move(fn));
    const Ticket ticket{lastTicket_};
    Push(std::move(h));
    return ticket;
  }
  Ticket Add(const Object* subscriber, Fn fn) { return Add(*subscriber, std::move(fn)); }

  // A callable that hears every raise before any handler does, so what it records is in the order
  // the raises began even when a handler raises another event. It follows the watcher's life and
  // RemoveAllOf takes it off.
  void Watch(const Object& watcher, Fn fn) {
    Handler h;
    h.key = {&watcher, {}, ++lastTicket_};
    h.fn = OwnedCallback<void(Args...)>(watcher, std::move(fn));
    h.watch = true;
    Push(std::move(h));
  }

  void Remove(Ticket ticket) {
    if (ticket) RemoveLast([id = ticket.id](const Key& key) { return key.ticket == id; });
  }

  // Removes every handler of this subscriber.
  void RemoveAllOf(const void* object) {
    std::erase_if(added_, [object](const Handler& h) { return h.key.object == object; });
    for (auto& h : handlers_) {
      if (!h.removed && h.key.object == object) MarkRemoved(h);
    }
    if (raising_ == 0) Compact();
  }
  void Clear() {
    added_.clear();
    for (auto& h : handlers_) {
      if (!h.removed) MarkRemoved(h);
    }
    if (raising_ == 0) Compact();
  }

  bool empty() const { return count() == 0; }
  // Handlers that a raise now would call.
  size_t count() const {
    size_t n = 0;
    for (const auto& h : handlers_) n += h.removed || !h.subscriberAlive() ? 0 : 1;
    for (const auto& h : added_) n += h.subscriberAlive() ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    const RaiseScope scope(*this);
    const size_t n = handlers_.size();
    // Watchers first, then handlers, each in the order they were added.
    for (const bool watchers : {true, false}) {
      for (size_t i = 0; i < n; ++i) {
        Handler& h = handlers_[i];
        if (h.removed || h.watch != watchers) continue;
        if (!h.subscriberAlive()) {
          MarkRemoved(h);
          continue;
        }
        h.fn.Call("event handler", args...);
      }
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  // Identity of a handler: its subscriber, the member function's bytes in full
  // (never folded into a narrower integer), or a ticket for a callable.
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Key {
    const void* object = nullptr;
    MethodBytes method{};
    uint64_t ticket = 0;
    bool operator==(const Key&) const = default;
  };
  struct Handler {
    Key key;
    OwnedCallback<void(Args...)> fn;
    bool watch = false;
    bool removed = false;
    bool subscriberAlive() const { return fn.live(); }
  };
  // Keeps the event consistent however a raise ends, and the destroys its handlers asked for waiting
  // until the event is done with (the hold is released after the body, as the last member goes).
  struct RaiseScope {
    explicit RaiseScope(Event& e) : event(e) { ++event.raising_; }
    ~RaiseScope() {
      if (--event.raising_ == 0) event.Compact();
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;
    DestroyHold hold;
    Event& event;
  };

  template <class T>
  static Key KeyOf(T* object, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(MethodBytes), "member function pointers wider than two words");
    Key key;
    key.object = object;
    std::memcpy(key.method.data(), &method, sizeof(method));
    return key;
  }

  void Push(Handler h) {
    // While raising, the list must not move: new handlers wait beside it.
    if (raising_ != 0) {
      added_.push_back(std::move(h));
      return;
    }
    // Handlers of destroyed subscribers go before the list would grow, so an event that is seldom raised stays small.
    if (handlers_.size() == handlers_.capacity()) {
      std::erase_if(handlers_, [](const Handler& old) { return old.removed || !old.subscriberAlive(); });
      removedCount_ = 0;
    }
    handlers_.push_back(std::move(h));
  }

  void Remove(const Key& key) {
    RemoveLast([&key](const Key& k) { return k == key; });
  }

  // Removes the most recent subscription whose key matches.
  template <class Match>
  void RemoveLast(const Match& match) {
    for (size_t i = added_.size(); i-- > 0;) {
      if (match(added_[i].key)) {
        added_.erase(added_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
    for (size_t i = handlers_.size(); i-- > 0;) {
      if (!handlers_[i].removed && match(handlers_[i].key)) {
        MarkRemoved(handlers_[i]);
        break;
      }
    }
    if (raising_ == 0) Compact();
  }

  void MarkRemoved(Handler& h) {
    h.removed = true;
    ++removedCount_;
  }

  void Compact() {
    if (removedCount_ != 0) {
      std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
      removedCount_ = 0;
    }
    if (!added_.empty()) {
      for (auto& h : added_) handlers_.push_back(std::move(h));
      added_.clear();
    }
  }

  std::vector<Handler> handlers_;
  std::vector<Handler> added_;
  size_t removedCount_ = 0;
  int raising_ = 0;
  uint64_t lastTicket_ = 0;
};

}  // namespace hive
