#include "game/production/ProductionLayout.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/anim/AnimatorControllerLoader.h"
#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"
#include "game/core/Tunable.h"
#include "game/resources/ToolTypeNames.h"

namespace Factory {

namespace {

using Common::AssetReader;
using Common::Need;
using Look = ProductionLayout::Look;
using ResourcesCode::ToolType;
using Shape = engine::Visual::Shape;

using Common::EnumNames::kStrikingTool;

// The limit in units on each coordinate; the message in ReadPlace spells the number out and has to
// change with it.
constexpr float kMaxReach = 20.0f;

Look Plain(Shape shape, glm::vec3 size, glm::vec3 at, engine::Color color) {
  return Look::Plain(shape, size, at, color);
}

// {"Position": [x, z], "Height": y}
void ReadPlace(AssetReader& parent, std::string_view key, glm::vec3& out, Need need) {
  parent.Object(key, need, [&](AssetReader& place) {
    // The file gives the ground plane as [x, z] and the height apart. Position [1, 2] with Height
    // 0.5 becomes {1, 0.5, 2}. Both start from the present value, so a Height left out keeps the
    // old one.
    glm::vec2 ground{out.x, out.z};
    float height = out.y;
    place.Vector2("Position", ground, Need::Required);
    place.Float("Height", height, Need::Optional, -kMaxReach, kMaxReach);
    if (std::abs(ground.x) > kMaxReach || std::abs(ground.y) > kMaxReach) {
      place.FieldProblem("Position", "must be within 20 units of the building");
      // Leaves the old place whole instead of taking over half of a bad one.
      return;
    }
    out = {ground.x, height, ground.y};
  });
}

void ReadLooks(AssetReader& parent, std::string_view key, std::vector<Look>& out, Need need) {
  // Without the key the pieces already in the list stay as defaults; with it they are replaced,
  // not added to.
  if (!parent.Has(key)) {
    if (need == Need::Required) {
      parent.List(key, need, "", [](AssetReader&, std::size_t) {});  // reports it missing
    }
    return;
  }
  out.clear();
  parent.List(key, need, "", [&](AssetReader& entry, std::size_t) {
    Look look;
    // A piece that cannot be read is dropped, which is why the list can end up empty although the
    // file has entries.
    if (ResourcesCode::ResourcePieceLook::Read(entry, look)) {
      out.push_back(look);
    }
  });
  // Other code picks pieces of a body by index, so a required list has to hold at least one.
  if (need == Need::Required && out.empty()) {
    parent.FieldProblem(key, "needs at least one piece");
  }
}

void ReadLook(AssetReader& parent, std::string_view key, Look& out) {
  parent.Object(key, Need::Required,
                [&](AssetReader& look) { ResourcesCode::ResourcePieceLook::Read(look, out); });
}

// The bars' sizes where the file does not give them.
UserInterface::WorldBarLayout FactoryBarLayout() {
  return {.scale = 0.015f,
          .size = {330, 110},
          .panel = {300, 100},
          .button = {260, 80},
          .icon = 64,
          .titleFont = 42,
          .numberFont = 50};
}

UserInterface::WorldBarLayout MarketBarLayout() {
  // This bar has just an icon and a number, so panel, button and title font keep the defaults of
  // the type.
  return {.scale = 0.014f, .size = {200, 90}, .icon = 62, .numberFont = 54};
}

// `trigger`: the bar has a trigger of its own ("At", "TriggerRadius"); without, it opens at a
// spot the caller places it on.
void ReadBar(AssetReader& parent, ProductionLayout::Bar& out, bool trigger) {
  parent.Object("Bar", Need::Required, [&](AssetReader& bar) {
    // Without a trigger of its own the bar's "At" and "TriggerRadius" are not read at all; the
    // caller must set both.
    if (trigger) {
      ReadPlace(bar, "At", out.at, Need::Required);
      bar.Float("TriggerRadius", out.triggerRadius, Need::Optional, 0.1f, 5.0f);
    }
    ReadPlace(bar, "CanvasAt", out.canvasAt, Need::Required);
    UserInterface::WorldBarLayout::Read(bar, out.layout);
    bar.Colour("Background", out.background, Need::Optional);
    bar.Colour("Panel", out.panel, Need::Optional);
    bar.Colour("Button", out.button, Need::Optional);
    bar.Colour("LockedButton", out.lockedButton, Need::Optional);
    bar.Colour("LockedText", out.lockedText, Need::Optional);
    bar.Colour("Text", out.text, Need::Optional);
  });
}

void ReadSpot(AssetReader& parent, std::string_view key, ProductionLayout::Spot& out) {
  parent.Object(key, Need::Required, [&](AssetReader& spot) {
    ReadPlace(spot, "At", out.at, Need::Required);
    spot.Float("Radius", out.radius, Need::Optional, 0.1f, 5.0f);
    ReadLook(spot, "Ring", out.ring);
  });
}

void ReadPieceIndex(AssetReader& entry, std::string_view key, int& out, std::size_t count,
                    int min) {
  // Indices count from 0: with a body of 2 pieces 0 and 1 pass and 2 is reported. The lower limit
  // is left to Int.
  if (entry.Int(key, out, Need::Optional, min) && out >= static_cast<int>(count)) {
    entry.FieldProblem(key, "names no piece of \"Body\" (it has " + std::to_string(count) + ")");
  }
}

// The workman's animation: a controller file with the parameters he sets and the clip events
// that mark his strikes.
void ReadAnimator(AssetReader& entry, const std::string& folder, ProductionLayout::Workman& out) {
  if (!entry.AssetPath("Animator", out.animatorFile, Need::Required)) {
    return;
  }
  // The path in the file is relative to the layout's folder.
  const std::string path = folder + "/" + out.animatorFile;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    entry.FieldProblem("Animator", "file " + AssetReader::Quote(out.animatorFile) + " not found");
    return;
  }
  std::ostringstream text;
  text << file.rdbuf();
  nlohmann::json json;
  if (!AssetReader::ParseJson(text.str(), path, json, entry.Errors())) {
    return;
  }
  std::string error;
  auto controller = std::make_shared<engine::AnimatorController>();
  if (!engine::AnimatorControllerLoader::Parse(json, out.animatorFile, *controller, error)) {
    entry.FieldProblem("Animator", error);
    return;
  }
  // The parameters are looked up by name hash, and a negative index means not found. Checking here
  // makes a missing one show up as a load problem rather than during play.
  for (const char* name : ProductionLayout::kWorkmanParameters) {
    if (controller->FindParameter(engine::AnimatorController::Hash(name)) < 0) {
      entry.FieldProblem("Animator", AssetReader::Quote(out.animatorFile) + " has no parameter " +
                                         AssetReader::Quote(name));
      return;
    }
  }
  // Handed over only after every check has passed, so a failed read leaves the previous animation
  // in place. Copies of the layout share the one controller.
  out.animation = std::move(controller);
}

}  // namespace

