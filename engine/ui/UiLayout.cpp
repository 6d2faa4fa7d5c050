/*
 * Turns canvases and their object trees into screen quads. MapCanvas works out how one canvas's
 * units reach pixels, and Place then derives an element's frame from its parent's, so a parent has
 * to be placed before its children. Rectangles stay in unturned, unscaled layout space, while turn
 * and scale pile up in the frame's linear and offset and take effect when the corners are
 * projected. No layout is kept between calls: results come from the scene and the view passed in.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr glm::vec2 kDefaultWorldCanvasSize{100, 100};

// A turn by `degrees` counter-clockwise (the identity for 0, exactly).
glm::mat2 Turn(float degrees) {
  if (degrees == 0) {
    return glm::mat2(1);
  }
  const float radians = glm::radians(degrees);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // glm takes columns, so x maps to (c, s): at 90 degrees (1, 0) becomes (0, 1).
  return glm::mat2(c, s, -s, c);
}

bool HasCanvasAbove(const SceneObject& object) {
  for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
    if (p->GetComponent<UiCanvas>() != nullptr) {
      return true;
    }
  }
  return false;
}

// An inactive object drops its whole branch, but a disabled canvas does not: the search goes on
// below it, and a nested canvas can then be collected as top-level.
void CollectFrom(SceneObject& object, std::vector<UiCanvas*>& out) {
  if (!object.ActiveSelf()) {
    return;
  }
  if (auto* canvas = object.GetComponent<UiCanvas>();
      canvas != nullptr && canvas->IsActiveAndEnabled()) {
    out.push_back(canvas);
    return;  // canvases further down are part of this one
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    CollectFrom(object.Child(i), out);
  }
}

glm::mat4 CanvasWorldMatrix(const UiCanvas& canvas, const UiView& view) {
  const SceneObject& object = canvas.Owner();
  const float units = canvas.WorldUnitsPerUnit();
  if (!canvas.FaceCamera()) {
    return object.LocalToWorld() * glm::scale(glm::mat4(1), {units, units, units});
  }
  // A billboard keeps its position and scale and takes the camera's rotation.
  const glm::vec3 scale = object.LossyScale() * units;
  // Applied right to left: scale, then camera rotation, then position, so the object's own
  // rotation has no effect here.
  return glm::translate(glm::mat4(1), object.Position()) * glm::mat4_cast(view.cameraRotation) *
         glm::scale(glm::mat4(1), scale);
}

}  // namespace

glm::vec2 UiLayout::Mapping::ToScreen(glm::vec2 p) const {
  if (!world) {
    // Canvas y runs up and screen y down: at scale 2 on a screen 1080 pixels high, y = 100 lands
    // at 1080 - 200 = 880.
    return {p.x * scale, screenSize.y - p.y * scale};
  }
  const glm::vec4 clip = canvasToClip * glm::vec4(p.x, p.y, 0, 1);
  const float w = std::abs(clip.w) < 1e-9f ? 1e-9f : clip.w;
  return {(clip.x / w * 0.5f + 0.5f) * screenSize.x, (0.5f - clip.y / w * 0.5f) * screenSize.y};
}

UiLayout::Mapping UiLayout::MapCanvas(const UiCanvas& canvas, const UiView& view) {
  Mapping m;
  m.screenSize = glm::max(view.screenSize, glm::vec2(1, 1));
  if (canvas.Mode() == UiCanvas::RenderMode::ScreenSpace) {
    m.scale = canvas.ScaleFactor(view);
    m.unitPixels = m.scale;
    m.rootMin = {0, 0};
    m.rootSize = m.screenSize / m.scale;
    return m;
  }
  m.world = true;
  m.canvasToClip = view.viewProjection * CanvasWorldMatrix(canvas, view);
  const UiRect* rect = canvas.Owner().GetComponent<UiRect>();
  m.rootSize = rect != nullptr ? rect->SizeDelta() : kDefaultWorldCanvasSize;
  // Puts the pivot at the canvas origin: a 100x100 root with a centred pivot starts at (-50, -50).
  m.rootMin = -(rect != nullptr ? rect->Pivot() : glm::vec2(0.5f, 0.5f)) * m.rootSize;
  const glm::vec4 origin = m.canvasToClip * glm::vec4(0, 0, 0, 1);
  // The origin alone is tested, so a canvas whose pivot lies outside the depth range is hidden
  // whole, even if part of it reaches inside.
  m.visible = origin.w > 0 && origin.z >= -origin.w && origin.z <= origin.w;
  const glm::vec2 a = m.ToScreen({0, 0});
  const glm::vec2 b = m.ToScreen({100, 0});
  const glm::vec2 c = m.ToScreen({0, 100});
  // The larger axis wins, so foreshortening along one axis alone does not shrink text and radii.
  m.unitPixels = std::max(glm::length(b - a), glm::length(c - a)) / 100.0f;
  return m;
}

UiLayout::Frame UiLayout::Place(const SceneObject& object, const Frame& parent, int depth,
                                UiElement& element, const Mapping& mapping) {
  Frame frame = parent;
  glm::vec2 min = parent.min;
  glm::vec2 size = parent.size;
  const UiRect* rect = object.GetComponent<UiRect>();
  // The root's rectangle already comes from the mapping, so anchors, rotation and local scale are
  // skipped at depth 0, though its alpha still counts.
  if (depth > 0) {
    glm::vec2 pivotPoint = parent.min + parent.size * 0.5f;
    if (rect != nullptr) {
      const glm::vec2 anchorLo = parent.min + parent.size * rect->AnchorMin();
      const glm::vec2 anchorHi = parent.min + parent.size * rect->AnchorMax();
      // A parent 200 wide from 0 with anchors 0 and 1, pivot 0.5 and sizeDelta -20 gives size 180,
      // pivotPoint 100 and min 10.
      size = (anchorHi - anchorLo) + rect->SizeDelta();
      pivotPoint = anchorLo + (anchorHi - anchorLo) * rect->Pivot() + rect->AnchoredPosition();
      min = pivotPoint - size * rect->Pivot();
    }
    // This element's turn and scale about its pivot, on top of the parent's mapping.
    const glm::mat2 own = Turn(rect != nullptr ? rect->Rotation() : 0.0f) *
                          glm::mat2(object.LocalScale().x, 0, 0, object.LocalScale().y);
    // The offset keeps the pivot fixed: at scale 2 with pivot x = 100 it gains 100 - 200 = -100,
    // so 100 maps to 100 and 110 to 120.
    frame.offset = parent.offset + parent.linear * (pivotPoint - own * pivotPoint);
    frame.linear = parent.linear * own;
  }
  frame.min = min;
  frame.size = size;
  frame.alpha = parent.alpha * (rect != nullptr ? rect->Alpha() : 1.0f);
  auto toScreen = [&](glm::vec2 p) { return mapping.ToScreen(frame.offset + frame.linear * p); };
  element.quad.corner[0] = toScreen(min);
  element.quad.corner[1] = toScreen({min.x + size.x, min.y});
  element.quad.corner[2] = toScreen(min + size);
  element.quad.corner[3] = toScreen({min.x, min.y + size.y});
  element.alpha = frame.alpha;
  element.unitPixels = mapping.unitPixels * glm::length(frame.linear[1]);
  UiSelectable* own = object.GetComponent<UiSelectable>();
  // A disabled widget does not take over, so the nearest enabled one above stays the element's
  // widget.
  if (own != nullptr && own->IsActiveAndEnabled()) {
    frame.selectable = own;
    element.ownSelectable = true;
  }
  element.selectable = frame.selectable;
  return frame;
}

void UiLayout::CollectCanvases(const Scene& scene, std::vector<UiCanvas*>& out) {
  out.clear();
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    CollectFrom(scene.Root(i), out);
  }
  // World canvases first, then screen canvases, each by sort order, ties kept in scene order. An
  // insertion sort: there are few canvases, and it needs no scratch memory.
  auto before = [](const UiCanvas* a, const UiCanvas* b) {
    const bool aScreen = a->Mode() == UiCanvas::RenderMode::ScreenSpace;
    const bool bScreen = b->Mode() == UiCanvas::RenderMode::ScreenSpace;
    return aScreen != bScreen ? bScreen : a->SortOrder() < b->SortOrder();
  };
  for (size_t i = 1; i < out.size(); ++i) {
    UiCanvas* canvas = out[i];
    size_t j = i;
    for (; j > 0 && before(canvas, out[j - 1]); --j) {
      out[j] = out[j - 1];
    }
    out[j] = canvas;
  }
}

glm::vec3 UiLayout::WorldToScreen(const UiView& view, const glm::vec3& world) {
  const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1);
  const float w = std::abs(clip.w) < 1e-9f ? 1e-9f : clip.w;
  const glm::vec3 ndc = glm::vec3(clip) / w;
  return {(ndc.x * 0.5f + 0.5f) * view.screenSize.x, (0.5f - ndc.y * 0.5f) * view.screenSize.y,
          ndc.z};
}

bool UiLayout::ScreenQuad(const UiRect& target, const UiView& view, UiQuad& out) {
  const SceneObject* object = &target.Owner();
  UiCanvas* canvas = nullptr;
  for (const SceneObject* p = object; p != nullptr; p = p->Parent()) {
    if (auto* c = p->GetComponent<UiCanvas>(); c != nullptr && !HasCanvasAbove(*p)) {
      canvas = c;
    }
  }
  if (canvas == nullptr) {
    return false;
  }
  bool found = false;
  // An inactive object on the path ends the descent before the target is visited, leaving found
  // false and out untouched.
  Walk(*canvas, view, [&](const UiElement& element) {
    if (element.object == object) {
      out = element.quad;
      found = true;
    }
    return !found && object->IsChildOf(*element.object);  // only down the path to the element
  });
  return found;
}

}  // namespace engine
