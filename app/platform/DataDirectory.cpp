#include "app/platform/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

std::string DataDirectory::Default() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/hexhold";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/hexhold";
  }
  return "hexhold-data";
}

bool DataDirectory::Ensure(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) {
    engine::Log::Error("cannot create the data directory " + path + ": " + error.message());
    return false;
  }
  return true;
}
