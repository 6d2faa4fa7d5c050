#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

struct ImDrawList;

namespace engine {
class NavAgent;
class Scene;
}  // namespace engine

namespace Environment {
class HexController;
}

namespace Castle {
class CastleContactPoint;
}

// The developer's view of the world (F4), drawn over the scene and under the HUD: the tile grid
// (open tiles bright, payable ones blue, fogged ones dim), the navigation surface's polygons, each
// agent's path to its destination, and the castle's attack points (free yellow, taken red).
// Its lists keep their capacity, so a frame with the overlay on allocates only when the world has
// grown.
class WorldOverlay {
 public:
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  void Toggle() { visible_ = !visible_; }
  // `screen`: the window's size in the draw list's units.
  void Draw(engine::Scene& scene, const glm::mat4& viewProjection, glm::vec2 screen,
            ImDrawList& draw);

 private:
  bool Project(const glm::vec3& point, glm::vec2& out) const;
  void Line(ImDrawList& draw, const glm::vec3& a, const glm::vec3& b, unsigned colour,
            float thickness) const;
  void DrawTiles(ImDrawList& draw);
  void DrawSurface(engine::Scene& scene, ImDrawList& draw);
  void DrawPaths(engine::Scene& scene, ImDrawList& draw);
  void DrawAttackPoints(ImDrawList& draw);

  bool visible_ = false;
  glm::mat4 viewProjection_{1};
  glm::vec2 screen_{1, 1};
  std::vector<Environment::HexController*> tiles_;
  std::vector<engine::NavAgent*> agents_;
  std::vector<Castle::CastleContactPoint*> attackPoints_;
  std::vector<glm::vec3> segments_;
  std::vector<glm::vec3> corners_;
};
