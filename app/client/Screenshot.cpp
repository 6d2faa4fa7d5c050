/*
 * Reads the back buffer into tightly packed RGB rows, turns them top-down, encodes such rows as a
 * PNG and picks an unused timestamped name for it; no state is kept between calls, so the caller
 * passes size and pixels along.
 */
#include "app/client/Screenshot.h"

#include <stb_image_write.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/client/Gl.h"
#include "engine/core/Log.h"

std::vector<uint8_t> Screenshot::Capture(glm::ivec2 size) {
  const size_t row = static_cast<size_t>(size.x) * 3;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(size.y));
  if (pixels.empty()) {
    return pixels;
  }
  // The default alignment of 4 would pad rows: at width 5 a row is 15 bytes but would take 16,
  // running past the end of the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL gives the bottom row first.
  std::vector<uint8_t> swap(row);
  // Swaps rows from both ends inwards; with 3 rows, 0 and 2 change places and 1 stays. The empty
  // check above keeps size.y - 1 from wrapping.
  for (size_t top = 0, bottom = static_cast<size_t>(size.y) - 1; top < bottom; ++top, --bottom) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(top * row), row, swap.begin());
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row), row,
                pixels.begin() + static_cast<std::ptrdiff_t>(top * row));
    std::copy_n(swap.begin(), row, pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
  }
  return pixels;
}

bool Screenshot::WritePng(const std::string& path, glm::ivec2 size,
                          const std::vector<uint8_t>& rgb) {
  if (size.x <= 0 || size.y <= 0 ||
      rgb.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 3) {
    engine::Log::Error("no picture to write to " + path);
    return false;
  }
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!parent.empty()) {
    // The error is not checked here, because a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(parent, error);
  }
  if (stbi_write_png(path.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3) == 0) {
    engine::Log::Error("cannot write the screenshot " + path);
    return false;
  }
  return true;
}

std::string Screenshot::NextPath(const std::string& dataDir) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
  const std::string base = dataDir + "/screenshots/hexhold-" + stamp;
  std::string path = base + ".png";
  // Names differ only by the second, so a second picture within it gets "-2", a third "-3".
  // Nothing is reserved: a name counts as taken once its file exists.
  for (int i = 2; std::filesystem::exists(path); ++i) {
    path = base + "-" + std::to_string(i) + ".png";
  }
  return path;
}
