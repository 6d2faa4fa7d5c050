#include "ui/TutorialStorage.h"

#include <cstddef>

#include "core/AssetReader.h"
#include "core/EnumNames.h"
#include "core/Player.h"
#include "core/PlayerStorage.h"

namespace UserInterface {

using Common::AssetReader;
using Common::Need;
using Common::ResourceType;
namespace Names = Common::EnumNames;

bool TutorialStorage::IsTutorialFinished(int tutorialStep) const {
  return tutorialStep >= 0 && static_cast<std::size_t>(tutorialStep) >= steps_.size();
}

bool TutorialStorage::IsTutorialFinished(const Common::Player& player) const {
  return IsTutorialFinished(player.TutorialStep());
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
  file.List("Steps", Need::Required, "TutorialType",
            [&](AssetReader& entry, std::size_t) { steps.push_back(ReadStep(entry)); });
  return TutorialStorage(std::move(steps));
}

}  // namespace UserInterface
