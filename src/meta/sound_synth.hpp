#pragma once
#include <cstddef>
#include <vector>

namespace stackhive::synth {

// Every sound is made here at this rate, mono, in [-1, 1]; the same call gives the same samples.
inline constexpr int kSampleRate = 22050;

std::vector<float> Click();
std::vector<float> Drop();
std::vector<float> Knock();
std::vector<float> Bounce();
std::vector<float> Break();
std::vector<float> Star();
// A quiet arpeggio over four chords; its end runs straight into its start.
std::vector<float> Music();
// How many samples Music makes, known without making them.
size_t MusicSampleCount();

}  // namespace stackhive::synth
