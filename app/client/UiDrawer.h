#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "app/client/TextLines.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiMeshEffect.h"
#include "engine/ui/UiView.h"

struct ImDrawList;
struct ImVec2;
class FontAtlas;

namespace engine {
class Joystick;
class Scene;
class UiEventSystem;
class UiImage;
class UiText;
}  // namespace engine

// Draws the scene's UI model with Dear ImGui draw lists: world canvases, then screen canvases in
// order, each element's image (shape, icon, fill) and text, recoloured by the element's mesh
// effect (engine::UiMeshEffect) when it has one; the on-screen joysticks as two
// circles; and a frame round the widget the gamepad has selected. Reads the model, never
// changes it.
class UiDrawer {
 public:
  struct Stats {
    int canvases = 0;
    int elements = 0;
    int texts = 0;
  };

  void Draw(engine::Scene& scene, const engine::UiView& view, ImDrawList& list, FontAtlas& fonts,
            engine::UiEventSystem* events);
  const Stats& LastStats() const { return stats_; }

  // The colour an element's image is drawn with: its colour, the widget's state tint and the
  // alphas above it.
  static glm::vec4 ImageColor(const engine::UiImage& image, const engine::UiElement& element);
  // Where a text of `size` pixels starts in a box for its alignment (screen pixels, y down).
  static glm::vec2 AlignText(int align, glm::vec2 boxMin, glm::vec2 boxMax, glm::vec2 size);

 private:
  bool DrawElement(const engine::UiElement& element, ImDrawList& list, FontAtlas& fonts);
  void DrawImage(const engine::UiImage& image, const engine::UiElement& element, ImDrawList& list);
  void DrawText(const engine::UiText& text, const engine::UiElement& element, ImDrawList& list,
                FontAtlas& fonts);
  void DrawJoysticks(engine::Scene& scene, ImDrawList& list);
  // Hands the vertices from `first` on, the element's image or text just drawn, to its mesh
  // effect and takes the colours it gives back.
  void ApplyEffect(const engine::UiMeshEffect& effect, const engine::UiElement& element,
                   ImDrawList& list, int first);
  void FillPath(ImDrawList& list, unsigned int color);
  void MapPath(const engine::UiQuad& quad);

  std::vector<engine::UiCanvas*> canvases_;
  std::vector<engine::Joystick*> joysticks_;
  std::vector<glm::vec2> uv_;
  std::vector<ImVec2> path_;
  std::vector<engine::UiVertex> mesh_;
  int textStart_ = -1;  // where the last text's own vertices begin (-1: it drew none)
  std::vector<TextLines::Line> lines_;  // the lines of the text being drawn
  Stats stats_;
};
