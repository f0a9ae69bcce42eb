#include "meta/sound_synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace stackhive::synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(kSampleRate);

// The helpers every sound calls are kept as one copy each rather than inlined into every sound: the
// sounds are made once a run, and the browser downloads each copy.
[[gnu::noinline]] std::vector<float> Silence(float seconds) { return std::vector<float>(SamplesIn(seconds), 0.0f); }
float TimeOf(size_t i) { return static_cast<float>(i) / kRate; }

// A fixed-seed xorshift, so that noise is the same on every run.
class Noise {
 public:
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_ = 0x9E3779B9u;
};

// A quick fade-in and fade-out so that no sound starts or ends on a jump.
void FadeEdges(std::vector<float>& s, float seconds = 0.003f) {
  const size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

void NormalizeTo(std::vector<float>& s, float peak) {
  float most = 0;
  for (float v : s) most = std::max(most, std::abs(v));
  if (most <= 0) return;
  for (float& v : s) v *= peak / most;
}

[[gnu::noinline]] std::vector<float> Finish(std::vector<float> s, float peak) {
  FadeEdges(s);
  NormalizeTo(s, peak);
  return s;
}

// A sine of `freq` that dies away with time constant `decay`, sample by sample: a phasor turned by
// one sample's angle and shrunk by one sample's decay at each step, in double precision so that
// the error after a long note stays far below the 16-bit output.
class DecayingSine {
 public:
  DecayingSine(float freq, float decay)
      : stepCos_(std::cos(kTwoPiD * freq / kRateD) * Shrink(decay)),
        stepSin_(std::sin(kTwoPiD * freq / kRateD) * Shrink(decay)) {}
  // sin(2 pi f t) times exp(-t / decay), at the current sample.
  double sin() const { return im_; }
  void Step() {
    const double re = re_ * stepCos_ - im_ * stepSin_;
    im_ = im_ * stepCos_ + re_ * stepSin_;
    re_ = re;
  }

 private:
  static constexpr double kTwoPiD = 6.283185307179586;
  static constexpr double kRateD = kSampleRate;
  static double Shrink(float decay) { return std::exp(-1.0 / (static_cast<double>(decay) * kRateD)); }
  double stepCos_, stepSin_;
  double re_ = 1, im_ = 0;
};

// A partial: a sine at `freq` that dies away with time constant `decay`, added from `start`.
[[gnu::noinline]] void AddPartial(std::vector<float>& s, float start, float freq, float amp, float decay) {
  const size_t from = static_cast<size_t>(start * kRate);
  DecayingSine wave(freq, decay);
  for (size_t i = from; i < s.size(); ++i, wave.Step()) s[i] += amp * static_cast<float>(wave.sin());
}

// A sine whose pitch glides from `from` to `to` between `start` and the end of the sound.
[[gnu::noinline]] void AddGlide(std::vector<float>& s, float from, float to, float amp, float decay, float start = 0) {
  const size_t first = std::min(s.size(), static_cast<size_t>(start * kRate));
  const float length = static_cast<float>(s.size() - first);
  float phase = 0;
  for (size_t i = first; i < s.size(); ++i) {
    const float u = static_cast<float>(i - first) / length;
    phase += kTwoPi * (from + (to - from) * u) / kRate;
    s[i] += amp * std::exp(-TimeOf(i - first) / decay) * std::sin(phase);
  }
}

struct Partial {
  float start, freq, amp, decay;
};

void AddPartials(std::vector<float>& s, std::span<const Partial> partials) {
  for (const Partial& p : partials) AddPartial(s, p.start, p.freq, p.amp, p.decay);
}

float NoteFrequency(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Adds a soft plucked note, wrapping its tail round to the start of `s`, so that `s` loops seamlessly.
void AddLoopedNote(std::vector<float>& s, size_t start, float freq, float amp, float decay) {
  const size_t length = std::min(s.size(), static_cast<size_t>(decay * 6.0f * kRate));
  const size_t attack = static_cast<size_t>(0.02f * kRate);
  DecayingSine fundamental(freq, decay);
  DecayingSine octave(2.0f * freq, decay);
  size_t at = start % s.size();
  for (size_t k = 0; k < length; ++k, fundamental.Step(), octave.Step()) {
    const float rise = k < attack ? static_cast<float>(k) / static_cast<float>(attack) : 1.0f;
    s[at] += amp * rise * static_cast<float>(fundamental.sin() + 0.25 * octave.sin());
    if (++at == s.size()) at = 0;
  }
}

}  // namespace

size_t SamplesIn(float seconds) { return static_cast<size_t>(seconds * kRate); }

std::vector<float> Click() {
  std::vector<float> s = Silence(kClickSeconds);
  AddPartial(s, 0, 1800.0f, 1.0f, 0.008f);
  AddPartial(s, 0, 3100.0f, 0.3f, 0.004f);
  return Finish(std::move(s), 0.5f);
}

std::vector<float> Drop() {
  std::vector<float> s = Silence(kDropSeconds);
  AddGlide(s, 150.0f, 55.0f, 1.0f, 0.07f);
  AddPartial(s, 0, 320.0f, 0.2f, 0.02f);
  return Finish(std::move(s), 0.8f);
}

// A few inharmonic modes that die fast, as a struck piece of wood rings.
std::vector<float> Knock() {
  std::vector<float> s = Silence(kKnockSeconds);
  AddPartial(s, 0, 410.0f, 1.0f, 0.025f);
  AddPartial(s, 0, 1030.0f, 0.5f, 0.012f);
  AddPartial(s, 0, 1720.0f, 0.25f, 0.006f);
  return Finish(std::move(s), 0.7f);
}

std::vector<float> Bounce() {
  std::vector<float> s = Silence(kBounceSeconds);
  AddGlide(s, 320.0f, 960.0f, 1.0f, 0.08f);
  return Finish(std::move(s), 0.55f);
}

// Noise in short crackles, darkened as it dies away.
std::vector<float> Break() {
  std::vector<float> s = Silence(kBreakSeconds);
  Noise noise;
  const size_t grain = static_cast<size_t>(0.012f * kRate);
  float crackle = 1;
  float low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i % grain == 0) crackle = 0.4f + 0.6f * std::abs(noise.Next());
    const float t = TimeOf(i);
    const float smoothing = 0.15f + 0.6f * std::exp(-t / 0.08f);
    low += smoothing * (noise.Next() - low);
    s[i] = low * crackle * std::exp(-t / 0.09f);
  }
  return Finish(std::move(s), 0.6f);
}

