#include "app/headless/PaymentReporter.h"

#include "engine/scene/Scene.h"
#include "game/core/Hex.h"
#include "game/lifecycle/GameManager.h"
#include "game/world/HexController.h"
#include "game/world/OpenHexDropZone.h"
#include "game/world/WorldController.h"

using Environment::HexState;

PaymentReporter::PaymentReporter(const engine::Scene& scene, std::FILE* out) : log_(scene, out) {
  constexpr engine::HandlerRank kBefore = engine::HandlerRank::WatchBefore;
  Environment::OpenHexDropZone::PaymentTickAction.Subscribe<&PaymentReporter::PaymentTick>(this);
  Common::Hex::OpenHexAction.Subscribe<&PaymentReporter::TileOpened>(this, kBefore);
  Common::GameManager::LevelStartAction.Subscribe<&PaymentReporter::LevelStart>(this, kBefore);
}

PaymentReporter::~PaymentReporter() {
  Environment::OpenHexDropZone::PaymentTickAction.Unsubscribe<&PaymentReporter::PaymentTick>(this);
  Common::Hex::OpenHexAction.Unsubscribe<&PaymentReporter::TileOpened>(this);
  Common::GameManager::LevelStartAction.Unsubscribe<&PaymentReporter::LevelStart>(this);
  if (attached_) {
    Common::Hex::OpenHexAction.Unsubscribe<&PaymentReporter::TilesChecked>(this);
  }
}

// Listens a second time to the opening of tiles, after every other handler: by the time this
// one runs, the tiles waiting for the one that opened have become payable.
void PaymentReporter::Attach(const Environment::WorldController* world) {
  world_ = world;
  if (!attached_) {
    Common::Hex::OpenHexAction.Subscribe<&PaymentReporter::TilesChecked>(
        this, engine::HandlerRank::WatchAfter);
    attached_ = true;
  }
}

// The island has just been built from the save game: what is open or payable now is where the
// game starts, not news. Watched ahead of the level start's day, before anything opens.
void PaymentReporter::LevelStart() {
  seen_.clear();
  if (world_ == nullptr) {
    return;
  }
  for (size_t i = 0; i < world_->HexCount(); ++i) {
    const Environment::HexController* hex = world_->HexAt(i);
    seen_.push_back(hex != nullptr ? hex->ConcreteHex()->GetHexState() : HexState::Unavailable);
  }
}

void PaymentReporter::PaymentTick(glm::ivec2 tile, int taken, int left) {
  ++ticks_;
  log_.Stamped(TileName(tile) + ": paid " + std::to_string(taken) +
               (taken == 1 ? " coin, " : " coins, ") + std::to_string(left) + " left");
}

// Watched as each tile opens, ahead of the tiles it opens in turn: the lines follow the cascade.
void PaymentReporter::TileOpened() {
  Look(HexState::Open);
}

void PaymentReporter::TilesChecked() {
  Look(HexState::Available);
}

void PaymentReporter::Look(HexState state) {
  if (world_ == nullptr || seen_.size() != world_->HexCount()) {
    return;
  }
  for (size_t i = 0; i < seen_.size(); ++i) {
    const Environment::HexController* hex = world_->HexAt(i);
    if (hex == nullptr || hex->ConcreteHex()->GetHexState() != state || seen_[i] == state) {
      continue;
    }
    seen_[i] = state;
    const std::string& name = hex->Owner().Name();
    if (state == HexState::Open) {
      log_.Stamped(name + " opened");
    } else {
      log_.Stamped(name + " can be bought for " + std::to_string(hex->ConcreteHex()->ZonePrice()) +
                   " coins");
    }
  }
}

std::string PaymentReporter::TileName(glm::ivec2 tile) const {
  const Environment::HexController* hex = world_ != nullptr ? world_->FindHex(tile) : nullptr;
  if (hex != nullptr) {
    return hex->Owner().Name();
  }
  return "Hex (" + std::to_string(tile.x) + ", " + std::to_string(tile.y) + ")";
}
