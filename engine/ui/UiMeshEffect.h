#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <span>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// One vertex of an element's mesh as a mesh effect sees it: where it lies in the element's
// rectangle ((0, 0) lower-left, (1, 1) upper-right; outside that range when it lies outside) and
// its colour. A text's mesh is one quad of four vertices per character, in the order upper-left,
// upper-right, lower-right, lower-left.
struct UiVertex {
  glm::vec2 local{0, 0};
  Color color;
};

// A component that changes its element's mesh whenever the mesh is built: the drawer hands it
// the vertices of the element's image and, apart, of its text, in the order they were made. It
// does nothing while it is disabled. Effects hold no state of their own between meshes.
class UiMeshEffect : public Component {
 public:
  // `size`: the element's rectangle, in any unit (only its proportions count).
  virtual void ModifyMesh(std::span<UiVertex> vertices, glm::vec2 size) const = 0;

  // Where vertex `index` of a text's mesh lies in its own character's quad: (0, 1), (1, 1),
  // (1, 0), (0, 0) by index mod 4.
  static glm::vec2 CharacterCorner(size_t index) {
    constexpr glm::vec2 kCorners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    return kCorners[index % 4];
  }
  // Multiplies the vertex's colour by `by`, channel by channel.
  static void Tint(UiVertex& vertex, const Color& by) {
    vertex.color = {vertex.color.r * by.r, vertex.color.g * by.g, vertex.color.b * by.b,
                    vertex.color.a * by.a};
  }
};

}  // namespace engine
