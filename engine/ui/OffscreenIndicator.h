#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class OffscreenTargets;
class SceneObject;
class UiCanvas;
class UiEventSystem;
class UiImage;
class UiRect;

// Points the player at the scene's shown OffscreenTargets. For a target outside the screen it
// shows a marker at the screen's edge, inside the look's margins (which keep it clear of the
// HUD's own pieces): a round, rimmed badge with the target's icon and an arrow turned toward it,
// on the line from the screen's centre to it. A target on the screen, margins or not, gets no
// marker (or, with `showOnScreen`, the badge alone above it). A target behind the camera counts
// as off the screen, on the side it lies.
//
// Put it on an object that fills a screen-space canvas (every rectangle between them filling its
// parent too); its markers are UI elements below it, so hiding the object hides them. `Init`
// makes the markers once; after that it follows the camera in its late step, so put it in the
// scene after the camera's rig. Warm frames allocate nothing: a marker is made only when more
// targets show than ever before.
class OffscreenIndicator : public Component {
 public:
  // Canvas units kept free at each edge of the screen (for the HUD's own pieces).
  struct Margins {
    float left = 40;
    float right = 40;
    float top = 40;
    float bottom = 40;
  };
  struct Look {
    std::string arrowIcon = "pointer";  // an icon pointing up; it is turned
    Color arrowColor = Color::White();
    float arrowSize = 56;
    Color badgeColor{0, 0, 0, 0.6f};
    Color ringColor = Color::White();  // the badge's rim (a clear colour leaves it out)
    float badgeSize = 96;
    float iconSize = 64;
    Margins margins;
    bool showOnScreen = false;
    float onScreenLift = 0;  // canvas units from the target's point up to the badge's centre
    int markers = 8;         // made by Init
  };

  // Where one target's marker goes, in canvas units (y up, (0, 0) lower-left).
  struct Placement {
    bool shown = false;          // a marker shows
    bool offScreen = false;      // with its arrow
    glm::vec2 point{0, 0};       // off screen: the arrow's tip on the margin; on it: the target
    glm::vec2 direction{0, -1};  // off screen: unit, from the screen's centre toward the target
    float angle = -90;           // of the direction, degrees counter-clockwise from the right
    glm::vec2 badge{0, 0};       // the badge's centre
  };

  Look look;

  // The placement of a target at `world` seen through `viewProjection` on a canvas of
  // `canvasSize` units.
  static Placement Place(const glm::mat4& viewProjection, const glm::vec3& world,
                         glm::vec2 canvasSize, const Look& look);

  // Makes the markers and takes the camera to follow (the scene's first camera when null).
  // Once; later calls change nothing.
  void Init(Camera* camera = nullptr);
  bool IsInitialised() const { return initialised_; }
  // Markers made so far; each is a child of the indicator's object.
  int MarkerCount() const { return static_cast<int>(markers_.size()); }

 protected:
  void LateUpdate() override;

 private:
  struct Marker {
    Ref<SceneObject> object;
    Ref<UiRect> rect;
    Ref<SceneObject> arrow;
    Ref<UiRect> arrowRect;
    Ref<UiImage> icon;
  };

  void AddMarker();
  void Show(Marker& marker, const Placement& placement, const std::string& icon);
  void HideFrom(size_t first);
  UiCanvas* TopCanvas() const;

  std::vector<Marker> markers_;
  Ref<Camera> camera_;
  Ref<UiCanvas> canvas_;
  UiEventSystem* events_ = nullptr;
  OffscreenTargets* targets_ = nullptr;
  bool initialised_ = false;
};

}  // namespace engine
