#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/core/ResourceType.h"
#include "game/resources/ResourcePieceLook.h"
#include "game/resources/ToolType.h"

namespace Common {
class AssetReader;
}

namespace ResourcesCode {

class ResourcesStorage;

// The design of one kind of resource node (a pine, a boulder, an ore seam, ...): what it offers,
// the tool it needs, its timing, its pieces (the first is the base that is never taken) and the
// places where a workman stands to work it, all in the node's local space.
//
// File form:
//   {"Name": "Pine", "ResourceType": "Wood", "NeededTool": "Axe", "RespownTime": 8,
//    "ShakeTime": 0.2, "Pieces": [<piece look>, ...], "ContactPoints": [{"Position": [x, z]}, ...]}
// A node needs at least two pieces and one contact point, a kind the catalogue knows, and a tool
// a workman can strike with (Axe, Pick, Knife or Spear).
struct ResourceNodeLayout {
  std::string name;
  Common::ResourceType resourceType = Common::ResourceType::None;
  ToolType neededTool = ToolType::None;
  float respownTime = 1.0f;
  float shakeTime = 0.2f;
  std::vector<ResourcePieceLook> pieces;
  std::vector<glm::vec3> contactPoints;

  // Reads and checks one design against the catalogue; false when it has any problem (each one
  // reported with the file and the entry).
  static bool Read(Common::AssetReader& entry, const ResourcesStorage& catalogue,
                   ResourceNodeLayout& out);
};

}  // namespace ResourcesCode
