#include "game/session/AdsBuilder.h"

#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanAdSettings.h"
#include "game/ads/OrvanBridge.h"
#include "game/ads/OrvanDesktopSdk.h"
#include "game/session/GameAssets.h"

namespace Common {

AdsBuilder::Parts AdsBuilder::Build(engine::Scene& scene, const GameAssets& assets,
                                    const OrvanType::OrvanAdSettings& settings,
                                    const engine::PlatformServices& services,
                                    const std::string& sceneName) {
  Parts parts;
  engine::NativeBridge* native = services.nativeBridge;
  if (native == nullptr) {
    scene.Build("OrvanDesktopSdk", [&](engine::SceneObject& root) {
      parts.standIn = &root.AddComponent<OrvanAdManager::OrvanDesktopSdk>();
      parts.standIn->look = settings.standIn;
      parts.standIn->quitGame = services.quit;
    });
    native = parts.standIn;
  }
  scene.Build("OrvanAdBridge", [&](engine::SceneObject& root) {
    parts.bridge = &root.AddComponent<OrvanAdManager::OrvanBridge>();
    parts.bridge->native = native;
    parts.bridge->appInfo = services.appInfo;
  });
  scene.Build("AdManager", [&](engine::SceneObject& root) {
    auto& manager = root.AddComponent<OrvanAdManager::AdManager>();
    manager.channel = settings.channel;
    manager.channelAssets = assets.Ads(settings.channel);
    manager.bridge = parts.bridge;
    manager.isRefresh = settings.isRefresh;
    manager.setBannerIntervalTime = settings.setBannerIntervalTime;
    manager.isLog = settings.isLog;
    manager.pauseTimeout = settings.pauseTimeout;
    manager.sceneName = sceneName;
    parts.manager = &manager;
  });
  return parts;
}

}  // namespace Common
