#include "engine/tween/tween_service.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "engine/tween/tween_values.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {

// Frame times are sums of floats; this much slack lets a 0.3 s tween end on the frame at 0.3 s.
constexpr double kEpsilon = 1e-5;

struct LoopPoint {
  int loop = 0;
  double time = 0;  // seconds into the loop's play, already mirrored when it plays backward
  bool backward = false;
};

bool IsBackward(LoopType type, int loop) { return type == LoopType::Yoyo && (loop & 1) != 0; }

// Where `play` seconds into `loops` plays of `length` seconds stand (loops <= 0: endless).
LoopPoint Locate(double play, float length, int loops, LoopType type) {
  if (length <= 0) {
    const int last = loops > 0 ? loops - 1 : 0;
    return {last, 0.0, IsBackward(type, last)};
  }
  int loop = std::max(0, static_cast<int>(std::floor(play / length)));
  double time = std::max(0.0, play - loop * static_cast<double>(length));
  if (loops > 0 && loop >= loops) {
    loop = loops - 1;
    time = length;
  }
  const bool backward = IsBackward(type, loop);
  return {loop, backward ? length - time : time, backward};
}

float Fraction(const LoopPoint& point, float length) {
  if (length <= 0) return point.backward ? 0.0f : 1.0f;
  return static_cast<float>(point.time / length);
}

}  // namespace

TweenService::TweenService(World& world) : world_(world) {}
TweenService::~TweenService() = default;

// ---- pool ------------------------------------------------------------------

TweenRecord& TweenService::Create(TweenKind kind, float duration, const Object* target) {
  uint32_t slot = 0;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.push_back(std::make_unique<TweenRecord>());
    records_.back()->slot = slot;
    // Recycling in Compact then never grows this list.
    free_.reserve(records_.size());
  }
  TweenRecord& r = *records_[slot];
  r.Reuse(kind, duration, world_.clock().frameCount);
  r.serial = ++created_;
  if (target != nullptr) {
    r.target = target;
    r.life = target->lifeToken();
  }
  live_.push_back(slot);
  return r;
}

Sequence TweenService::CreateSequence(const Object& owner) {
  return Sequence(HandleOf(Create(TweenKind::Sequence, 0, &owner)));
}

TweenRecord* TweenService::Find(uint32_t slot, uint32_t generation) {
  if (slot >= records_.size()) return nullptr;
  TweenRecord& r = *records_[slot];
  return r.generation == generation && r.state == TweenState::Active ? &r : nullptr;
}

TweenRecord* TweenService::ParentOf(const TweenRecord& r) {
  if (r.parent < 0) return nullptr;
  TweenRecord& parent = *records_[static_cast<size_t>(r.parent)];
  return parent.state == TweenState::Active ? &parent : nullptr;
}

void TweenService::Compact() {
  if (dead_ == 0) return;
  dead_ = 0;
  std::erase_if(live_, [this](uint32_t slot) {
    TweenRecord& r = *records_[slot];
    if (r.state != TweenState::Dead) return false;
    r.Release();
    free_.push_back(slot);
    return true;
  });
}

size_t TweenService::activeCount() const {
  return static_cast<size_t>(std::count_if(
      live_.begin(), live_.end(), [this](uint32_t slot) { return records_[slot]->state == TweenState::Active; }));
}

void TweenService::CollectTransforms(TweenKind kind, std::vector<const Transform*>& out) const {
  for (const uint32_t slot : live_) {
    const TweenRecord& r = *records_[slot];
    if (r.state == TweenState::Active && r.kind == kind && r.transform != nullptr) out.push_back(r.transform);
  }
}

int TweenService::playingCount() const {
  return static_cast<int>(std::count_if(live_.begin(), live_.end(), [this](uint32_t slot) {
    const TweenRecord& r = *records_[slot];
    return r.state == TweenState::Active && r.parent < 0 && !r.paused;
  }));
}

// ---- ticking ---------------------------------------------------------------

void TweenService::Tick(float dt, float unscaledDt) {
  const uint64_t frame = world_.clock().frameCount;
  // Tweens started during this loop land beyond `count` (or carry this frame's number).
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = *records_[live_[i]];
    if (r.state != TweenState::Active || r.parent >= 0 || r.paused || r.createdFrame == frame) continue;
    try {
      Advance(r, r.unscaled ? unscaledDt : dt);
    } catch (const std::exception& e) {
      ReportDeferredException(r.targetAlive() ? r.target : nullptr, "tween", e.what());
      Retire(r);
    } catch (...) {
      ReportDeferredException(r.targetAlive() ? r.target : nullptr, "tween", "unknown exception");
      Retire(r);
    }
  }
  Compact();
}

