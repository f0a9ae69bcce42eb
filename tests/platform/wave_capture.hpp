#pragma once
#include <filesystem>
#include <string>

namespace hive::test {

// Sends OpenAL to its wave-file writer (16-bit, no dither) for the whole
// process, so no test needs a sound card. The library reads its settings once,
// so this must run before the first device opens; later calls change nothing.
const std::filesystem::path& UseWaveFileOutput();

// The root mean square of the samples of a 16-bit PCM wave file from
// `skipSeconds` on, in [0, 1]; fails the test and returns -1 when there are none.
float WaveRms(const std::filesystem::path& file, float skipSeconds = 0);

}  // namespace hive::test
