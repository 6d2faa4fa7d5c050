/*
 * Turns the tutorial file into an ordered list of steps, tells whether a player is past its end,
 * and checks the steps against an island. Read builds the list through ReadStep, which judges an
 * entry on its own by what its type requires. CheckIsland is a separate pass because it needs the
 * island as well: it asks StepProblem about each step and reports the answers that are not empty.
 * The finished checks build on one another, from the linked holder to its player to the bare
 * counter.
 */
#include "game/ui/TutorialStorage.h"

#include <cstddef>
#include <string>

#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"
#include "game/core/Player.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/TutorialTypeNames.h"
#include "game/world/IslandLayout.h"

namespace UserInterface {

using Common::AssetReader;
using Common::Need;
using Common::ResourceType;
namespace Names = Common::EnumNames;

// The sign test comes first because the cast would turn -1 into a huge number that passes the size
// comparison. With three steps, counters 0 to 2 are unfinished and 3 is finished; with an empty
// list 0 already is.
bool TutorialStorage::IsTutorialFinished(int tutorialStep) const {
  return tutorialStep >= 0 && static_cast<std::size_t>(tutorialStep) >= steps_.size();
}

bool TutorialStorage::IsTutorialFinished(const Common::Player& player) const {
  // A finished tutorial stays finished whatever a damaged step counter says.
  return player.IsTutorialComplite() || IsTutorialFinished(player.TutorialStep());
}

bool TutorialStorage::IsTutorialFinished() const {
  return playerStorageSO_ != nullptr && IsTutorialFinished(playerStorageSO_->ConcretePlayer());
}

namespace {

TutorialStep ReadStep(AssetReader& entry) {
  TutorialType type = TutorialType::None;
  glm::vec2 position{0, 0};
  ResourceType resource = ResourceType::None;
  int count = 0;
  if (entry.Enum("TutorialType", type, Names::kTutorialType, Need::Required) &&
      type == TutorialType::None) {
    // A None step never finishes, and while the tutorial runs no day starts: the game would stall.
    entry.FieldProblem("TutorialType", "\"None\" would stop the tutorial for good");
  }
  // The type is read before the other fields because it decides which of them must be present. A
  // field the type has no use for may still be given and is kept in the step.
  const bool onHex = type == TutorialType::OpenHex || type == TutorialType::Upgrade;
  const bool onResource =
      type == TutorialType::CollectResource || type == TutorialType::SaleOfResources;
  entry.Vector2("HexPosition", position, onHex ? Need::Required : Need::Optional, true);
  if (entry.Enum("ResourceType", resource, Names::kResourceType,
                 onResource ? Need::Required : Need::Optional) &&
      onResource && resource == ResourceType::None) {
    entry.FieldProblem("ResourceType", "must name a resource kind, not \"None\"");
  }
  entry.Int("ResourceCount", count, onResource ? Need::Required : Need::Optional, 0);
  return TutorialStep(type, position, resource, count);
}

}  // namespace

TutorialStorage TutorialStorage::Read(AssetReader& file) {
  std::vector<TutorialStep> steps;
  // Steps are appended as the entries are handed over, and a step's place in this vector is what
  // the player's step counter indexes.
  file.List("Steps", Need::Required, "TutorialType",
            [&](AssetReader& entry, std::size_t) { steps.push_back(ReadStep(entry)); });
  return TutorialStorage(std::move(steps));
}

}  // namespace UserInterface

namespace UserInterface {

namespace {

bool HasTile(const Environment::IslandLayout& island, Environment::HexType type,
             ResourceType resource) {
  for (const Environment::IslandTile& tile : island.tiles) {
    // ResourceType::None is a wildcard here: a tile of the right type matches whatever it
    // produces, which is how the market check asks.
    if (tile.start.GetHexType() == type &&
        (resource == ResourceType::None || tile.resource == resource)) {
      return true;
    }
  }
  return false;
}

// Why `step` cannot be answered on `island`, or "" when it can.
std::string StepProblem(const TutorialStep& step, const Environment::IslandLayout& island) {
  using Environment::HexType;
  const glm::vec2 at = step.GetHexPosition();
  const std::string where = "[" + std::to_string(static_cast<int>(at.x)) + ", " +
                            std::to_string(static_cast<int>(at.y)) + "]";
  const ResourceType kind = step.GetResourceType();
  const std::string kindName = AssetReader::Quote(Names::NameOf(Names::kResourceType, kind));
  switch (step.GetTutorialType()) {
    case TutorialType::OpenHex:
    case TutorialType::Upgrade: {
      const Environment::IslandTile* tile =
          island.Find(glm::ivec2(static_cast<int>(at.x), static_cast<int>(at.y)));
      if (tile == nullptr) {
        return "HexPosition " + where + " is no tile of the island";
      }
      if (step.GetTutorialType() == TutorialType::Upgrade &&
          tile->start.GetHexType() != HexType::Castle) {
        return "HexPosition " + where +
               " is not the castle, the one building that answers an "
               "upgrade step";
      }
      return {};
    }
    case TutorialType::CollectResource:
      // Coins pass without a factory; another kind needs a factory tile whose resource is that
      // kind.
      return kind == ResourceType::Coin || HasTile(island, HexType::Fabric, kind)
                 ? std::string()
                 : "the island has no factory producing " + kindName;
    case TutorialType::SaleOfResources:
      return HasTile(island, HexType::Market, ResourceType::None) ? std::string()
                                                                  : "the island has no market";
    // A None step gets no problem here, since it needs nothing from the island; ReadStep reports
    // it when the file is read.
    default:
      return {};
  }
}

}  // namespace

void TutorialStorage::CheckIsland(const Environment::IslandLayout& island,
                                  Common::AssetErrors& errors,
                                  const std::string& tutorialFile) const {
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const std::string problem = StepProblem(steps_[i], island);
    if (!problem.empty()) {
      const std::string type =
          AssetReader::Quote(Names::NameOf(Names::kTutorialType, steps_[i].GetTutorialType()));
      // The loop goes on after a problem, so one pass reports every bad step. Entries are numbered
      // from 1, so steps_[0] appears as "Steps entry 1".
      errors.Add(tutorialFile, "Steps entry " + std::to_string(i + 1) + " (" + type + ")", problem);
    }
  }
}

}  // namespace UserInterface
