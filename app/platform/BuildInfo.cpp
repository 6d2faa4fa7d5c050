/*
 * Returns the version, commit and build type fixed when the program was compiled, singly or joined
 * into one line.
 */
#include "app/platform/BuildInfo.h"

#include "app/platform/BuildValues.h"  // generated into the build tree

std::string BuildInfo::Version() {
  return HEXHOLD_BUILD_VERSION;
}

std::string BuildInfo::Commit() {
  return HEXHOLD_BUILD_COMMIT;
}

std::string BuildInfo::BuildType() {
  return HEXHOLD_BUILD_TYPE;
}

std::string BuildInfo::VersionLine() {
  return "hexhold " + Version() + " (commit " + Commit() + ", " + BuildType() + ")";
}
