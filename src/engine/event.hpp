#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace hive {

// Multicast callback. Handlers run in subscription order; a raise calls only
// the handlers present when it began, so a handler may unsubscribe itself or
// others (they are skipped) and subscribe new ones (they run from the next
// raise). An event without subscribers does nothing.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // Identity of a handler for unsubscription: an object and a member function,
  // or any key the caller chooses.
  struct Key {
    const void* object = nullptr;
    uintptr_t tag = 0;
    bool operator==(const Key&) const = default;
  };

  template <class T>
  static Key KeyOf(T* object, void (T::*method)(Args...)) {
    return {object, MethodTag(method)};
  }

  template <class T>
  void Add(T* object, void (T::*method)(Args...)) {
    Add(KeyOf(object, method), [object, method](Args... args) { (object->*method)(args...); });
  }
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    Remove(KeyOf(object, method));
  }

  void Add(Key key, Fn fn) {
    // While raising, the list must not move: new handlers wait beside it.
    (raising_ == 0 ? handlers_ : added_).push_back({key, std::move(fn), false});
  }
  // Removes the most recent subscription with this key.
  void Remove(Key key) {
    for (size_t i = added_.size(); i-- > 0;) {
      if (!added_[i].removed && added_[i].key == key) {
        added_.erase(added_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
    for (size_t i = handlers_.size(); i-- > 0;) {
      if (!handlers_[i].removed && handlers_[i].key == key) {
        handlers_[i].removed = true;
        ++removedCount_;
        break;
      }
    }
    if (raising_ == 0) Compact();
  }
  // Removes every handler bound to this object.
  void RemoveAllOf(const void* object) {
    std::erase_if(added_, [object](const Handler& h) { return h.key.object == object; });
    for (auto& h : handlers_) {
      if (!h.removed && h.key.object == object) {
        h.removed = true;
        ++removedCount_;
      }
    }
    if (raising_ == 0) Compact();
  }
  void Clear() {
    added_.clear();
    for (auto& h : handlers_) h.removed = true;
    removedCount_ = handlers_.size();
    if (raising_ == 0) Compact();
  }

  bool empty() const { return count() == 0; }
  size_t count() const { return handlers_.size() - removedCount_ + added_.size(); }

  void Invoke(Args... args) {
    const size_t n = handlers_.size();
    ++raising_;
    for (size_t i = 0; i < n; ++i) {
      if (handlers_[i].removed) continue;
      handlers_[i].fn(args...);
    }
    --raising_;
    if (raising_ == 0) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Handler {
    Key key;
    Fn fn;
    bool removed = false;
  };

  template <class M>
  static uintptr_t MethodTag(M method) {
    // Member function pointers are not convertible to integers; fold their bytes.
    uintptr_t tag = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&method);
    for (size_t i = 0; i < sizeof(method); ++i) tag = (tag ^ bytes[i]) * 1099511628211ull;
    return tag;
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
};

}  // namespace hive
