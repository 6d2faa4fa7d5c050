/*
 * Keeps a pool of flying pieces for the catalogue's resource kinds and starts flights on request.
 * Requests arrive through three actions that are subscribed only while the component is enabled,
 * and all end in Play, which differs only by its two hop flags. Play takes an idle piece of the
 * kind, or makes one more when none is free, then places and launches it. A kind that cannot
 * supply a piece is logged once, and its requests complete immediately.
 */
#include "game/resources/ResourcePoolController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/EnumNames.h"
#include "game/resources/ResourceMover.h"
#include "game/resources/ResourcesStorage.h"

namespace ResourcesCode {

void ResourcePoolController::Awake() {
  CreatePool();
}

void ResourcePoolController::OnEnable() {
  PlayResourceMoveWithJumpAction.Subscribe<&ResourcePoolController::PlayResourceWithJumpMove>(this);
  PlayResourceMoveAction.Subscribe<&ResourcePoolController::PlayResourceMove>(this);
  PlayResourceMoveDirectionAction.Subscribe<&ResourcePoolController::PlayResourceMoveDirection>(
      this);
}

// Must mirror OnEnable: a handler added there but not removed here would still run while disabled
// and be added again on the next enable.
void ResourcePoolController::OnDisable() {
  PlayResourceMoveWithJumpAction.Unsubscribe<&ResourcePoolController::PlayResourceWithJumpMove>(
      this);
  PlayResourceMoveAction.Unsubscribe<&ResourcePoolController::PlayResourceMove>(this);
  PlayResourceMoveDirectionAction.Unsubscribe<&ResourcePoolController::PlayResourceMoveDirection>(
      this);
}

void ResourcePoolController::CreatePool() {
  if (resourcesStorageSO == nullptr) {
    engine::Log::Error("Resource pool: no resource catalogue, no pieces made");
    return;
  }
  // Clamped before the cast below, where a capacity of -1 would turn into an enormous unsigned
  // size.
  const int count = std::max(poolStartCapacity, 0);
  // Room for the whole first fill, for example 6 records at 5 pieces each is 30, so the list does
  // not reallocate while filling.
  resourceMovers_.reserve(resourcesStorageSO->ResourcesList().size() * static_cast<size_t>(count));
  for (const Resource& record : resourcesStorageSO->ResourcesList()) {
    for (int i = 0; i < count; ++i) {
      if (CreateNewResource(record.ResourceMover, record.ResourceType) == nullptr) {
        ReportMissing(record.ResourceType);
        // The remaining copies would use the same template, so the loop moves on to the next
        // record.
        break;
      }
    }
  }
}

ResourceMover* ResourcePoolController::CreateNewResource(const std::string& templateName,
                                                         Common::ResourceType kind) {
  engine::Scene& scene = GetScene();
  if (!scene.Templates().Has(templateName)) {
    return nullptr;
  }
  engine::SceneObject* piece = scene.Instantiate(templateName, &Owner());
  ResourceMover* mover = piece != nullptr ? piece->GetComponent<ResourceMover>() : nullptr;
  if (mover == nullptr) {
    // An instance without a mover cannot fly and would not be tracked by the pool, so it is
    // destroyed and not left in the scene.
    if (piece != nullptr) {
      scene.Destroy(*piece);
    }
    return nullptr;
  }
  resourceMovers_.emplace_back(mover);
  // Init gives the piece its kind, without which the search by kind would not find it, and leaves
  // it inactive and idle.
  mover->Init(kind);
  return mover;
}

int ResourcePoolController::CountOf(Common::ResourceType kind) const {
  return static_cast<int>(
      std::count_if(resourceMovers_.begin(), resourceMovers_.end(),
                    [&](const auto& mover) { return mover && mover->GetResourceType() == kind; }));
}

// The piece returned is not yet marked busy; Config does that. Two calls with no Config between
// them can return the same piece.
ResourceMover* ResourcePoolController::GetFreeResource(Common::ResourceType kind) {
  for (const engine::Ref<ResourceMover>& ref : resourceMovers_) {
    ResourceMover* mover = ref.Get();
    if (mover != nullptr && !mover->IsBusy() && mover->GetResourceType() == kind) {
      return mover;
    }
  }
  // Every piece of the kind is in flight, so the pool grows by one. The new piece joins the list
  // and is reused later, so the pool settles at the peak demand.
  const Resource* record =
      resourcesStorageSO != nullptr ? resourcesStorageSO->GetResource(kind) : nullptr;
  ResourceMover* made =
      record != nullptr ? CreateNewResource(record->ResourceMover, kind) : nullptr;
  if (made == nullptr) {
    ReportMissing(kind);
  }
  return made;
}

void ResourcePoolController::PlayResourceWithJumpMove(glm::vec3 startPos,
                                                      engine::SceneObject& target,
                                                      Common::ResourceType resourceType,
                                                      const Completion& callback, bool scaleEnd,
                                                      float /*delay*/) {
  // The flags ask for a jump to a random point around the start.
  Play(startPos, target, resourceType, callback, scaleEnd, true, false);
}

void ResourcePoolController::PlayResourceMove(glm::vec3 startPos, engine::SceneObject& target,
                                              Common::ResourceType resourceType,
                                              const Completion& callback, bool scaleEnd) {
  // Without the jump, the first leg heads for where the target stood at launch, and homing then
  // corrects for any movement since.
  Play(startPos, target, resourceType, callback, scaleEnd, false, false);
}

void ResourcePoolController::PlayResourceMoveDirection(glm::vec3 startPos,
                                                       engine::SceneObject& target,
                                                       Common::ResourceType resourceType,
                                                       const Completion& callback, bool scaleEnd) {
  // The second flag sends the jump roughly towards the target and not to a random side.
  Play(startPos, target, resourceType, callback, scaleEnd, true, true);
}

void ResourcePoolController::Play(glm::vec3 startPos, engine::SceneObject& target,
                                  Common::ResourceType kind, const Completion& callback,
                                  bool scaleEnd, bool withJump, bool directionMove) {
  ResourceMover* mover = GetFreeResource(kind);
  if (mover == nullptr) {
    // With no piece to fly, the completion runs at once, so a requester that waits for it to
    // continue is not held up.
    if (callback) {
      callback();
    }
    return;
  }
  // Config takes the piece's present position as the start of the flight, so the piece has to be
  // placed first.
  mover->Owner().SetPosition(startPos);
  // A delay of 0 skips the rest, so homing follows directly on the hop.
  mover->Config(target, callback, scaleEnd, withJump, directionMove, 0.0f);
}

void ResourcePoolController::ReportMissing(Common::ResourceType kind) {
  // GetFreeResource can fail on every request for a kind, so the kinds already reported are
  // remembered to keep the log from filling with repeats.
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), kind) != reportedMissing_.end()) {
    return;
  }
  reportedMissing_.push_back(kind);
  engine::Log::Error(
      std::string("Resource pool: no piece template for ") +
      std::string(Common::EnumNames::NameOf(Common::EnumNames::kResourceType, kind)));
}

}  // namespace ResourcesCode