std::string_view ProductionLayout::ToolName(ToolType tool) {
  return Common::EnumNames::NameOf(kStrikingTool, tool);
}

ProductionLayout::ProductionLayout() {
  const engine::Color skin{0.93f, 0.76f, 0.62f, 1};
  workman.body = {Plain(Shape::Capsule, {0.45f, 1.1f, 0.35f}, {0, 0.55f, 0}, {0.6f, 0.4f, 0.2f, 1}),
                  Plain(Shape::Sphere, {0.3f, 0.3f, 0.3f}, {0, 1.3f, 0}, skin)};
  // One plain stick for each striking tool in the name table, so a tool added there gets a default
  // look too.
  for (const auto& name : kStrikingTool) {
    workman.tools.push_back(
        {name.value,
         {Plain(Shape::Box, {0.08f, 0.6f, 0.08f}, {0, 0.3f, 0}, {0.5f, 0.35f, 0.2f, 1})}});
  }
  factory.body = {
      Plain(Shape::Box, {1.3f, 1.2f, 1.1f}, {0, 0.6f, 0.4f}, engine::Color::White()),
      Plain(Shape::Box, {0.5f, 0.3f, 0.06f}, {0.2f, 0.7f, -0.18f}, engine::Color::White())};
  // Index 1 is the second, smaller box of the body above.
  factory.productPiece = 1;
  factory.cell = Plain(Shape::Box, {0.6f, 0.6f, 0.6f}, {0, 0.3f, 0}, {0.55f, 0.4f, 0.25f, 1});
  factory.takeOff.ring =
      Plain(Shape::Cylinder, {1.2f, 0.04f, 1.2f}, {0, 0.02f, 0}, engine::Color::White());
  // Comes after the spot is set up, because the bar's place and trigger radius are copied from it.
  factory.OpenBarAtTakeOff();
  factory.bar.layout = FactoryBarLayout();
  market.body = {Plain(Shape::Box, {1.6f, 1.1f, 1.4f}, {0, 0.55f, 0.3f}, {0.85f, 0.55f, 0.25f, 1})};
  // Copied from the factory's ring, which therefore has to be filled in first.
  market.trading.ring = factory.takeOff.ring;
  market.bar.at = {1.2f, 0, 0.6f};
  market.bar.layout = MarketBarLayout();
}

