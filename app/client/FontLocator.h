#pragma once

#include <string>
#include <vector>

// Finds a font with Chinese glyphs among the Debian font packages' known paths.
class FontLocator {
 public:
  // Where the packages put their fonts; fonts-wqy-microhei first.
  static const std::vector<std::string>& KnownPaths();
  // The first of `candidates` that is a readable file, or "" when none is.
  static std::string Find(const std::vector<std::string>& candidates);
  // The message for when no font was found.
  static std::string MissingMessage(const std::vector<std::string>& candidates);
};
