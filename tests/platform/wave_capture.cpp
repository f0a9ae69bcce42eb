/*
 * Lets tests hear OpenAL through a file and measure how loud it was. UseWaveFileOutput writes the
 * driver's settings into a temporary folder, points the environment at them and returns the path
 * the sound goes to. WaveRms then loads such a file whole, finds its format and sample chunks and
 * works out the level from them.
 */
#include "platform/wave_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/services/temporary_folder.hpp"

namespace hive::test {

namespace {

uint32_t ReadLe(const std::vector<char>& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

struct Chunk {
  size_t at = 0;
  size_t size = 0;
};

// Chunks follow the 12-byte RIFF header and are padded to an even length, so one of 5 bytes moves
// the walk on by 8 + 5 + 1 = 14. A size running past the end of the file is cut to what is there;
// an absent chunk comes back with size 0.
Chunk FindChunk(const std::vector<char>& bytes, const char* id) {
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const size_t size = ReadLe(bytes, at + 4, 4);
    if (std::memcmp(&bytes[at], id, 4) == 0) return {at + 8, std::min(size, bytes.size() - at - 8)};
    at += 8 + size + (size & 1);
  }
  return {};
}

}  // namespace

const std::filesystem::path& UseWaveFileOutput() {
  // Static, so the folder stays until the process exits, and declared before `wav`, whose
  // initialiser needs it.
  static TemporaryFolder folder = TemporaryFolder::Create("stackhive-wave-");
  static const std::filesystem::path wav = [] {
    const std::filesystem::path out = folder.path() / "out.wav";
    const std::filesystem::path conf = folder.path() / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\nsample-type=int16\ndither=false\n[wave]\nfile=" << out.string()
                        << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    // A driver list in the environment would win over the file.
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return out;
  }();
  return wav;
}

float WaveRms(const std::filesystem::path& file, float skipSeconds) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
    ADD_FAILURE() << file << " is not a wave file (" << bytes.size() << " bytes)";
    return -1;
  }
  const Chunk format = FindChunk(bytes, "fmt ");
  const Chunk data = FindChunk(bytes, "data");
  if (format.size < 16 || ReadLe(bytes, format.at + 14, 2) != 16 || data.size == 0) {
    ADD_FAILURE() << file << " holds no 16-bit samples";
    return -1;
  }
  const size_t frameSamples = ReadLe(bytes, format.at + 2, 2);
  const size_t rate = ReadLe(bytes, format.at + 4, 4);
  const size_t count = data.size / 2;
  // Whole frames are skipped: 0.5 s of stereo at 44100 Hz is 22050 * 2 = 44100 samples.
  const size_t first = std::min(count, static_cast<size_t>(skipSeconds * static_cast<float>(rate)) * frameSamples);
  if (first == count) {
    ADD_FAILURE() << file << " holds nothing after " << skipSeconds << " s";
    return -1;
  }
  double sum = 0;
  for (size_t i = first; i < count; ++i) {
    const auto sample = static_cast<int16_t>(ReadLe(bytes, data.at + 2 * i, 2));
    sum += static_cast<double>(sample) * sample;
  }
  return static_cast<float>(std::sqrt(sum / static_cast<double>(count - first)) / 32768.0);
}

}  // namespace hive::test