// A layout is returned even when problems were reported, so callers must look at the reader's
// errors before relying on it.
ProductionLayout ProductionLayout::Read(AssetReader& file, const std::string& folder) {
  ProductionLayout layout;
  file.Object("Workman", Need::Required,
              [&](AssetReader& entry) { ReadWorkman(entry, folder, layout.workman); });
  file.Object("Factory", Need::Required,
              [&](AssetReader& entry) { ReadFactory(entry, layout.factory); });
  file.Object("Market", Need::Required,
              [&](AssetReader& entry) { ReadMarket(entry, layout.market); });
  return layout;
}

ProductionLayout::Workman::Workman() {
  // Covers only the fields of AgentTable; those of WorkmanTuning come from its own table.
  Common::Tunable<Workman>::SetDefaults(AgentTable(), *this);
}

std::span<const Common::Tunable<ProductionLayout::Workman>>
ProductionLayout::Workman::AgentTable() {
  using T = Common::Tunable<Workman>;
  static const T table[] = {
      {"Radius", &Workman::radius, 0.3f, {0.05f, 0.6f}, "units", "the walking agent's radius"},
  };
  return table;
}

void ProductionLayout::ReadWorkman(AssetReader& entry, const std::string& folder, Workman& out) {
  ReadAnimator(entry, folder, out);
  // Two tables feed one object: the tuning shared with the running workman, then the agent's
  // radius, which belongs to the layout alone.
  Common::Tunable<WorkmanTuning>::ReadAll(WorkmanTuning::Table(), entry, out);
  Common::Tunable<Workman>::ReadAll(Workman::AgentTable(), entry, out);
  ReadPlace(entry, "CarryPoint", out.carryPoint, Need::Optional);
  ReadPlace(entry, "Hand", out.hand, Need::Optional);
  ReadLooks(entry, "Body", out.body, Need::Required);
  // Collected aside and moved in at the end, so the default tools are replaced as a whole and not
  // mixed with those of the file.
  std::vector<Tool> tools;
  entry.List("Tools", Need::Required, "Tool", [&](AssetReader& tool, std::size_t) {
    Tool read;
    if (!tool.Enum("Tool", read.tool, kStrikingTool, Need::Required)) {
      return;
    }
    for (std::size_t i = 0; i < tools.size(); ++i) {
      // The first entry for a tool is kept, and a repeated one is reported without its pieces
      // being read.
      if (tools[i].tool == read.tool) {
        tool.Duplicate(Common::EnumNames::NameOf(kStrikingTool, read.tool), i);
        return;
      }
    }
    ReadLooks(tool, "Pieces", read.pieces, Need::Required);
    tools.push_back(std::move(read));
  });
  out.tools = std::move(tools);
}

