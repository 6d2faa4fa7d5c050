#pragma once

namespace engine {
class GraphicsSettings;
class SceneObject;
}  // namespace engine
namespace UserInterface {
class GamePanelController;
class TutorialSystem;
}  // namespace UserInterface

namespace Common {

class GameSession;
struct GameAssets;
class UiPieces;

// Puts the game HUD together under `panel` (the object of the HUD's panel): the resource
// counters down the left edge, the day and invasion banner, the progress bar with the time left,
// the resource of the day, the tutorial's hint box, the coin video button, the settings button
// and window (with the scene's resolution when `graphics` can change it), the reload gauge and
// the off-screen indicator (under all of them).
class HudBuilder {
 public:
  static UserInterface::GamePanelController& Build(engine::SceneObject& panel, GameSession& session,
                                                   const GameAssets& assets, const UiPieces& pieces,
                                                   UserInterface::TutorialSystem& tutorial,
                                                   engine::GraphicsSettings* graphics);

 private:
  // The HUD's layout for the canvas's size (HudLayout) over the pieces made above.
  static void BuildLayout(engine::SceneObject& panel, engine::SceneObject& hud,
                          UserInterface::TutorialSystem& tutorial);
  static void BuildCounters(engine::SceneObject& hud, GameSession& session,
                            const GameAssets& assets, const UiPieces& pieces);
  static void BuildTopBar(engine::SceneObject& hud, UserInterface::GamePanelController& panel,
                          const UiPieces& pieces);
  static void BuildHint(engine::SceneObject& hud, UserInterface::TutorialSystem& tutorial,
                        const UiPieces& pieces);
  static void BuildButtons(engine::SceneObject& hud, UserInterface::GamePanelController& panel,
                           const GameAssets& assets, const UiPieces& pieces);
  static void BuildSettings(engine::SceneObject& hud, UserInterface::GamePanelController& panel,
                            const UiPieces& pieces, engine::GraphicsSettings* graphics);
  static void BuildSceneScale(engine::SceneObject& window,
                              UserInterface::GamePanelController& panel, const UiPieces& pieces,
                              engine::GraphicsSettings& graphics);
};

}  // namespace Common
