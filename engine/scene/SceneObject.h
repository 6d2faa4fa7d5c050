#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene;

// A node of the scene: name, tag, active flag, a transform (local position, rotation, scale
// relative to the parent) and its components. Owned by its parent or, at the top, by the scene.
class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  Scene& GetScene() const { return *scene_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Activity: an object is active in the hierarchy when it and all its parents are active.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True from Destroy of this object or of any object above it until it goes at the frame's end.
  // What goes is decided then: an object moved out from under a destroyed parent stays.
  bool IsDestroyed() const;

  // Transform. The world position, rotation, scale and matrix are kept and worked out again
  // only after a change of this object's or a parent's local transform or parent: reading them
  // unchanged costs nothing.
  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkMoved();
  }
  const glm::quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = rotation;
    MarkMoved();
  }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkMoved();
  }
  glm::vec3 Position() const { return World().position; }
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const { return World().rotation; }
  void SetRotation(const glm::quat& rotation);
  glm::vec3 LossyScale() const { return World().scale; }
  // Counts the times the world transform changed (it moves on when the object or a parent
  // moves): a reader that kept a value can tell whether it is still good.
  uint32_t TransformEpoch() const { return transformEpoch_; }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  // Turns the object so its forward (+Z) points at `target` with `up` as the up hint.
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::mat4 LocalToWorld() const;

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: the scene's top level). With worldPositionStays
  // the world position and rotation are kept.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(size_t index) const { return *children_[index]; }
  // A child by path, e.g. "Body/Head"; nullptr when absent.
  SceneObject* Find(std::string_view path) const;
  // The first object of that name anywhere below, depth first.
  SceneObject* FindInDescendants(std::string_view name) const;
  bool IsChildOf(const SceneObject& ancestor) const;

  // Components.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* found = dynamic_cast<T*>(c.get()); found != nullptr && !c->destroyQueued_) {
        return found;
      }
    }
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) {
      return nullptr;
    }
    if (T* own = GetComponent<T>()) {
      return own;
    }
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
        return found;
      }
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) {
      return;
    }
    for (const auto& c : components_) {
      if (auto* found = dynamic_cast<T*>(c.get()); found != nullptr && !c->destroyQueued_) {
        out.push_back(found);
      }
    }
    for (const auto& child : children_) {
      child->GetComponentsInChildren<T>(out, includeInactive);
    }
  }
  size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(size_t index) const { return *components_[index]; }

 private:
  friend class Scene;
  friend class Component;

  struct WorldTransform {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1, 1, 1};
  };

  const WorldTransform& World() const {
    if (worldDirty_) {
      RefreshWorld();
    }
    return world_;
  }
  void RefreshWorld() const;
  // This object's world transform and every one below it are out of date.
  void MarkMoved();
  void Attach(std::unique_ptr<Component> component);
  void RefreshActivity(bool parentActive);
  bool UnderConstruction() const;
  void FinishConstruction();
  // Disables and destroys every component below, children first; true when any was destroyed
  // by this call.
  bool RunDestroy();
  std::unique_ptr<SceneObject> DetachChild(SceneObject* child);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  glm::vec3 localPosition_{0, 0, 0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1, 1, 1};
  mutable WorldTransform world_;
  mutable glm::mat4 localToWorld_{1};
  uint32_t transformEpoch_ = 0;
  mutable bool worldDirty_ = true;
  mutable bool matrixDirty_ = true;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool constructing_ = false;
  bool destroyQueued_ = false;
  bool destroying_ = false;  // its components are being destroyed: it cannot move any more
};

}  // namespace engine
