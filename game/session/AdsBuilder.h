#pragma once

#include <string>

namespace engine {
class Scene;
struct PlatformServices;
}  // namespace engine
namespace OrvanAdManager {
class AdManager;
class OrvanBridge;
class OrvanDesktopSdk;
class OrvanTools;
}  // namespace OrvanAdManager
namespace OrvanType {
struct OrvanAdSettings;
}

namespace Common {

struct GameAssets;

// Adds the ad layer to a scene: the SDK bridge "SDKManager" on the platform's native bridge (or,
// where the platform has none, on the desktop stand-in of the ad SDK, made here), the ad manager
// of the settings' channel with that channel's units and request records, and, when the settings
// ask for them, the publisher's privacy and age tools with their buttons on the promo panel.
// Not called at all when ads are off (--no-ads): then nothing of this exists.
class AdsBuilder {
 public:
  struct Parts {
    OrvanAdManager::OrvanDesktopSdk* standIn = nullptr;  // null on a platform with its own SDK
    OrvanAdManager::OrvanBridge* bridge = nullptr;
    OrvanAdManager::AdManager* manager = nullptr;
    OrvanAdManager::OrvanTools* tools = nullptr;
  };

  static Parts Build(engine::Scene& scene, const GameAssets& assets,
                     const OrvanType::OrvanAdSettings& settings,
                     const engine::PlatformServices& services, const std::string& sceneName);
};

}  // namespace Common
