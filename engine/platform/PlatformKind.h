#pragma once

namespace engine {

// Which kind of platform this build runs on: the phone port (Android) or the desktop. Known when
// the program is built, so callers may ask at any time.
struct PlatformKind {
  static constexpr bool IsAndroid() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
  }
};

}  // namespace engine
