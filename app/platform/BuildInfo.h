#pragma once

#include <string>

// Which build this is: the version (CMake's project version, its only source), the commit it was
// built from and the build type. Shown by --version and on the promo panel.
class BuildInfo {
 public:
  static std::string Version();
  static std::string Commit();     // short hash, "-dirty" with uncommitted changes, or "unknown"
  static std::string BuildType();  // CMake's build type ("Release", "Debug", ...)
  // "hexhold 0.1.0 (commit 0123abcd4567, Release)"
  static std::string VersionLine();
};
