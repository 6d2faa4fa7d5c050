#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

// Pictures of what the window shows.
class Screenshot {
 public:
  // The current framebuffer (read before the buffers are swapped), RGB rows from the top.
  static std::vector<uint8_t> Capture(glm::ivec2 size);
  // Writes RGB rows from the top as a PNG; false with a log line when that fails.
  static bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgb);
  // A fresh file name in the data directory's screenshots folder.
  static std::string NextPath(const std::string& dataDir);
};
