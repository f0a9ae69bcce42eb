// Checks screenshots.
//   png_check FILE [RRGGBB]... [--absent RRGGBB...]
//     fails when the picture is blank (a few colours only), when no patch of pixels shows each given
//     colour, whatever its shading, or when any colour after --absent shows in more than a speck;
//   png_check --differ FIRST SECOND LEFT TOP RIGHT BOTTOM
//     fails unless the two pictures differ inside the box, given in fractions of the width and the
//     height from the top left corner.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

struct Picture {
  int width = 0, height = 0;
  unsigned char* rgb = nullptr;
  explicit Picture(const char* path) {
    int channels = 0;
    rgb = stbi_load(path, &width, &height, &channels, 3);
    if (rgb == nullptr) std::fprintf(stderr, "png_check: cannot read '%s'\n", path);
  }
  ~Picture() { stbi_image_free(rgb); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  size_t count() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
  Rgb At(size_t i) const {
    return {static_cast<double>(rgb[i * 3]), static_cast<double>(rgb[i * 3 + 1]), static_cast<double>(rgb[i * 3 + 2])};
  }
};

size_t PixelsLike(const Picture& p, const char* hexText) {
  const unsigned long hex = std::strtoul(hexText, nullptr, 16);
  const Rgb want{static_cast<double>((hex >> 16) & 0xFF), static_cast<double>((hex >> 8) & 0xFF),
                 static_cast<double>(hex & 0xFF)};
  size_t hits = 0;
  for (size_t i = 0; i < p.count(); ++i) hits += Resembles(p.At(i), want) ? 1 : 0;
  return hits;
}

int Differ(char** argv) {
  const Picture a(argv[2]), b(argv[3]);
  if (a.rgb == nullptr || b.rgb == nullptr) return 1;
  if (a.width != b.width || a.height != b.height) {
    std::fprintf(stderr, "png_check: %s and %s differ in size\n", argv[2], argv[3]);
    return 1;
  }
  const auto column = [&](const char* f) { return static_cast<int>(std::atof(f) * a.width); };
  const auto row = [&](const char* f) { return static_cast<int>(std::atof(f) * a.height); };
  size_t changed = 0;
  for (int y = row(argv[5]); y < row(argv[7]) && y < a.height; ++y) {
    for (int x = column(argv[4]); x < column(argv[6]) && x < a.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 3;
      changed += std::memcmp(a.rgb + i, b.rgb + i, 3) != 0 ? 1 : 0;
    }
  }
  std::printf("%s -> %s: %zu pixels changed in the box\n", argv[2], argv[3], changed);
  if (changed < 20) {
    std::fprintf(stderr, "png_check: %s and %s are alike in the box\n", argv[2], argv[3]);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 8 && std::strcmp(argv[1], "--differ") == 0) return Differ(argv);
  if (argc < 2 || argv[1][0] == '-') {
    std::fputs(
        "usage: png_check FILE [RRGGBB]... [--absent RRGGBB...]\n"
        "       png_check --differ FIRST SECOND LEFT TOP RIGHT BOTTOM\n",
        stderr);
    return 2;
  }
  const Picture picture(argv[1]);
  if (picture.rgb == nullptr) return 1;
  std::set<unsigned> colours;
  for (size_t i = 0; i < picture.count(); ++i) {
    colours.insert(static_cast<unsigned>(picture.rgb[i * 3]) << 16 |
                   static_cast<unsigned>(picture.rgb[i * 3 + 1]) << 8 | picture.rgb[i * 3 + 2]);
  }
  int status = 0;
  if (colours.size() < 64) {
    std::fprintf(stderr, "png_check: %s looks blank (%zu colours)\n", argv[1], colours.size());
    status = 1;
  }
  bool absent = false;
  for (int a = 2; a < argc; ++a) {
    if (std::strcmp(argv[a], "--absent") == 0) {
      absent = true;
      continue;
    }
    const size_t hits = PixelsLike(picture, argv[a]);
    std::printf("%s: %zu pixels like #%s\n", argv[1], hits, argv[a]);
    if (!absent && hits < 200) {
      std::fprintf(stderr, "png_check: too few pixels like #%s in %s\n", argv[a], argv[1]);
      status = 1;
    }
    if (absent && hits > 20) {
      std::fprintf(stderr, "png_check: #%s shows in %s\n", argv[a], argv[1]);
      status = 1;
    }
  }
  return status;
}
