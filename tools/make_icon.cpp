// Draws the game's icon, a castle on a hexagonal grass tile, as PNG files at the sizes a Linux
// desktop asks for, laid out as an icon theme:
//
//   make_icon --out build/icons     (writes build/icons/hicolor/NxN/apps/com.hexhold.game.png)
//
// Every size is drawn from the shapes themselves (4×4 samples a pixel), never scaled from another
// size, so the small ones stay sharp. The same build makes the same files.
#include <stb_image_write.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::array<int, 9> kSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr const char* kName = "com.hexhold.game.png";
constexpr int kSamples = 4;  // per side of a pixel

struct Colour {
  float r, g, b, a;
};

// Points in the unit square, y down.
struct Point {
  float x, y;
};

// Inside a pointy-top regular hexagon of circumradius `radius` around (0.5, 0.5).
bool InHexagon(Point p, float radius) {
  const float x = std::fabs(p.x - 0.5f);
  const float y = std::fabs(p.y - 0.5f);
  const float halfWidth = radius * 0.8660254f;
  return x <= halfWidth && y <= radius - x * 0.5773503f;
}

bool InBox(Point p, float left, float top, float right, float bottom) {
  return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

// The keep: a wall with three merlons, a tower with two, an arched door.
bool InCastle(Point p) {
  const bool wall = InBox(p, 0.27f, 0.50f, 0.73f, 0.74f);
  bool merlon = false;
  for (int i = 0; i < 3; ++i) {
    const float left = 0.27f + static_cast<float>(i) * 0.19f;
    merlon = merlon || InBox(p, left, 0.44f, left + 0.08f, 0.50f);
  }
  const bool tower = InBox(p, 0.40f, 0.30f, 0.60f, 0.50f) || InBox(p, 0.40f, 0.25f, 0.46f, 0.30f) ||
                     InBox(p, 0.54f, 0.25f, 0.60f, 0.30f);
  return wall || merlon || tower;
}

bool InDoor(Point p) {
  const float dx = (p.x - 0.5f) / 0.065f;
  const float dy = (p.y - 0.64f) / 0.065f;
  return InBox(p, 0.435f, 0.64f, 0.565f, 0.74f) || dx * dx + dy * dy <= 1.0f;
}

bool InFlag(Point p) {
  const bool pole = InBox(p, 0.495f, 0.10f, 0.515f, 0.25f);
  const float t = (p.x - 0.515f) / 0.16f;  // the pennant narrows to its tip
  const bool cloth = t >= 0 && t <= 1 && std::fabs(p.y - 0.145f) <= 0.045f * (1 - t);
  return pole || cloth;
}

// The colour of one sample, front shape first.
Colour Sample(Point p) {
  if (InFlag(p)) {
    return p.x < 0.515f ? Colour{0.30f, 0.22f, 0.16f, 1} : Colour{0.86f, 0.16f, 0.14f, 1};
  }
  if (InCastle(p)) {
    if (InDoor(p)) {
      return {0.26f, 0.18f, 0.12f, 1};
    }
    const float shade = p.x < 0.5f ? 0.80f : 0.68f;  // lit from the left
    return {shade, shade * 0.97f, shade * 0.92f, 1};
  }
  if (InHexagon(p, 0.44f)) {
    const float light = 0.16f * (1 - p.y);
    return {0.30f + light, 0.62f + light, 0.24f + light * 0.5f, 1};
  }
  if (InHexagon(p, 0.48f)) {
    return {0.42f, 0.30f, 0.18f, 1};  // the tile's earth rim
  }
  return {0, 0, 0, 0};
}

std::vector<uint8_t> Draw(int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float step = 1.0f / static_cast<float>(size * kSamples);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Colour sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Point p{(static_cast<float>(x * kSamples + sx) + 0.5f) * step,
                        (static_cast<float>(y * kSamples + sy) + 0.5f) * step};
          const Colour c = Sample(p);
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      }
      uint8_t* out =
          &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) *
                  4];
      const float alpha = sum.a / static_cast<float>(kSamples * kSamples);
      const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255));
      };
      // Colours un-premultiplied, so an edge pixel keeps its colour and only fades.
      const float weight = sum.a > 0 ? 1 / sum.a : 0;
      out[0] = byte(sum.r * weight);
      out[1] = byte(sum.g * weight);
      out[2] = byte(sum.b * weight);
      out[3] = byte(alpha);
    }
  }
  return pixels;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "make_icon: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--out") {
    return Fail("usage: make_icon --out FOLDER");
  }
  const std::filesystem::path out = argv[2];
  for (const int size : kSizes) {
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = out / "hicolor" / sizeName / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      return Fail("cannot make " + folder.string() + ": " + error.message());
    }
    const std::vector<uint8_t> pixels = Draw(size);
    const std::string file = (folder / kName).string();
    if (stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4) == 0) {
      return Fail("cannot write " + file);
    }
  }
  return 0;
}
