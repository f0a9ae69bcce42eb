// Checks a screenshot: usage png_check FILE [RRGGBB]... Fails when the picture is blank (a few
// colours only) or when no patch of pixels shows each given colour, whatever its shading.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Same hue and saturation up to a brightness factor: the angle between the colours as vectors.
bool Resembles(Rgb p, Rgb c) {
  const double dot = p.r * c.r + p.g * c.g + p.b * c.b;
  const double np = std::sqrt(p.r * p.r + p.g * p.g + p.b * p.b);
  const double nc = std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b);
  return np > 60 && dot / (np * nc) > 0.985;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: png_check FILE [RRGGBB]...\n", stderr);
    return 2;
  }
  int width = 0, height = 0, channels = 0;
  unsigned char* data = stbi_load(argv[1], &width, &height, &channels, 3);
  if (data == nullptr) {
    std::fprintf(stderr, "png_check: cannot read '%s'\n", argv[1]);
    return 1;
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::set<unsigned> colours;
  for (size_t i = 0; i < count; ++i) {
    colours.insert(static_cast<unsigned>(data[i * 3]) << 16 | static_cast<unsigned>(data[i * 3 + 1]) << 8 |
                   data[i * 3 + 2]);
  }
  int status = 0;
  if (colours.size() < 64) {
    std::fprintf(stderr, "png_check: %s looks blank (%zu colours)\n", argv[1], colours.size());
    status = 1;
  }
  for (int a = 2; a < argc; ++a) {
    const unsigned long hex = std::strtoul(argv[a], nullptr, 16);
    const Rgb want{static_cast<double>((hex >> 16) & 0xFF), static_cast<double>((hex >> 8) & 0xFF),
                   static_cast<double>(hex & 0xFF)};
    size_t hits = 0;
    for (size_t i = 0; i < count; ++i) {
      if (Resembles({static_cast<double>(data[i * 3]), static_cast<double>(data[i * 3 + 1]),
                     static_cast<double>(data[i * 3 + 2])},
                    want)) {
        ++hits;
      }
    }
    std::printf("%s: %zu pixels like #%s\n", argv[1], hits, argv[a]);
    if (hits < 200) {
      std::fprintf(stderr, "png_check: too few pixels like #%s in %s\n", argv[a], argv[1]);
      status = 1;
    }
  }
  stbi_image_free(data);
  return status;
}
