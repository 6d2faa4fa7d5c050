#pragma once

#include <functional>

namespace engine {

class AnalyticsSink;
class AppInfo;
class AudioOutput;
class GraphicsSettings;
class KeyValueStore;
class LanguageSettings;
class NativeBridge;
class ScreenPower;
class UrlOpener;
class Vibration;

// The platform services a game scene is given: a desktop client fills them with real backends,
// the headless runner and tests with in-memory twins. A null entry means "not available": callers
// skip the call, as the game does for any platform call whose precondition does not hold.
struct PlatformServices {
  KeyValueStore* keyValueStore = nullptr;
  AnalyticsSink* analytics = nullptr;
  AppInfo* appInfo = nullptr;
  AudioOutput* audio = nullptr;
  UrlOpener* urlOpener = nullptr;
  Vibration* vibration = nullptr;
  NativeBridge* nativeBridge = nullptr;
  ScreenPower* screenPower = nullptr;
  GraphicsSettings* graphics = nullptr;
  LanguageSettings* language = nullptr;
  // Ends the application the way its platform does (the desktop closes its window); empty
  // where the game cannot end itself.
  std::function<void()> quit;
};

}  // namespace engine
