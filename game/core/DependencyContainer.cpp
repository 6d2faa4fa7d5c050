/*
 * Keeps the registry of resource nodes and hands out free ones. RegisterResource fills the list,
 * HasFreeResource only looks, and GetResource also calls SelectResource on the node it returns, so
 * calling it is a claim and not a mere query.
 */
#include "game/core/DependencyContainer.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Common {

using ResourcesCode::ResourceNode;
using ResourcesCode::ResourceState;

void DependencyContainer::ClearDependency() {
  resources_.clear();
  tmpResArray_.clear();
}

void DependencyContainer::RegisterResource(ResourceNode* resource) {
  if (resource == nullptr) {
    return;
  }
  // Forget nodes that have been destroyed meanwhile; their entries can never be offered again.
  std::erase_if(resources_, [](const engine::Ref<ResourceNode>& node) { return !node; });
  const bool known =
      std::any_of(resources_.begin(), resources_.end(),
                  [&](const engine::Ref<ResourceNode>& node) { return node.Get() == resource; });
  if (!known) {
    resources_.emplace_back(resource);
  }
}

bool DependencyContainer::HasFreeResource(ResourceType type) const {
  return std::any_of(resources_.begin(), resources_.end(),
                     [&](const engine::Ref<ResourceNode>& node) {
                       // The reference is tested first, because a destroyed node reads as null.
                       return node && node->GetResourceType() == type &&
                              node->GetResourceState() == ResourceState::Available;
                     });
}

ResourceNode* DependencyContainer::GetResource(ResourceType type, glm::vec3 position) {
  // The array holds plain pointers, which do not notice when a node is destroyed, so nothing from
  // an earlier search may be reused.
  tmpResArray_.clear();
  for (const engine::Ref<ResourceNode>& node : resources_) {
    if (node && node->GetResourceType() == type &&
        node->GetResourceState() == ResourceState::Available) {
      tmpResArray_.push_back(node.Get());
    }
  }
  if (tmpResArray_.empty()) {
    return nullptr;
  }
  ResourceNode* choice = tmpResArray_.front();
  for (std::size_t i = 1; i < tmpResArray_.size(); ++i) {
    ResourceNode* candidate = tmpResArray_[i];
    const float candidateDistance = glm::distance(position, candidate->Owner().Position());
    const float choiceDistance = glm::distance(position, choice->ContactPointPosition());
    // On a tie the earlier registered node stays: a choice whose contact point is 4 away is kept
    // against a candidate at 4 and replaced by one at 3.
    if (candidateDistance < choiceDistance) {
      choice = candidate;
    }
  }
  choice->SelectResource();
  return choice;
}

}  // namespace Common
