#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/owned_callback.hpp"
#include "engine/ref.hpp"
#include "engine/tween/tween.hpp"

namespace hive {

class Transform;

// What a tween writes to.
enum class TweenKind : uint8_t {
  Callback,  // writes nothing; its OnComplete is the callback of a sequence
  Sequence,
  Float,
  Vector,
  Move,
  MoveAxis,
  Rotate,
  RotateQuaternion,
  Scale,
  Jump,
  ShakeRotation,
};

enum class TweenState : uint8_t { Free, Active, Dead };

struct SequenceChild {
  uint32_t slot = 0;
  uint32_t generation = 0;
  float at = 0;  // seconds into the sequence's timeline
};

// One tween (or sequence) of the service's pool. Records are reused: a slot's
// generation changes whenever its tween ends, which invalidates old handles.
struct TweenRecord {
  // What a tick reads of a playing tween comes first, to share as few cache lines as it can.
  uint32_t slot = 0;
  uint32_t generation = 1;
  TweenState state = TweenState::Free;
  TweenKind kind = TweenKind::Callback;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  bool paused = false;
  bool unscaled = false;
  bool relative = false;
  bool local = false;  // local space of the transform rather than world space
  bool fadeOut = false;
  bool started = false;  // start values captured
  int loops = 1;
  float delay = 0;
  float duration = 0;
  int axis = 0;
  // Seconds since the tween began, delay included; endless loops wrap it.
  double clock = 0;
  uint64_t createdFrame = 0;
  int64_t parent = -1;  // slot of the sequence driving it

  // The target (a sequence: its owner) and what keeps it alive, and another object the tween ends with.
  const Object* target = nullptr;
  std::shared_ptr<LifeToken> life;
  std::shared_ptr<LifeToken> link;
  Transform* transform = nullptr;

  // Values: `end` as given, `from` and `to` resolved when the tween starts.
  Vector3 from;
  Vector3 to;
  double wrapped = 0;  // seconds the wrapping of an endless tween took off its clock
  Quaternion fromRotation;
  Quaternion toRotation;
  Vector3 end;
  Quaternion endRotation;
  int count = 1;  // jumps, or shake segments
  float power = 0;
  float randomness = 0;
  uint64_t seed = 0;

  // Creation order across the service: a later tween writes after an earlier one in a tick.
  uint64_t serial = 0;
  std::string id;
  OwnedCallback<void()> onComplete;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Vector3()> getVector;
  std::function<void(Vector3)> setVector;

  // Sequences only.
  std::vector<SequenceChild> children;
  float joinAt = 0;
  int sequenceLoop = 0;
  float sequencePos = -1;  // below zero: the current loop has not begun

  // Back to a fresh active record, keeping the identity and allocated capacity. Field by field (every
  // field but the slot and generation, each to its first value above): a whole new record would build
  // and move its callables and buffers for every tween made.
  void Reuse(TweenKind newKind, float newDuration, uint64_t frame) {
    state = TweenState::Active;
    kind = newKind;
    ease = Ease::OutQuad;
    loopType = LoopType::Restart;
    rotateMode = RotateMode::Fast;
    paused = false;
    unscaled = false;
    relative = false;
    local = false;
    fadeOut = false;
    started = false;
    loops = 1;
    delay = 0;
    duration = newDuration > 0 ? newDuration : 0;
    axis = 0;
    clock = 0;
    createdFrame = frame;
    parent = -1;
    target = nullptr;
    life.reset();
    link.reset();
    transform = nullptr;
    from = {};
    to = {};
    wrapped = 0;
    fromRotation = {};
    toRotation = {};
    end = {};
    endRotation = {};
    count = 1;
    power = 0;
    randomness = 0;
    seed = 0;
    serial = 0;
    id.clear();
    onComplete = nullptr;
    getFloat = nullptr;
    setFloat = nullptr;
    getVector = nullptr;
    setVector = nullptr;
    children.clear();
    joinAt = 0;
    sequenceLoop = 0;
    sequencePos = -1;
  }
  // Drops what the tween held once nothing of it can still be running.
  void Release() {
    onComplete.reset();
    getFloat = nullptr;
    setFloat = nullptr;
    getVector = nullptr;
    setVector = nullptr;
    life.reset();
    link.reset();
    transform = nullptr;
    state = TweenState::Free;
  }

  bool targetAlive() const { return (!life || life->alive) && (!link || link->alive); }
  int loopCount() const { return loops < 0 && parent >= 0 ? 1 : loops; }
  // Seconds of all plays, delay excluded (one play when endless).
  float playSpan() const { return duration * static_cast<float>(loopCount() > 0 ? loopCount() : 1); }
};

}  // namespace hive