void TweenService::Advance(TweenRecord& r, float dt) {
  if (!r.targetAlive()) {
    Retire(r);
    return;
  }
  r.clock += dt;
  if (r.clock + kEpsilon < r.delay) return;
  const bool starting = !r.started;
  if (starting) Begin(r);
  const double play = r.clock - r.delay;
  if (r.loops > 0 && play + kEpsilon >= r.playSpan()) {
    Finish(r);
    return;
  }
  SeekTo(r, WrapEndless(r, play));
  if (starting) TakeOver(r);
}

// ---- taking over -----------------------------------------------------------

namespace {

// Kinds that write the whole of one value of their transform (or, local one-axis moves, the whole
// of one axis) without reading what another tween wrote to it.
bool OverwritesItsValue(const TweenRecord& r) {
  switch (r.kind) {
    case TweenKind::Move:
    case TweenKind::Rotate:
    case TweenKind::RotateQuaternion:
    case TweenKind::Scale:
    case TweenKind::Jump:
    case TweenKind::ShakeRotation:
      return true;
    case TweenKind::MoveAxis:
      return r.local;
    default:
      return false;
  }
}

// Seconds until a tween of fixed length ends, on its own clock.
double Remaining(const TweenRecord& r) { return static_cast<double>(r.delay) + r.playSpan() - r.clock; }

// Whether nothing of `older` can be seen or heard any more now that `newer`, of the same kind on the
// same transform, has started: `newer` writes after it in every tick and ends no earlier.
bool HiddenBehind(const TweenRecord& older, const TweenRecord& newer) {
  if (older.kind != newer.kind || older.transform != newer.transform || older.axis != newer.axis) return false;
  if (older.life != newer.life || older.serial >= newer.serial || older.unscaled != newer.unscaled) return false;
  if (older.parent >= 0 || older.paused || older.onComplete || !older.id.empty() || older.link) return false;
  if (newer.link) return false;
  if (newer.loops < 0) return true;
  // A margin, so that rounding never lets the older one outlast the newer by a frame.
  return older.loops > 0 && Remaining(newer) >= Remaining(older) + kEpsilon;
}

size_t HashOf(const Transform* transform, uint8_t kind, int8_t axis) {
  size_t h = std::hash<const Transform*>{}(transform) >> 4U;
  h ^= (static_cast<size_t>(kind) << 3U) ^ static_cast<size_t>(static_cast<uint8_t>(axis));
  return h * static_cast<size_t>(0x9E3779B97F4A7C15ULL);
}

}  // namespace

void TweenService::TakeOver(TweenRecord& started) {
  if (started.parent >= 0 || started.transform == nullptr || !OverwritesItsValue(started)) return;
  Latest& entry = LatestFor(started);
  if (entry.transform != nullptr) {
    if (TweenRecord* older = Find(entry.slot, entry.generation); older != nullptr && HiddenBehind(*older, started)) {
      Retire(*older);
    }
  }
  entry = {started.transform, started.slot, started.generation, static_cast<uint8_t>(started.kind),
           static_cast<int8_t>(started.axis)};
}

// The entry for the tween's transform, kind and axis: the one in use, or a free one (counted as used).
TweenService::Latest& TweenService::LatestFor(const TweenRecord& r) {
  if ((latestUsed_ + 1) * 2 > latest_.size()) RebuildLatest(std::max<size_t>(64, latest_.size()));
  const auto kind = static_cast<uint8_t>(r.kind);
  const auto axis = static_cast<int8_t>(r.axis);
  const size_t mask = latest_.size() - 1;
  for (size_t i = HashOf(r.transform, kind, axis) & mask;; i = (i + 1) & mask) {
    Latest& e = latest_[i];
    if (e.transform == nullptr) {
      ++latestUsed_;
      return e;
    }
    if (e.transform == r.transform && e.kind == kind && e.axis == axis) return e;
  }
}

// Keeps the entries of started tweens still active, in a table of at least `capacity` entries and
// twice as many as it holds; grows only when the active ones need it.
void TweenService::RebuildLatest(size_t capacity) {
  for (;;) {
    latest_.assign(capacity, Latest{});
    latestUsed_ = 0;
    const size_t mask = capacity - 1;
    for (const uint32_t slot : live_) {
      const TweenRecord& r = *records_[slot];
      if (r.state != TweenState::Active || !r.started || r.parent >= 0 || r.transform == nullptr ||
          !OverwritesItsValue(r)) {
        continue;
      }
      const auto kind = static_cast<uint8_t>(r.kind);
      const auto axis = static_cast<int8_t>(r.axis);
      size_t i = HashOf(r.transform, kind, axis) & mask;
      while (latest_[i].transform != nullptr &&
             !(latest_[i].transform == r.transform && latest_[i].kind == kind && latest_[i].axis == axis)) {
        i = (i + 1) & mask;
      }
      if (latest_[i].transform == nullptr) ++latestUsed_;
      // Later in the live list is later created: the one that writes last.
      latest_[i] = {r.transform, r.slot, r.generation, kind, axis};
    }
    if ((latestUsed_ + 1) * 4 <= capacity) return;
    capacity *= 2;
  }
}

