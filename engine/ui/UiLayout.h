#pragma once

#include <glm/mat2x2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiQuad.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiView.h"

namespace engine {

class Scene;

// One visible UI element as laid out for a view.
struct UiElement {
  SceneObject* object = nullptr;
  const UiCanvas* canvas = nullptr;
  UiQuad quad{};
  float alpha = 1;       // product of the UiRect alphas from the canvas down
  float unitPixels = 1;  // screen pixels per canvas unit of this element (text size, radii)
  UiSelectable* selectable = nullptr;  // its own widget, else the nearest one above it
  bool ownSelectable = false;
  int depth = 0;  // 0 for the canvas object itself
};

// Places a canvas's UI elements on the screen for a view: the mapping from the UI model to what
// is drawn and what a pointer hits. Pure maths over the scene; no drawing.
class UiLayout {
 public:
  // How canvas units of one canvas map to screen pixels.
  struct Mapping {
    bool world = false;
    float scale = 1;       // screen canvases: pixels per canvas unit
    float unitPixels = 1;  // pixels per canvas unit at the canvas origin
    glm::vec2 screenSize{1, 1};
    glm::mat4 canvasToClip{1};  // world canvases: canvas units to clip space
    glm::vec2 rootMin{0, 0};    // the canvas's own rectangle in canvas units
    glm::vec2 rootSize{0, 0};
    bool visible = true;  // false when a world canvas is behind the camera

    glm::vec2 ToScreen(glm::vec2 canvasPoint) const;
  };

  static Mapping MapCanvas(const UiCanvas& canvas, const UiView& view);

  // The scene's top-level canvases (a canvas inside another is part of it), active ones only,
  // in draw order: world canvases first, then screen canvases, each by sort order, ties in scene
  // order.
  static void CollectCanvases(const Scene& scene, std::vector<UiCanvas*>& out);

  // Calls visit(const UiElement&) for the canvas object and every active object below it, parent
  // before children, children in order (later ones draw on top). visit returns false to skip the
  // element's children.
  template <typename Visit>
  static void Walk(UiCanvas& canvas, const UiView& view, Visit&& visit) {
    const Mapping mapping = MapCanvas(canvas, view);
    SceneObject& root = canvas.Owner();
    if (!mapping.visible || !root.ActiveInHierarchy() || !canvas.Enabled()) {
      return;
    }
    Frame frame{mapping.rootMin, mapping.rootSize, glm::mat2(1), {0, 0}, 1, nullptr};
    VisitObject(root, canvas, mapping, frame, 0, visit);
  }

  // Where a world point lands on the screen: x, y in pixels (y down), z the depth in [-1, 1].
  // z outside that range means the point is outside the camera's depth range.
  static glm::vec3 WorldToScreen(const UiView& view, const glm::vec3& world);

  // The element's quad on the screen, or false when it is not under an active canvas.
  static bool ScreenQuad(const UiRect& rect, const UiView& view, UiQuad& out);

 private:
  // The layout state handed from a parent to its children.
  struct Frame {
    glm::vec2 min;  // the parent's rectangle in its own layout space
    glm::vec2 size;
    glm::mat2 linear;  // layout space to canvas space: canvas = offset + linear * local
    glm::vec2 offset;
    float alpha;
    UiSelectable* selectable;
  };

  static Frame Place(const SceneObject& object, const Frame& parent, int depth, UiElement& element,
                     const Mapping& mapping);

  template <typename Visit>
  static void VisitObject(SceneObject& object, const UiCanvas& canvas, const Mapping& mapping,
                          const Frame& parent, int depth, Visit& visit) {
    if (!object.ActiveSelf()) {
      return;
    }
    UiElement element;
    element.object = &object;
    element.canvas = &canvas;
    element.depth = depth;
    const Frame frame = Place(object, parent, depth, element, mapping);
    if (!visit(static_cast<const UiElement&>(element))) {
      return;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
      VisitObject(object.Child(i), canvas, mapping, frame, depth + 1, visit);
    }
  }
};

}  // namespace engine