// Two bell-like notes a fifth apart, the second a moment after the first.
std::vector<float> Star() {
  std::vector<float> s = Silence(kStarSeconds);
  const float notes[][2] = {{0.0f, NoteFrequency(15)}, {0.11f, NoteFrequency(22)}};
  for (const auto& [start, freq] : notes) {
    AddPartial(s, start, freq, 1.0f, 0.14f);
    AddPartial(s, start, freq * 2.0f, 0.35f, 0.07f);
    AddPartial(s, start, freq * 3.01f, 0.12f, 0.04f);
  }
  return Finish(std::move(s), 0.6f);
}

// Up a major chord in quick bell notes, the last held and sounded with its octave.
std::vector<float> Win() {
  std::vector<float> s = Silence(kWinSeconds);
  const float c = NoteFrequency(3), e = NoteFrequency(7), g = NoteFrequency(10), top = NoteFrequency(15);
  const Partial partials[] = {
      {0.0f, c, 0.8f, 0.12f},          {0.0f, c * 2, 0.25f, 0.06f}, {0.1f, e, 0.8f, 0.12f},
      {0.1f, e * 2, 0.25f, 0.06f},     {0.2f, g, 0.8f, 0.12f},      {0.2f, g * 2, 0.25f, 0.06f},
      {0.3f, top, 1.0f, 0.35f},        {0.3f, top * 2, 0.4f, 0.2f}, {0.3f, top * 3.01f, 0.15f, 0.1f},
      {0.3f, top * 0.5f, 0.35f, 0.3f},
  };
  AddPartials(s, partials);
  return Finish(std::move(s), 0.65f);
}

// Down from G through E to C in soft notes, the C sagging a semitone as it fades.
std::vector<float> Lose() {
  std::vector<float> s = Silence(kLoseSeconds);
  const float g = NoteFrequency(-2), e = NoteFrequency(-5);
  const Partial partials[] = {
      {0.0f, g, 0.8f, 0.12f}, {0.0f, g * 2, 0.15f, 0.05f}, {0.22f, e, 0.8f, 0.12f}, {0.22f, e * 2, 0.15f, 0.05f}};
  AddPartials(s, partials);
  AddGlide(s, NoteFrequency(-9), NoteFrequency(-10), 0.9f, 0.3f, 0.44f);
  return Finish(std::move(s), 0.55f);
}

namespace {

// The music's eighth notes, eight to a chord.
constexpr float kNoteSeconds = 0.25f;
size_t NoteSamples() { return static_cast<size_t>(kNoteSeconds * kRate); }

}  // namespace

size_t MusicSampleCount() { return NoteSamples() * 8 * 4; }

std::vector<float> Music() {
  // C, A minor, F and G, each as an up-and-down arpeggio of eighth notes, with a bass note per chord.
  const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
  const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
  const size_t noteSamples = NoteSamples();
  std::vector<float> s(MusicSampleCount(), 0.0f);
  for (size_t c = 0; c < 4; ++c) {
    const size_t chordStart = c * 8 * noteSamples;
    AddLoopedNote(s, chordStart, NoteFrequency(chords[c][0] - 12), 0.5f, 0.8f);
    for (size_t n = 0; n < 8; ++n) {
      AddLoopedNote(s, chordStart + n * noteSamples, NoteFrequency(chords[c][order[n]] + 12), 0.35f, 0.25f);
    }
  }
  NormalizeTo(s, 0.25f);
  return s;
}

}  // namespace stackhive::synth
