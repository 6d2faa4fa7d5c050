/*
 * Picks the data folder from the environment and explains in one line why a folder cannot be used.
 * Problem and ReadProblem share the search for a file in the way; only Problem goes on to create
 * the folder and test access. Ensure wraps Problem for callers that want a log line and a bool.
 */
#include "app/platform/DataDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

std::string Unusable(const std::string& path, const std::string& reason) {
  return "hexhold: cannot use the data folder " + path + ": " + reason;
}

// Something is in the way: a file where the folder (or one of its parents) should be.
std::string NotAFolder(const std::string& path) {
  std::error_code error;
  // Climbs from the path to the root: if /a/f is a file, /a/f/x does not exist and is passed over,
  // then /a/f is named as the obstacle.
  for (fs::path at = fs::absolute(path, error); !at.empty(); at = at.parent_path()) {
    if (fs::exists(at, error) && !fs::is_directory(at, error)) {
      return at == fs::absolute(path, error) ? "it is a file, not a folder"
                                             : at.string() + " is a file, not a folder";
    }
    // The root is its own parent, so the path never becomes empty and the loop needs this way out.
    if (at == at.parent_path()) {
      break;
    }
  }
  return {};
}

}  // namespace

std::string DataDirectory::Default() {
  // A relative XDG_DATA_HOME is ignored, as is an empty one, and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/hexhold";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/hexhold";
  }
  return "hexhold-data";
}

std::string DataDirectory::Problem(const std::string& path) {
  if (const std::string blocked = NotAFolder(path); !blocked.empty()) {
    return Unusable(path, blocked);
  }
  std::error_code error;
  fs::create_directories(path, error);
  if (error) {
    return Unusable(path, error.message());
  }
  // Making files in a folder takes both write and search permission.
  if (::access(path.c_str(), W_OK | X_OK) != 0) {
    return Unusable(path, std::error_code(errno, std::generic_category()).message());
  }
  return {};
}

std::string DataDirectory::ReadProblem(const std::string& path) {
  if (const std::string blocked = NotAFolder(path); !blocked.empty()) {
    return Unusable(path, blocked);
  }
  return {};
}

bool DataDirectory::Ensure(const std::string& path) {
  const std::string problem = Problem(path);
  if (!problem.empty()) {
    engine::Log::Error(problem);
  }
  return problem.empty();
}
