#pragma once
#include <cstddef>
#include <vector>

namespace stackhive::synth {

// Every sound is made here at this rate, mono, in [-1, 1]; the same call gives the same samples.
inline constexpr int kSampleRate = 22050;

// How long each effect lasts: its samples are SamplesIn these, known without making them.
inline constexpr float kClickSeconds = 0.06f;
inline constexpr float kDropSeconds = 0.25f;
inline constexpr float kKnockSeconds = 0.12f;
inline constexpr float kBounceSeconds = 0.16f;
inline constexpr float kBreakSeconds = 0.35f;
inline constexpr float kStarSeconds = 0.5f;
inline constexpr float kWinSeconds = 1.3f;
inline constexpr float kLoseSeconds = 1.1f;
size_t SamplesIn(float seconds);

std::vector<float> Click();
std::vector<float> Drop();
std::vector<float> Knock();
std::vector<float> Bounce();
std::vector<float> Break();
std::vector<float> Star();
// A bright rising jingle for a level won.
std::vector<float> Win();
// A soft falling phrase for a level lost.
std::vector<float> Lose();
// A quiet arpeggio over four chords; its end runs straight into its start.
std::vector<float> Music();
// How many samples Music makes, known without making them.
size_t MusicSampleCount();

}  // namespace stackhive::synth
