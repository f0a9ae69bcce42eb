#pragma once
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace hive {

// What a recorder has seen, for tests and scripts to read: in order, with a reader's place for
// TakeNew. It holds at most `limit` entries and forgets the older half when full, so a game that
// runs for hours with nobody reading keeps a bounded amount. Its room for all of them is taken at the
// first entry, so that recording allocates nothing in a steady frame.
template <class T>
class BoundedRecord {
 public:
  static constexpr size_t kDefaultLimit = 4096;
  explicit BoundedRecord(size_t limit = kDefaultLimit) : limit_(limit < 2 ? 2 : limit) {}

  void Add(T entry) {
    if (entries_.capacity() == 0) entries_.reserve(limit_);
    if (entries_.size() >= limit_) Forget(limit_ / 2);
    entries_.push_back(std::move(entry));
  }
  const std::vector<T>& all() const { return entries_; }
  const T& back() const { return entries_.back(); }
  // Entries added since the previous call.
  std::vector<T> TakeNew() {
    std::vector<T> out(entries_.begin() + static_cast<std::ptrdiff_t>(read_), entries_.end());
    read_ = entries_.size();
    return out;
  }
  void Clear() {
    entries_.clear();
    read_ = 0;
  }
  // Entries forgotten so far to stay within the limit.
  size_t forgotten() const { return forgotten_; }

 private:
  void Forget(size_t n) {
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(n));
    read_ = read_ > n ? read_ - n : 0;
    forgotten_ += n;
  }

  size_t limit_;
  std::vector<T> entries_;
  size_t read_ = 0;
  size_t forgotten_ = 0;
};

}  // namespace hive
