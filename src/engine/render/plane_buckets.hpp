#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hive {

// Numbered points of the ground plane (x, z) sorted into square buckets, so that the points near a
// place are found without testing every one: those within one bucket's size of it lie in the nine
// buckets around it. Kept from frame to frame; it allocates only when it has to grow.
class PlaneBuckets {
 public:
  // Empties it for buckets of `size` and room for `expected` points.
  void Reset(float size, size_t expected) {
    size_ = std::max(size, 1e-3f);
    size_t slots = 16;
    while (slots < expected * 2) slots *= 2;
    slots_.assign(slots, Slot{});
    next_.clear();
    used_ = 0;
  }

  // Adds point number `index` (0, 1, 2... in order).
  void Add(float x, float z, uint32_t index) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    if (next_.size() <= index) next_.resize(index + 1, kNone);
    Slot& slot = SlotFor(KeyOf(Cell(x), Cell(z)));
    next_[index] = slot.head;
    slot.head = static_cast<int32_t>(index);
  }

  // Calls `visit(index)` for every point in the nine buckets around (x, z), in no set order.
  template <class Visit>
  void ForEachNear(float x, float z, Visit&& visit) const {
    const int64_t cx = Cell(x), cz = Cell(z);
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dz = -1; dz <= 1; ++dz) {
        const Slot* slot = Find(KeyOf(cx + dx, cz + dz));
        for (int32_t i = slot != nullptr ? slot->head : kNone; i != kNone; i = next_[static_cast<size_t>(i)]) {
          visit(static_cast<uint32_t>(i));
        }
      }
    }
  }

 private:
  static constexpr int32_t kNone = -1;
  struct Slot {
    uint64_t key = 0;
    int32_t head = kNone;
    bool used = false;
  };

  int64_t Cell(float v) const {
    // Far-off or broken coordinates share the outermost buckets rather than overflow.
    const float c = std::floor(std::clamp(v / size_, -1e9f, 1e9f));
    return static_cast<int64_t>(std::isnan(c) ? 0.0f : c);
  }
  static uint64_t KeyOf(int64_t cx, int64_t cz) {
    return (static_cast<uint64_t>(cx) << 32U) ^ (static_cast<uint64_t>(cz) & 0xFFFFFFFFULL);
  }
  size_t Home(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> 20U) & (slots_.size() - 1);
  }
  Slot& SlotFor(uint64_t key) {
    for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[i];
      if (slot.used && slot.key == key) return slot;
      if (!slot.used) {
        slot = {key, kNone, true};
        ++used_;
        return slot;
      }
    }
  }
  const Slot* Find(uint64_t key) const {
    for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (!slot.used) return nullptr;
      if (slot.key == key) return &slot;
    }
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, Slot{});
    used_ = 0;
    for (const Slot& s : old) {
      if (s.used) SlotFor(s.key).head = s.head;
    }
  }

  float size_ = 1;
  std::vector<Slot> slots_;
  std::vector<int32_t> next_;
  size_t used_ = 0;
};

}  // namespace hive