void TweenService::Begin(TweenRecord& r) { CaptureStart(r, world_.random()); }

// Endless tweens drop whole pairs of loops, which keeps the clock small and the yoyo direction.
double TweenService::WrapEndless(TweenRecord& r, double play) {
  if (r.loops >= 0 || r.duration <= 0) return play;
  const double cycle = 2.0 * r.duration;
  if (play < cycle) return play;
  const double cycles = std::floor(play / cycle);
  r.clock -= cycles * cycle;
  r.wrapped += cycles * cycle;
  r.sequenceLoop -= 2 * static_cast<int>(cycles);
  return play - cycles * cycle;
}

void TweenService::SeekTo(TweenRecord& r, double play) {
  if (r.kind == TweenKind::Sequence) {
    SeekSequence(r, play);
    return;
  }
  if (r.duration > 0) {
    // Inside the first play, Locate's time is `play` itself and Fraction divides it again by the
    // same length: the quotient is already the fraction.
    const double within = play / r.duration;
    if (within > 0 && within < 1) {
      WriteAt(r, static_cast<float>(within));
      return;
    }
    // The second play, where endless tweens spend half their time: Locate's sums for loop 1, without
    // its floor and clamps.
    const int loops = r.loopCount();
    if (within >= 1 && within < 2 && (loops <= 0 || loops >= 2)) {
      const double length = r.duration;
      const double time = std::max(0.0, play - length);
      WriteAt(r, static_cast<float>((r.loopType == LoopType::Yoyo ? length - time : time) / length));
      return;
    }
  }
  WriteAt(r, Fraction(Locate(play, r.duration, r.loopCount(), r.loopType), r.duration));
}

// Endless tweens end their current loop.
void TweenService::SeekEnd(TweenRecord& r) {
  if (r.kind == TweenKind::Sequence) {
    if (r.loopCount() > 0) {
      SeekSequence(r, r.playSpan());
    } else {
      Drive(r, r.sequencePos, IsBackward(r.loopType, r.sequenceLoop) ? 0.0 : r.duration, true);
    }
    return;
  }
  int last = r.loopCount() - 1;
  if (last < 0) {
    last = r.duration > 0 ? static_cast<int>(std::floor(std::max(0.0, r.clock - r.delay) / r.duration)) : 0;
  }
  WriteAt(r, IsBackward(r.loopType, last) ? 0.0f : 1.0f);
}

void TweenService::Finish(TweenRecord& r) {
  // Completion of a tween whose target is gone writes nothing and calls nothing.
  if (!r.targetAlive()) {
    Retire(r);
    return;
  }
  const uint32_t generation = r.generation;
  if (!r.started) Begin(r);
  SeekEnd(r);
  // A callback on the way may have ended it already.
  if (r.generation != generation || r.state != TweenState::Active) return;
  Retire(r);
  // The record keeps its callback until the end of the tick, so it may run after retiring.
  Invoke(r.onComplete);
}

void TweenService::Retire(TweenRecord& r) {
  if (r.state != TweenState::Active) return;
  r.state = TweenState::Dead;
  ++dead_;
  ++r.generation;
  for (const SequenceChild& c : r.children) {
    if (TweenRecord* child = Find(c.slot, c.generation)) Retire(*child);
  }
}

void TweenService::Invoke(const OwnedCallback<void()>& callback) { callback.Run("tween callback"); }

// ---- sequences -------------------------------------------------------------

void TweenService::Place(TweenRecord& sequence, TweenRecord& child, float at) {
  child.parent = sequence.slot;
  child.started = false;
  child.clock = 0;
  child.paused = false;
  child.sequenceLoop = 0;
  child.sequencePos = -1;
  const auto later = std::upper_bound(sequence.children.begin(), sequence.children.end(), at,
                                      [](float t, const SequenceChild& c) { return t < c.at; });
  sequence.children.insert(later, SequenceChild{child.slot, child.generation, at});
  sequence.duration = std::max(sequence.duration, at + SpanInSequence(child));
}