// A kind with its own entry gets that body, any other the general one, which is the base part of
// this object. The reference lasts only as long as the layout and its list of kinds.
const ProductionLayout::FactoryBody& ProductionLayout::Factory::BodyFor(
    Common::ResourceType product) const {
  for (const auto& [kind, own] : kinds) {
    if (kind == product) {
      return own;
    }
  }
  return *this;
}

namespace {

void ReadFootprint(AssetReader& entry, std::optional<Look>& out) {
  // An absent footprint leaves the optional as it was, so users can tell "not given" from a given
  // look.
  if (entry.Has("Footprint")) {
    Look footprint;
    ReadLook(entry, "Footprint", footprint);
    out = footprint;
  }
}

}  // namespace

void ProductionLayout::ReadFactoryBody(AssetReader& entry, FactoryBody& out) {
  ReadLooks(entry, "Body", out.body, Need::Required);
  ReadFootprint(entry, out.footprint);
  // Body has to be read before this, since its size is the limit for both indices. ProductPiece
  // may also be -1, which is the index of no piece.
  ReadPieceIndex(entry, "GradePiece", out.gradePiece, out.body.size(), 0);
  ReadPieceIndex(entry, "ProductPiece", out.productPiece, out.body.size(), -1);
}

void ProductionLayout::ReadFactory(AssetReader& entry, Factory& out) {
  ReadFactoryBody(entry, out);
  std::vector<std::pair<Common::ResourceType, FactoryBody>> kinds;
  entry.List("Kinds", Need::Optional, "ResourceType", [&](AssetReader& kind, std::size_t) {
    Common::ResourceType product = Common::ResourceType::None;
    if (!kind.Enum("ResourceType", product, Common::EnumNames::kResourceType, Need::Required)) {
      return;
    }
    // Starts from a fresh body, not from the general one read above: what a kind leaves out is not
    // taken over from the factory's common look.
    FactoryBody body;
    ReadFactoryBody(kind, body);
    kinds.emplace_back(product, std::move(body));
  });
  out.kinds = std::move(kinds);
  ReadLooks(entry, "MovingPart", out.movingPart, Need::Optional);
  ReadPlace(entry, "MovingPartAt", out.movingPartAt, Need::Optional);
  ReadLook(entry, "Cell", out.cell);
  ReadPlace(entry, "FirstCell", out.firstCell, Need::Required);
  Common::Tunable<WHCellTuning>::ReadAll(WHCellTuning::Table(), entry, out.cellTuning);
  ReadSpot(entry, "TakeOff", out.takeOff);
  ReadPlace(entry, "ShowPosition", out.showPosition, Need::Required);
  ReadPlace(entry, "ReleasePoint", out.releasePoint, Need::Required);
  Common::Tunable<FactoryTuning>::ReadAll(FactoryTuning::Table(), entry, out);
  // No trigger is read for this bar; the next line gives it the take-off spot's place and radius,
  // which is why "TakeOff" is read earlier.
  ReadBar(entry, out.bar, false);
  out.OpenBarAtTakeOff();
  ReadPlace(entry, "IndicatorAt", out.indicatorAt, Need::Optional);
}

void ProductionLayout::ReadMarket(AssetReader& entry, Market& out) {
  ReadLooks(entry, "Body", out.body, Need::Required);
  ReadFootprint(entry, out.footprint);
  ReadSpot(entry, "Trading", out.trading);
  ReadPlace(entry, "TakeResourcePosition", out.takeResourcePosition, Need::Required);
  // The leading :: reaches the Market namespace; inside this class plain Market names the layout's
  // own type.
  Common::Tunable<::Market::MarketTuning>::ReadAll(::Market::MarketTuning::Table(), entry, out);
  ReadBar(entry, out.bar, true);
  ReadPlace(entry, "IndicatorAt", out.indicatorAt, Need::Optional);
}

// Has to be called again whenever takeOff changes, because the values are copied, not linked.
void ProductionLayout::Factory::OpenBarAtTakeOff() {
  bar.at = takeOff.at;
  bar.triggerRadius = takeOff.radius;
}

}  // namespace Factory
