#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class GraphicsSettings;
class TweenManager;
class UiButton;
class UiToggle;
}  // namespace engine
namespace Common {
class PlayerStorage;
}

namespace UserInterface {

// The HUD's settings window: music, sound and vibration switches stored in the save game, and,
// where the platform offers it, one button per share of the scene's resolution (the chosen one
// in its own colour). It scales in and out; a closing cuts an opening short and the other way
// round.
class HudSettingsWindow {
 public:
  // The window's pieces: the HUD's own fields, filled by its builder.
  struct Parts {
    engine::Ref<engine::SceneObject>& panel;
    engine::Ref<engine::SceneObject>& container;  // what scales in and out
    engine::Ref<engine::SceneObject>& shade;
    engine::Ref<engine::UiToggle>& music;
    engine::Ref<engine::UiToggle>& sound;
    engine::Ref<engine::UiToggle>& vibration;
    Common::PlayerStorage* const& players;
    engine::GraphicsSettings* const& graphics;
    std::vector<engine::Ref<engine::UiButton>>& sceneScaleButtons;
    const engine::Color& sceneScaleOnColor;
    const engine::Color& sceneScaleOffColor;
  };

  explicit HudSettingsWindow(Parts parts) : parts_(parts) {}

  // Listens to the switches and the resolution buttons (their earlier listeners go).
  void BindControls();
  // Closes it without a sound: the HUD's creation.
  void Hide(engine::TweenManager& tweens);
  void Open(engine::TweenManager& tweens);
  void Close(engine::TweenManager& tweens);
  // The resolution button `index` (a share of GraphicsSettings::SceneScales()).
  void SelectSceneScale(std::size_t index);
  // Keeps the resolution row true while the window is open (F6 changes it too).
  void Refresh();

 private:
  void Scale(engine::TweenManager& tweens, float to, bool hideAtEnd);
  void ToggleChanged();
  void SetTogglesFromPlayer();
  void ShowSceneScale();

  Parts parts_;
  float shownSceneScale_ = 0;
};

}  // namespace UserInterface
