// Prints the loudness (root mean square, 0 to 1) of a 16-bit PCM wave file and
// checks it against a bound: wav_level FILE --above X | --below X
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[2], "--above") != 0 && std::strcmp(argv[2], "--below") != 0)) {
    std::fprintf(stderr, "usage: wav_level FILE --above X | --below X\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    std::fprintf(stderr, "%s: not a wave file\n", argv[1]);
    return 1;
  }
  // Walk the chunks to the samples; the format chunk may be the extensible kind.
  size_t at = 12;
  double sum = 0;
  size_t count = 0;
  while (at + 8 <= bytes.size()) {
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    const size_t body = at + 8;
    if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      const size_t end = std::min(bytes.size(), body + size);
      for (size_t i = body; i + 1 < end; i += 2) {
        int16_t s = 0;
        std::memcpy(&s, bytes.data() + i, 2);
        sum += (s / 32768.0) * (s / 32768.0);
        ++count;
      }
      break;
    }
    at = body + size + (size & 1);
  }
  if (count == 0) {
    std::fprintf(stderr, "%s: no samples\n", argv[1]);
    return 1;
  }
  const double rms = std::sqrt(sum / static_cast<double>(count));
  const double bound = std::atof(argv[3]);
  const bool above = std::strcmp(argv[2], "--above") == 0;
  std::printf("%s: level %.5f (%s %.5f)\n", argv[1], rms, above ? "needs above" : "needs below", bound);
  return (above ? rms > bound : rms < bound) ? 0 : 1;
}
