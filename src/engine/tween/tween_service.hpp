#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_record.hpp"

namespace hive {

class Object;
class World;

// Owns and ticks every tween of a world, once a frame. Tweens live in a pool
// of reused records, so a frame that starts no tween allocates nothing.
// Callbacks may start or kill tweens at any time: new ones first advance in
// the next tick, and ended records are recycled only at the end of a tick.
//
// A transform tween that starts takes over from an older one of the same kind
// on the same transform (the same axis for one-axis moves) when the older one
// could no longer be seen: it writes before the new one every tick and ends no
// later, and has no callback, tag or link of its own. The older one then ends
// quietly, so a target given a fresh tween every frame keeps two records, not
// one per frame of the tween's length.
class TweenService {
 public:
  explicit TweenService(World& world);
  ~TweenService();
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  void Tick(float dt, float unscaledDt);

  // A new tween of `kind`, bound to the life of `target` when given; the caller fills in the rest.
  TweenRecord& Create(TweenKind kind, float duration, const Object* target);
  Tween HandleOf(const TweenRecord& tween) { return Tween(this, tween.slot, tween.generation); }
  Sequence CreateSequence(const Object& owner);
  // The active tween behind a handle, or null.
  TweenRecord* Find(uint32_t slot, uint32_t generation);
  // The sequence driving `tween`, or null.
  TweenRecord* ParentOf(const TweenRecord& tween);

  // Puts `child` on the timeline of `sequence` at `at` seconds.
  void Place(TweenRecord& sequence, TweenRecord& child, float at);

  void Kill(TweenRecord& tween, bool complete);
  int KillById(std::string_view tag, bool complete);
  int KillTarget(const Object& target, bool complete);
  // Every tween and sequence not inside a sequence; returns how many.
  int KillAll(bool complete);

  // Tweens and sequences not inside a sequence, and not paused.
  int playingCount() const;
  size_t activeCount() const;
  // Adds to `out` the transform of every active tween of `kind`.
  void CollectTransforms(TweenKind kind, std::vector<const Transform*>& out) const;

 private:
  template <class Match>
  int KillWhere(const Match& match, bool complete);

  void Advance(TweenRecord& tween, float dt);
  void Begin(TweenRecord& tween);
  void Finish(TweenRecord& tween);
  void Retire(TweenRecord& tween);
  void SeekTo(TweenRecord& tween, double play);
  void SeekEnd(TweenRecord& tween);
  double WrapEndless(TweenRecord& tween, double play);

  void SeekSequence(TweenRecord& sequence, double play);
  bool Drive(TweenRecord& sequence, double from, double to, bool fire);
  void DriveChild(TweenRecord& child, double local);
  void Rewind(TweenRecord& sequence);

  void Invoke(const OwnedCallback<void()>& callback);
  void Compact();
  void TakeOver(TweenRecord& started);

  // The latest started transform tween of each transform, kind and axis: open addressing,
  // a power of two in size; entries are checked against the record they name.
  struct Latest {
    const Transform* transform = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
    uint8_t kind = 0;
    int8_t axis = 0;
  };
  Latest& LatestFor(const TweenRecord& r);
  void RebuildLatest(size_t capacity);

  World& world_;
  std::vector<std::unique_ptr<TweenRecord>> records_;
  std::vector<uint32_t> free_;
  // Active and ended records, in creation order; ended ones leave at the end of a tick.
  std::vector<uint32_t> live_;
  // How many records of `live_` have ended since it was last compacted.
  size_t dead_ = 0;
  std::vector<Latest> latest_;
  size_t latestUsed_ = 0;
  uint64_t created_ = 0;
};

}  // namespace hive
