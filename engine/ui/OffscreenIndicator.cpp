/*
 * Projects the listed targets onto the canvas in the late step and gives one marker to each. Init
 * must run first: it finds the camera, canvas and services and builds the starting markers.
 * LateUpdate then sends each target through Place, which is pure geometry, and hands the result to
 * Show. Markers belong to list positions, not to targets, so a marker may serve another target,
 * with another icon, when the list changes. Without a camera or canvas all markers are hidden.
 */
#include "engine/ui/OffscreenIndicator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/OffscreenTargets.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr float kRingWidth = 0.12f;  // of the badge's radius

// The part of the canvas the markers keep to; a margin wider than the canvas leaves its middle.
struct Area {
  glm::vec2 lo;
  glm::vec2 hi;
};

// Where margins cross, both edges move to the point halfway between them: a width of 100 with
// margins 80 left and 40 right gives lo 80 and hi 60, so both become 70. Thus lo never exceeds hi,
// which the clamp in Place needs.
Area Inside(glm::vec2 size, const OffscreenIndicator::Margins& m) {
  Area area{{m.left, m.bottom}, {size.x - m.right, size.y - m.top}};
  for (int axis = 0; axis < 2; ++axis) {
    if (area.hi[axis] < area.lo[axis]) {
      area.lo[axis] = area.hi[axis] = (area.lo[axis] + area.hi[axis]) * 0.5f;
    }
  }
  return area;
}

bool Contains(const Area& area, glm::vec2 p) {
  return p.x >= area.lo.x && p.x <= area.hi.x && p.y >= area.lo.y && p.y <= area.hi.y;
}

// How far along `v` from `from` (inside the area) its border lies.
float ToBorder(const Area& area, glm::vec2 from, glm::vec2 v) {
  // The result is a multiple of `v`, not a length, and the smaller axis value is the border met
  // first. With 920 units free to the right, 500 upward and v = (1840, 500), the axes give 0.5 and
  // 1, so t is 0.5. Components near zero are skipped to avoid dividing by them.
  float t = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 2; ++axis) {
    if (v[axis] > kTiny) {
      t = std::min(t, (area.hi[axis] - from[axis]) / v[axis]);
    } else if (v[axis] < -kTiny) {
      t = std::min(t, (area.lo[axis] - from[axis]) / v[axis]);
    }
  }
  return t;
}

}  // namespace

OffscreenIndicator::Placement OffscreenIndicator::Place(const glm::mat4& viewProjection,
                                                        const glm::vec3& world,
                                                        glm::vec2 canvasSize, const Look& look) {
  Placement placement;
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1);
  // Behind the camera (or nearer than its near plane): the side it lies on is that of clip x and
  // y, which a division by a negative w would turn round.
  const bool behind = clip.w <= kTiny || clip.z < -clip.w;
  // The absolute value keeps the signs of x and y: clip x 2 with w -4 gives 0.5, still on the
  // right, where plain division would give -0.5. The lower limit prevents division by zero.
  const glm::vec2 ndc = glm::vec2(clip) / std::max(std::abs(clip.w), kTiny);
  const glm::vec2 point = (ndc * 0.5f + 0.5f) * canvasSize;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
    return placement;  // a target (or camera) with no place: nothing to point at
  }
  if (!behind && Contains({{0, 0}, canvasSize}, point)) {
    placement.shown = look.showOnScreen;
    placement.point = point;
    placement.badge = point + glm::vec2(0, look.onScreenLift);
    return placement;
  }
  const Area area = Inside(canvasSize, look.margins);
  // ToBorder must start inside the area, and lopsided margins can push the canvas middle out of
  // it: on a width of 1920 with a left margin of 1200, the start moves from 960 to 1200.
  const glm::vec2 centre = glm::clamp(canvasSize * 0.5f, area.lo, area.hi);
  glm::vec2 v = point - centre;
  if (glm::length(v) < 1e-4f) {
    v = {0, -1};  // straight behind: the bottom edge
  }
  const glm::vec2 direction = glm::normalize(v);
  placement.shown = true;
  placement.offScreen = true;
  placement.direction = direction;
  placement.angle = glm::degrees(std::atan2(direction.y, direction.x));
  // A point behind the camera can project inside the area; the factor then exceeds 1 and carries
  // it out to the border. For v = (100, 0) with 920 units free, it is 9.2.
  placement.point = centre + v * ToBorder(area, centre, v);
  // The badge steps back by the whole arrow and half of itself, 56 + 48 = 104 units with the
  // default look, which leaves the arrow's tip on the point.
  placement.badge = placement.point - direction * (look.arrowSize + look.badgeSize * 0.5f);
  return placement;
}

// The walk goes on to the root and the last canvas found wins, because a nested canvas is a mere
// container of the outer one.
UiCanvas* OffscreenIndicator::TopCanvas() const {
  UiCanvas* top = nullptr;
  for (SceneObject* o = &Owner(); o != nullptr; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<UiCanvas>()) {
      top = canvas;
    }
  }
  return top;
}