void TweenService::SeekSequence(TweenRecord& s, double play) {
  const float length = s.duration;
  const LoopPoint point = Locate(play, length, s.loopCount(), s.loopType);
  const uint32_t generation = s.generation;
  if (point.loop < s.sequenceLoop) {
    // Sought back past a loop (a parent sequence rewinding): rebuild the state from the start.
    Rewind(s);
    s.sequenceLoop = point.loop;
    s.sequencePos = -1;
    Drive(s, s.sequencePos, point.time, false);
    s.sequencePos = static_cast<float>(point.time);
    return;
  }
  while (s.sequenceLoop < point.loop) {
    if (!Drive(s, s.sequencePos, IsBackward(s.loopType, s.sequenceLoop) ? 0.0 : length, true)) return;
    ++s.sequenceLoop;
    if (IsBackward(s.loopType, s.sequenceLoop)) {
      s.sequencePos = length;
    } else {
      if (s.loopType == LoopType::Restart) Rewind(s);
      s.sequencePos = -1;
    }
  }
  if (!Drive(s, s.sequencePos, point.time, true)) return;
  if (s.generation == generation) s.sequencePos = static_cast<float>(point.time);
}

// Brings every child whose span meets [from, to] to where `to` puts it, in start
// order going forward and in reverse going back, so that the child that would
// write last in time writes last. Going forward, children whose end is passed
// complete; returns false when a callback ended the sequence.
bool TweenService::Drive(TweenRecord& s, double from, double to, bool fire) {
  const uint32_t generation = s.generation;
  const bool forward = to >= from;
  const double lo = std::min(from, to);
  const double hi = std::max(from, to);
  const size_t count = s.children.size();
  for (size_t k = 0; k < count && k < s.children.size(); ++k) {
    const SequenceChild c = s.children[forward ? k : count - 1 - k];
    TweenRecord* child = Find(c.slot, c.generation);
    if (child == nullptr) continue;
    if (!child->targetAlive()) {
      Retire(*child);
      continue;
    }
    const double end = c.at + SpanInSequence(*child);
    if (end < lo || c.at > hi + kEpsilon) continue;
    DriveChild(*child, to - c.at);
    if (fire && forward && from + kEpsilon < end && to + kEpsilon >= end) {
      // A callback that completes this sequence must not replay what is already done.
      s.sequencePos = static_cast<float>(to);
      Invoke(child->onComplete);
      if (s.generation != generation || s.state != TweenState::Active) return false;
    }
  }
  return true;
}

void TweenService::DriveChild(TweenRecord& child, double local) {
  const float span = SpanInSequence(child);
  child.clock = std::clamp(local, 0.0, static_cast<double>(span));
  if (local + kEpsilon < child.delay) {
    if (child.started) SeekTo(child, 0.0);
    return;
  }
  if (!child.started) Begin(child);
  const double play = local - child.delay;
  if (play + kEpsilon >= child.playSpan()) {
    SeekEnd(child);
  } else {
    SeekTo(child, std::max(0.0, play));
  }
}

// Back to the state at the start of the timeline: children that have started
// return to their start values, the earliest last.
void TweenService::Rewind(TweenRecord& s) {
  for (size_t k = s.children.size(); k-- > 0;) {
    const SequenceChild c = s.children[k];
    TweenRecord* child = Find(c.slot, c.generation);
    if (child == nullptr || !child->started || !child->targetAlive()) continue;
    child->clock = 0;
    if (child->kind == TweenKind::Sequence) {
      Rewind(*child);
      child->sequenceLoop = 0;
      child->sequencePos = -1;
    } else {
      SeekTo(*child, 0.0);
    }
  }
}

// ---- killing ---------------------------------------------------------------

void TweenService::Kill(TweenRecord& r, bool complete) {
  if (r.state != TweenState::Active) return;
  if (complete) {
    Finish(r);
  } else {
    Retire(r);
  }
}

template <class Match>
int TweenService::KillWhere(const Match& match, bool complete) {
  int killed = 0;
  // Completion callbacks may add tweens; those are not part of this kill.
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = *records_[live_[i]];
    if (r.state != TweenState::Active || !match(r)) continue;
    ++killed;
    Kill(r, complete);
  }
  return killed;
}

int TweenService::KillById(std::string_view tag, bool complete) {
  // Untagged tweens are not a group.
  if (tag.empty()) return 0;
  return KillWhere([tag](const TweenRecord& r) { return r.id == tag; }, complete);
}

int TweenService::KillTarget(const Object& target, bool complete) {
  const LifeToken* token = target.lifeToken().get();
  return KillWhere([token](const TweenRecord& r) { return r.life.get() == token; }, complete);
}

int TweenService::KillAll(bool complete) {
  return KillWhere([](const TweenRecord& r) { return r.parent < 0; }, complete);
}

}  // namespace hive
