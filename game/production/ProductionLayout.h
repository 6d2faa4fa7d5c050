#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "game/core/ResourceType.h"
#include "game/core/Tunable.h"
#include "game/production/FactoryTuning.h"
#include "game/production/MarketTuning.h"
#include "game/production/WHCellTuning.h"
#include "game/production/WorkmanTuning.h"
#include "game/resources/ResourcePieceLook.h"
#include "game/resources/ToolType.h"
#include "game/ui/WorldBarLayout.h"

namespace Common {
class AssetReader;
}

namespace Factory {

// Looks and tuning of the production buildings and their workmen, read from
// scene/production.json: the workman (body, a tool per kind of work, animation, walking), the
// factory (body, moving part, warehouse grid, take-off point, workmen's doors, status bar) and
// the market (stall, trading spot, intake point, status bar). A default-made layout is a plain
// but complete one, for tests and tools that build a scene without an asset folder.
//
// Places are {"Position": [x, z], "Height": y} in the building's local space; shapes are piece
// looks (see ResourcePieceLook).
class ProductionLayout {
 public:
  static constexpr const char* kFile = "scene/production.json";
  // Parameters and clip events the workman's animation must have.
  static constexpr const char* kWorkmanParameters[] = {"Speed",        "FinishOperation",
                                                       "StartFeeling", "StartMining",
                                                       "StartHunting", "StartFoodExtraction"};

  using Look = ResourcesCode::ResourcePieceLook;

  struct Tool {
    ResourcesCode::ToolType tool = ResourcesCode::ToolType::None;
    std::vector<Look> pieces;
  };

  // The workman, the factory and the market carry the tuning their components copy whole (the
  // *Tuning bases) besides their looks.
  struct Workman : WorkmanTuning {
    Workman();
    // What the builder gives the workman's navigation agent (the engine's component keeps its
    // own defaults): declared once, like the tuning.
    static std::span<const Common::Tunable<Workman>> AgentTable();

    std::string animatorFile;
    std::shared_ptr<const engine::AnimatorController> animation;
    float radius;  // the agent's
    glm::vec3 carryPoint{0, 1.9f, 0};
    glm::vec3 hand{0.3f, 1.0f, 0.15f};
    std::vector<Look> body;
    std::vector<Tool> tools;
  };

  // The world-space bar over a building: where its trigger stands, how big it is and how it
  // looks.
  struct Bar {
    glm::vec3 at{0, 0, 0};  // the trigger
    float triggerRadius = 0.8f;
    glm::vec3 canvasAt{0, 3.0f, 0};  // the bar itself, in the building's space
    UserInterface::WorldBarLayout layout;
    engine::Color background{0.1f, 0.1f, 0.14f, 0.85f};
    engine::Color panel{0.16f, 0.16f, 0.22f, 0.92f};
    engine::Color button{0.30f, 0.68f, 0.31f, 1};
    engine::Color text = engine::Color::White();
    // The upgrade button short of coins, and its price.
    engine::Color lockedButton{0.38f, 0.4f, 0.44f, 1};
    engine::Color lockedText{1, 0.55f, 0.5f, 1};
  };

  // The ground spot where the hero stands to trade or take goods: a trigger and its ring.
  struct Spot {
    glm::vec3 at{0, 0, -1.3f};
    float radius = 0.6f;
    Look ring;
  };

  // A factory's body and the footprint the hero rides round: "Footprint" when given, else the
  // body's first piece.
  struct FactoryBody {
    std::vector<Look> body;
    std::optional<Look> footprint;
    int gradePiece = 0;     // the body piece tinted with the grade colour
    int productPiece = -1;  // the body piece tinted with the product's colour; -1: none
  };

  struct Factory : FactoryTuning, FactoryBody {
    // Bodies of their own for some products (a sawmill, a quarry, a mine, ...); a product
    // without one wears the common body.
    std::vector<std::pair<Common::ResourceType, FactoryBody>> kinds;
    const FactoryBody& BodyFor(Common::ResourceType product) const;
    std::vector<Look> movingPart;  // spun on every delivery; empty: none
    glm::vec3 movingPartAt{0, 0, 0};
    Look cell;
    WHCellTuning cellTuning;
    glm::vec3 firstCell{-1.2f, 0.1f, -0.35f};
    Spot takeOff;
    glm::vec3 showPosition{0, 0, -0.6f};
    glm::vec3 releasePoint{-0.9f, 0, -0.9f};
    // The upgrade panel opens where the hero takes the goods: the bar's trigger is the take-off
    // spot's, so its one ring shows where both serve him.
    Bar bar;
    glm::vec3 indicatorAt{0, 2, 0};  // where the off-screen indicator points
    void OpenBarAtTakeOff();
  };

  struct Market : ::Market::MarketTuning {
    std::vector<Look> body;
    std::optional<Look> footprint;  // as a factory's
    Spot trading;
    glm::vec3 takeResourcePosition{0, 1.2f, 0};
    Bar bar;
    glm::vec3 indicatorAt{0, 2, 0};  // where the off-screen indicator points
  };

  ProductionLayout();

  // The file's name of a tool a workman strikes with ("Axe", ...); "" for the others.
  static std::string_view ToolName(ResourcesCode::ToolType tool);

  Workman workman;
  Factory factory;
  Market market;

  // Reads the file; every problem goes to the reader's collector. `folder` is the asset folder
  // the workman's animation file is read from.
  static ProductionLayout Read(Common::AssetReader& file, const std::string& folder);

 private:
  static void ReadWorkman(Common::AssetReader& entry, const std::string& folder, Workman& out);
  static void ReadFactory(Common::AssetReader& entry, Factory& out);
  static void ReadFactoryBody(Common::AssetReader& entry, FactoryBody& out);
  static void ReadMarket(Common::AssetReader& entry, Market& out);
};

}  // namespace Factory