// Set `look` before this call, since AddMarker copies its colours, sizes and arrow icon into the
// markers.
void OffscreenIndicator::Init(Camera* camera) {
  if (initialised_) {
    return;
  }
  initialised_ = true;
  camera_ = camera != nullptr ? camera : GetScene().FindComponent<Camera>();
  canvas_ = TopCanvas();
  events_ = &GetScene().Service<UiEventSystem>();
  targets_ = &GetScene().Service<OffscreenTargets>();
  if (!canvas_) {
    Log::Warning("off-screen indicator " + Owner().Name() + " is on no canvas; it shows nothing");
  }
  // The rectangle has to fill its parent so that marker positions inside it agree with the canvas
  // units Place returns.
  auto* rect = Owner().GetComponent<UiRect>();
  (rect != nullptr ? *rect : Owner().AddComponent<UiRect>()).Stretch();
  // A negative count would turn into a huge size_t, so it is raised to zero; the loop below then
  // makes no markers.
  markers_.reserve(static_cast<size_t>(std::max(look.markers, 0)));
  for (int i = 0; i < look.markers; ++i) {
    AddMarker();
  }
}

void OffscreenIndicator::AddMarker() {
  Scene& scene = GetScene();
  SceneObject& object = scene.CreateObject("Marker", &Owner());
  auto& rect = object.AddComponent<UiRect>();
  // Anchored to the lower-left corner, the marker takes Place's coordinates unchanged.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetSizeDelta(glm::vec2(look.badgeSize));

  SceneObject& arrow = scene.CreateObject("Arrow", &object);
  auto& arrowRect = arrow.AddComponent<UiRect>();
  arrowRect.SetSizeDelta(glm::vec2(look.arrowSize));
  arrow.AddComponent<UiImage>(UiImage::Shape::Icon, look.arrowColor).SetIcon(look.arrowIcon);

  SceneObject& badge = scene.CreateObject("Badge", &object);
  badge.AddComponent<UiRect>().Stretch();
  badge.AddComponent<UiImage>(UiImage::Shape::Circle, look.badgeColor);

  SceneObject& ring = scene.CreateObject("Ring", &object);
  ring.AddComponent<UiRect>().Stretch();
  ring.AddComponent<UiImage>(UiImage::Shape::Ring, look.ringColor).SetRingThickness(kRingWidth);

  SceneObject& iconObject = scene.CreateObject("Icon", &object);
  iconObject.AddComponent<UiRect>().Place(kCentre, {0, 0}, glm::vec2(look.iconSize));
  auto& icon = iconObject.AddComponent<UiImage>(UiImage::Shape::Icon, Color::White());

  // A new marker stays hidden until Show has a position for it.
  object.SetActive(false);
  markers_.push_back({object, rect, arrow, arrowRect, icon});
}

// Without its object or rectangle a marker is skipped; a lost arrow or icon only drops that part.
void OffscreenIndicator::Show(Marker& marker, const Placement& placement, const std::string& icon) {
  SceneObject* object = marker.object.Get();
  UiRect* rect = marker.rect.Get();
  if (object == nullptr || rect == nullptr) {
    return;
  }
  object->SetActive(placement.shown);
  if (!placement.shown) {
    return;
  }
  rect->SetAnchoredPosition(placement.badge);
  if (SceneObject* arrow = marker.arrow.Get()) {
    arrow->SetActive(placement.offScreen);
  }
  if (UiRect* arrowRect = marker.arrowRect.Get(); arrowRect != nullptr && placement.offScreen) {
    // Half the badge plus half the arrow puts the arrow just outside the rim: (96 + 56) / 2 = 76
    // units between centres by default.
    arrowRect->SetAnchoredPosition(placement.direction *
                                   ((look.badgeSize + look.arrowSize) * 0.5f));
    arrowRect->SetRotation(placement.angle - 90);  // the icon points up
  }
  if (UiImage* image = marker.icon.Get(); image != nullptr && image->Icon() != icon) {
    image->AssignIcon(icon);
  }
}

void OffscreenIndicator::HideFrom(size_t first) {
  for (size_t i = first; i < markers_.size(); ++i) {
    if (SceneObject* object = markers_[i].object.Get()) {
      object->SetActive(false);
    }
  }
}

void OffscreenIndicator::LateUpdate() {
  const Camera* camera = camera_.Get();
  const UiCanvas* canvas = canvas_.Get();
  if (!initialised_ || camera == nullptr || canvas == nullptr) {
    HideFrom(0);
    return;
  }
  const glm::vec2 size = UiLayout::MapCanvas(*canvas, events_->View()).rootSize;
  const glm::mat4 viewProjection = camera->ViewProjection();
  const auto targets = targets_->All();
  // The marker list grows to the highest count needed and never shrinks, so markers_[i] is valid
  // in the loop below. `targets` is a view of the service's own list; markers carry no
  // OffscreenTarget, so making them leaves it intact.
  while (markers_.size() < targets.size()) {
    AddMarker();
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    const OffscreenTarget& target = *targets[i];
    Show(markers_[i], Place(viewProjection, target.Owner().Position(), size, look), target.Icon());
  }
  // Markers left over from a frame with more targets would otherwise stay on screen.
  HideFrom(targets.size());
}

}  // namespace engine
