#include "app/client/FontLocator.h"

#include <fstream>

const std::vector<std::string>& FontLocator::KnownPaths() {
  static const std::vector<std::string> paths = {
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
      "/usr/share/fonts/truetype/arphic/uming.ttc",
  };
  return paths;
}

std::string FontLocator::Find(const std::vector<std::string>& candidates) {
  for (const std::string& path : candidates) {
    std::ifstream file(path, std::ios::binary);
    if (file && file.peek() != std::ifstream::traits_type::eof()) {
      return path;
    }
  }
  return {};
}

std::string FontLocator::MissingMessage(const std::vector<std::string>& candidates) {
  std::string message =
      "no font with Chinese glyphs was found; install the Debian package fonts-wqy-microhei "
      "(sudo apt-get install fonts-wqy-microhei). Looked in:";
  for (const std::string& path : candidates) {
    message += " " + path;
  }
  return message + ". Chinese text shows as '?' until then.";
}
