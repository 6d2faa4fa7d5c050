#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "game/core/ResourceType.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace Common {
class DependencyContainer;
}

namespace ResourcesCode {

struct FlyingPieceLayout;
class ResourceController;
class ResourceLayouts;
struct ResourceNodeLayout;
class ResourcesStorage;

// Makes resource nodes and flying-piece templates from their layouts.
//
// A node is an object with a ResourceController, a "Body" child holding one child per piece
// (each with its Visual) and one "Contact N" child per contact point. Built inside a parent that
// is inactive (a tile's content before the tile opens) it wakes, spawns and registers when the
// parent is shown.
class ResourceNodeBuilder {
 public:
  struct Links {
    const ResourcesStorage* catalogue = nullptr;
    Common::DependencyContainer* container = nullptr;
  };

  static ResourceController& BuildNode(engine::Scene& scene, engine::SceneObject* parent,
                                       const ResourceNodeLayout& layout,
                                       const glm::vec3& localPosition, const Links& links);
  // `count` nodes of `kind` on the field slots, cycling through the kind's designs. Returns how
  // many were made (fewer when the kind has no design or there are too few slots).
  static int BuildField(engine::Scene& scene, engine::SceneObject& parent,
                        const ResourceLayouts& layouts, Common::ResourceType kind, int count,
                        const Links& links);
  // Adds a template per flying piece to the scene's template library, under the piece's name.
  static void AddPieceTemplates(engine::Scene& scene, const ResourceLayouts& layouts);
  static void AddPieceTemplate(engine::Scene& scene, const FlyingPieceLayout& piece);
};

}  // namespace ResourcesCode
