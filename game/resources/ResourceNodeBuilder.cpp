/*
 * Builds scene objects from layouts that have already been read: single nodes, whole fields of
 * nodes, and the templates from which flying pieces are instantiated. BuildField picks a design
 * for each slot and hands it to BuildNode, which assembles the controller and its child objects.
 * Templates are separate from nodes: they only register a recipe under a name, which the piece
 * pool later looks up.
 */
#include "game/resources/ResourceNodeBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourceLayouts.h"
#include "game/resources/ResourceMover.h"

namespace ResourcesCode {

namespace {

void AddLook(engine::SceneObject& object, const ResourcePieceLook& look) {
  look.Apply(object);
}

}  // namespace

ResourceController& ResourceNodeBuilder::BuildNode(engine::Scene& scene,
                                                   engine::SceneObject* parent,
                                                   const ResourceNodeLayout& layout,
                                                   const glm::vec3& localPosition,
                                                   const Links& links) {
  // Set inside the build callback and dereferenced at the end, so this relies on Build running the
  // callback before it returns.
  ResourceController* made = nullptr;
  scene.Build(
      layout.name,
      [&](engine::SceneObject& root) {
        root.SetLocalPosition(localPosition);
        auto& node = root.AddComponent<ResourceController>();
        node.dependencyContainerSO = links.container;
        node.resourcesStorageSO = links.catalogue;
        node.resourceType = layout.resourceType;
        node.neededTool = layout.neededTool;
        node.respownTime = layout.respownTime;
        node.shakeTime = layout.shakeTime;
        engine::SceneObject& body = scene.CreateObject("Body", &root);
        node.resourceBody = &body;
        // Layout order is kept, so entry i of `resourceKinds` is piece i of the design, and the
        // base piece stays first.
        for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
          engine::SceneObject& piece = scene.CreateObject("Piece " + std::to_string(i), &body);
          AddLook(piece, layout.pieces[i]);
          node.resourceKinds.emplace_back(&piece);
        }
        for (std::size_t i = 0; i < layout.contactPoints.size(); ++i) {
          // Contact points hang from the root and not from the body, so moving or shaking the body
          // leaves the places to stand where they are.
          engine::SceneObject& point = scene.CreateObject("Contact " + std::to_string(i), &root);
          point.SetLocalPosition(layout.contactPoints[i]);
          node.contactPoints.emplace_back(&point);
        }
        made = &node;
      },
      parent);
  return *made;
}

int ResourceNodeBuilder::BuildField(engine::Scene& scene, engine::SceneObject& parent,
                                    const ResourceLayouts& layouts, Common::ResourceType kind,
                                    int count, const Links& links) {
  int made = 0;
  // Stops at the smaller of the request and the slots: 15 asked with 12 slots makes at most 12.
  for (int i = 0; i < count && i < static_cast<int>(layouts.fieldSlots.size()); ++i) {
    // The slot number doubles as the design index, so with two designs A and B five nodes come out
    // as A, B, A, B, A.
    const ResourceNodeLayout* design = layouts.NodeFor(kind, i);
    // A kind without designs fails on the first pass, so the result is 0 and not a partly filled
    // field.
    if (design == nullptr) {
      break;
    }
    BuildNode(scene, &parent, *design, layouts.fieldSlots[static_cast<std::size_t>(i)], links);
    ++made;
  }
  return made;
}

// Call this before the pool wakes: its first fill looks the templates up by name and logs an error
// for each kind whose template is absent.
void ResourceNodeBuilder::AddPieceTemplates(engine::Scene& scene, const ResourceLayouts& layouts) {
  for (const FlyingPieceLayout& piece : layouts.pieces) {
    AddPieceTemplate(scene, piece);
  }
}

void ResourceNodeBuilder::AddPieceTemplate(engine::Scene& scene, const FlyingPieceLayout& piece) {
  // The layout is captured by value, so the recipe does not depend on `layouts` still existing
  // when a piece is instantiated.
  scene.Templates().Add(piece.name, [piece](engine::SceneObject& root) {
    // Only shape, size and colour are taken from the look. Its position and turn have no part
    // here, since the pool places a piece at the start of each flight.
    root.AddComponent<engine::Visual>(piece.look.shape, piece.look.size, piece.look.color);
    auto& mover = root.AddComponent<ResourceMover>();
    mover.moveSpeed = piece.moveSpeed;
    mover.yMultiplier = piece.yMultiplier;
    mover.resourceMoveCurve = piece.curve;
  });
}

}  // namespace ResourcesCode
