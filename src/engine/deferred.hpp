#pragma once
#include <functional>
#include <mutex>
#include <utility>

namespace hive {

// A value that is either handed over or made by a maker the first time it is read: once, whichever
// thread reads first, so a value that nothing reads is never made.
template <typename T>
class Deferred {
 public:
  using Maker = std::function<T()>;

  Deferred() = default;
  explicit Deferred(T value) : value_(std::move(value)) {}
  explicit Deferred(Maker make) : make_(std::move(make)) {}
  // A move hands over the maker or the value, whichever there is; not while another thread reads.
  Deferred(Deferred&& other) noexcept : make_(std::exchange(other.make_, nullptr)), value_(std::move(other.value_)) {}
  Deferred& operator=(Deferred&& other) noexcept {
    if (this != &other) {
      make_ = std::exchange(other.make_, nullptr);
      value_ = std::move(other.value_);
    }
    return *this;
  }
  Deferred(const Deferred&) = delete;
  Deferred& operator=(const Deferred&) = delete;
  ~Deferred() = default;

  // The value, made here if it has not been yet.
  const T& get() const {
    const std::lock_guard<std::mutex> lock(making_);
    if (make_) value_ = std::exchange(make_, nullptr)();
    return value_;
  }

 private:
  mutable std::mutex making_;
  mutable Maker make_;
  mutable T value_{};
};

}  // namespace hive
