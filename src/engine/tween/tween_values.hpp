#pragma once
#include "engine/tween/tween_record.hpp"

namespace hive {

class RandomSource;

// Reads the target's start values (and draws a shake's randomness) as the tween starts playing.
void CaptureStart(TweenRecord& tween, RandomSource& random);

// Writes the target at `t`, the fraction of the current play in [0, 1], eased by the tween's ease.
void WriteAt(TweenRecord& tween, float t);

// Seconds a tween spans in a sequence: its delay and all its plays.
inline float SpanInSequence(const TweenRecord& tween) { return tween.delay + tween.playSpan(); }

}  // namespace hive
