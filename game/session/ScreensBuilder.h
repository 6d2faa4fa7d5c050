#pragma once

namespace engine {
class Scene;
class SceneObject;
struct PlatformServices;
}  // namespace engine
namespace UserInterface {
class GamePanelController;
class InfoSplashController;
class IntroPanelController;
class JoyPanelController;
class MainPanelController;
class PromoPanelController;
class RateUsPanelController;
class ResultPanelController;
struct ScreensStorage;
class TutorialSystem;
}  // namespace UserInterface

namespace Common {

class GameSession;
struct GameAssets;
class UiPieces;

// Puts the screens on the scene's UI object (which holds the panel switchboard and the promo
// panel): the screen canvas, the promo panel's title, loading bar and version, the game HUD
// (HudBuilder), the result, rate-us, main and intro panels, the tutorial system, the pool of
// floating info splashes in the world and the joystick's panel. Call after the hero is built: the
// joystick panel takes the hero's joystick.
class ScreensBuilder {
 public:
  struct Parts {
    UserInterface::GamePanelController* hud = nullptr;
    UserInterface::ResultPanelController* result = nullptr;
    UserInterface::RateUsPanelController* rateUs = nullptr;
    UserInterface::MainPanelController* main = nullptr;
    UserInterface::IntroPanelController* intro = nullptr;
    UserInterface::TutorialSystem* tutorial = nullptr;
    UserInterface::InfoSplashController* splashes = nullptr;
    UserInterface::JoyPanelController* joy = nullptr;
  };

  // The name of the info splash template.
  static constexpr const char* kSplashTemplate = "InfoSplash";

  static Parts Build(engine::Scene& scene, engine::SceneObject& uiRoot,
                     UserInterface::PromoPanelController& promo, GameSession& session,
                     GameAssets& assets, const UserInterface::ScreensStorage& looks,
                     const engine::PlatformServices& services);

 private:
  static void DressPromo(UserInterface::PromoPanelController& promo, const UiPieces& pieces);
  static void BuildResult(engine::SceneObject& root, GameSession& session, const UiPieces& pieces,
                          Parts& parts);
  static void BuildRateUs(engine::SceneObject& root, GameSession& session, const UiPieces& pieces,
                          const engine::PlatformServices& services, Parts& parts);
  static void BuildMenus(engine::SceneObject& root, const UiPieces& pieces, Parts& parts);
  static void BuildSplashes(engine::Scene& scene, const UiPieces& pieces, Parts& parts);
};

}  // namespace Common
