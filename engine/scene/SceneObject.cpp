/*
 * Keeps one node of the scene tree: its place among parent and children, its world transform and
 * the life of its components. Local setters only mark the node and what lies below it as out of
 * date; the next world or matrix read works the values out through the parents. Activity flows
 * down the same tree, waking and refreshing components on the way. A tree under construction only
 * records components and flags until FinishConstruction wakes them together.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// Members go in reverse order of declaration, so this object's components are freed before its
// children.
SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  scene_->Register(c);
  // On an inactive object or in a tree being built, Awake waits for RefreshActivity or
  // FinishConstruction.
  if (activeInHierarchy_ && !UnderConstruction()) {
    c->RunAwake();
    c->Refresh();
  }
}

// One flag on an ancestor covers the whole tree below it, hence the walk up.
bool SceneObject::UnderConstruction() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (o->constructing_) {
      return true;
    }
  }
  return false;
}

void SceneObject::FinishConstruction() {
  // Cleared first, so a component added by an Awake below is woken by Attach; it is not in `made`.
  constructing_ = false;
  if (!activeInHierarchy_) {
    return;
  }
  // Create everything first, then enable, so that each Awake sees the whole tree.
  std::vector<Component*> made;
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy_) {
      continue;
    }
    for (auto& c : o->components_) {
      made.push_back(c.get());
    }
    // Pushed in reverse so that the first child is popped first: parents come before children,
    // siblings in order.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
      stack.push_back(it->get());
    }
  }
  for (Component* c : made) {
    c->RunAwake();
  }
  for (Component* c : made) {
    c->Refresh();
  }
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) {
    return;
  }
  activeSelf_ = active;
  RefreshActivity(parent_ == nullptr || parent_->activeInHierarchy_);
}

void SceneObject::RefreshActivity(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // No change here means none below either, so the walk ends.
  if (now == activeInHierarchy_) {
    return;
  }
  activeInHierarchy_ = now;
  if (!UnderConstruction()) {
    // An index, because Awake or Refresh may add components and reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (now) {
        c->RunAwake();
      } else {
        scene_->routines_.StopAll(c);
      }
      c->Refresh();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    children_[i]->RefreshActivity(now);
  }
}

// A parent at x = 10 with scale 2 and no rotation puts a child at local x = 1 at 10 + 2 * 1 = 12.
// Scales multiply per axis without shear, whereas LocalToWorld multiplies whole matrices.
void SceneObject::RefreshWorld() const {
  if (parent_ == nullptr) {
    world_ = {localPosition_, localRotation_, localScale_};
  } else {
    const WorldTransform& up = parent_->World();
    world_.position = up.position + up.rotation * (up.scale * localPosition_);
    world_.rotation = up.rotation * localRotation_;
    world_.scale = up.scale * localScale_;
  }
  worldDirty_ = false;
}

void SceneObject::MarkMoved() {
  // A dirty object's children are dirty too: the walk stops where it finds one.
  if (worldDirty_ && matrixDirty_) {
    return;
  }
  // Moves with no world read between them advance the epoch once.
  if (!worldDirty_) {
    ++transformEpoch_;
  }
  worldDirty_ = true;
  matrixDirty_ = true;
  for (const auto& child : children_) {
    child->MarkMoved();
  }
}

void SceneObject::SetPosition(const glm::vec3& position) {
  SetLocalPosition(parent_ == nullptr ? position : parent_->InverseTransformPoint(position));
}

void SceneObject::SetRotation(const glm::quat& rotation) {
  SetLocalRotation(parent_ == nullptr ? rotation : glm::inverse(parent_->Rotation()) * rotation);
}

glm::vec3 SceneObject::LocalEulerAngles() const {
  return MathUtil::EulerAngles(localRotation_);
}

void SceneObject::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(MathUtil::Euler(degrees));
}

glm::vec3 SceneObject::Forward() const {
  return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 SceneObject::Right() const {
  return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 SceneObject::Up() const {
  return Rotation() * glm::vec3(0, 1, 0);
}

void SceneObject::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 direction = target - Position();
  // A target practically at the object's own position gives no direction, so the rotation stays.
  // Squared lengths are compared to spare a root.
  if (glm::dot(direction, direction) > MathUtil::kEpsilon * MathUtil::kEpsilon) {
    SetRotation(MathUtil::LookRotation(direction, up));
  }
}

glm::vec3 SceneObject::TransformPoint(const glm::vec3& local) const {
  return Position() + Rotation() * (LossyScale() * local);
}

glm::vec3 SceneObject::InverseTransformPoint(const glm::vec3& world) const {
  const glm::vec3 scale = LossyScale();
  // A zero scale axis divides by 1 instead, which keeps the result finite.
  const glm::vec3 safe{scale.x == 0 ? 1 : scale.x, scale.y == 0 ? 1 : scale.y,
                       scale.z == 0 ? 1 : scale.z};
  return (glm::inverse(Rotation()) * (world - Position())) / safe;
}

glm::vec3 SceneObject::TransformDirection(const glm::vec3& local) const {
  return Rotation() * local;
}

glm::mat4 SceneObject::LocalToWorld() const {
  if (matrixDirty_) {
    const glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                            glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    // Has its own dirty flag, so reading only positions never builds matrices. The parent's matrix
    // is brought up to date by the recursion.
    localToWorld_ = parent_ == nullptr ? local : parent_->LocalToWorld() * local;
    matrixDirty_ = false;
  }
  return localToWorld_;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  // Moving under itself or a descendant would make a cycle in which the object owns itself.
  if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
    return;
  }
  if (destroying_ && !scene_->tearingDown_) {
    Log::Warning("\"" + name_ + "\" is being destroyed and stays where it is");
    return;
  }
  // Read before the move, while the old parent still defines them. World scale is not kept: the
  // local scale simply applies under the new parent.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  // `self` holds the only ownership while the object is in neither list.
  std::unique_ptr<SceneObject> self =
      parent_ != nullptr ? parent_->DetachChild(this) : scene_->Detach(*this);
  parent_ = parent;
  MarkMoved();
  if (parent != nullptr) {
    parent->children_.push_back(std::move(self));
  } else {
    scene_->AdoptRoot(std::move(self));
  }
  // Must follow the change of parent_, as both setters convert through the new parent.
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
  }
  // Last, so that component handlers see the object in its final place.
  RefreshActivity(parent == nullptr || parent->activeInHierarchy_);
}

// `child` must be one of children_; SetParent ensures it by asking the object's own parent. The
// caller then sets the child's parent_.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == child; });
  std::unique_ptr<SceneObject> owned = std::move(*it);
  children_.erase(it);
  return owned;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->name_ == head) {
      // Only the first child with a matching name is followed; a later sibling of the same name is
      // not tried if the rest of the path fails.
      return slash == std::string_view::npos ? child.get() : child->Find(path.substr(slash + 1));
    }
  }
  return nullptr;
}

SceneObject* SceneObject::FindInDescendants(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) {
      return child.get();
    }
    if (SceneObject* found = child->FindInDescendants(name)) {
      return found;
    }
  }
  return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  // Starts at the parent, so an object is not a child of itself.
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
    if (o == &ancestor) {
      return true;
    }
  }
  return false;
}

bool SceneObject::IsDestroyed() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (o->destroyQueued_ || o->destroying_) {
      return true;
    }
  }
  return false;
}

bool SceneObject::RunDestroy() {
  // Children go first; each component is disabled, then destroyed. Handlers may add children or
  // components meanwhile: indices, not iterators.
  destroying_ = true;
  bool destroyed = false;
  for (size_t i = 0; i < children_.size(); ++i) {
    // The call stands before the || so that an earlier true cannot skip it.
    destroyed = children_[i]->RunDestroy() || destroyed;
  }
  for (size_t i = 0; i < components_.size(); ++i) {
    destroyed = components_[i]->RunDestroy() || destroyed;
  }
  return destroyed;
}

}  // namespace engine
