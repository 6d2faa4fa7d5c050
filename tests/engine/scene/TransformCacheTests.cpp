/*
 * Compares the world transforms a scene object reports with ones worked out afresh from the local
 * values. The first test makes 400 random changes to a small tree and, after each, checks every
 * object, so a stale value shows up at the step that caused it. The second watches the epoch
 * counter that should tell a reader whether a world transform has changed. The random seed is
 * fixed.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

namespace {

using engine::SceneObject;

struct World {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
  glm::mat4 matrix;
};

// The world transform worked out from the local ones up the chain, as if nothing were kept.
World FromScratch(const SceneObject& o) {
  const glm::mat4 local = glm::translate(glm::mat4(1), o.LocalPosition()) *
                          glm::mat4_cast(o.LocalRotation()) *
                          glm::scale(glm::mat4(1), o.LocalScale());
  if (o.Parent() == nullptr) {
    return {o.LocalPosition(), o.LocalRotation(), o.LocalScale(), local};
  }
  const World up = FromScratch(*o.Parent());
  // The parent's scale applies to the local position first, then its rotation, then its position:
  // at 5 with scale 2 and no rotation, a child at local 1 lands on 5 + 2 * 1 = 7.
  return {up.position + up.rotation * (up.scale * o.LocalPosition()),
          up.rotation * o.LocalRotation(), up.scale * o.LocalScale(), up.matrix * local};
}

void ExpectFresh(const std::vector<SceneObject*>& objects, int step) {
  for (const SceneObject* o : objects) {
    const World expected = FromScratch(*o);
    SCOPED_TRACE(o->Name() + " after step " + std::to_string(step));
    // Exactly equal: the kept values are worked out by the same steps.
    EXPECT_EQ(o->Position(), expected.position);
    EXPECT_EQ(o->Rotation(), expected.rotation);
    EXPECT_EQ(o->LossyScale(), expected.scale);
    EXPECT_EQ(o->LocalToWorld(), expected.matrix);
  }
}

TEST(TransformCache, KeptWorldTransformsFollowEveryChangeOfAnObjectOrItsParents) {
  engine::Scene scene;
  std::vector<SceneObject*> objects;
  SceneObject* parent = nullptr;
  for (int i = 0; i < 5; ++i) {
    objects.push_back(&scene.CreateObject("o" + std::to_string(i), parent));
    parent = objects.back();
  }
  // The tree is a chain from o0 down to o4, with a branch under o1 and a separate root, so one
  // change can reach many descendants or none.
  objects.push_back(&scene.CreateObject("side", objects[1]));
  objects.push_back(&scene.CreateObject("loose"));
  engine::Random random(11);
  auto pick = [&]() -> SceneObject& {
    return *objects[static_cast<size_t>(random.Range(0, static_cast<int>(objects.size())))];
  };
  auto vec = [&] { return glm::vec3(random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f), 1); };
  for (int step = 0; step < 400; ++step) {
    SceneObject& o = pick();
    switch (random.Range(0, 8)) {
      case 0:
        o.SetLocalPosition(vec());
        break;
      case 1:
        o.SetLocalEulerAngles(vec() * 30.0f);
        break;
      case 2:
        // Taking the absolute value and adding 0.5 keeps each scale at 0.5 or more, so no object
        // collapses to zero size.
        o.SetLocalScale(glm::abs(vec()) + 0.5f);
        break;
      case 3:
        o.SetPosition(vec());
        break;
      case 4:
        o.SetRotation(glm::angleAxis(random.Range(0.0f, 6.0f), glm::vec3(0, 1, 0)));
        break;
      case 5:
        o.LookAt(vec());
        break;
      case 6: {
        SceneObject& to = pick();
        // The new parent may be the object itself or one of its descendants. FromScratch walks up
        // until it finds no parent, so it ends only if SetParent lets no cycle form.
        o.SetParent(random.Range(0, 4) == 0 ? nullptr : &to, random.Range(0, 2) == 0);
        break;
      }
      default:
        (void)pick().Position();  // a read in between cleans part of the tree
        break;
    }
    ExpectFresh(objects, step);
    if (HasFailure()) {
      return;
    }
  }
}

TEST(TransformCache, TheEpochMovesOnWhenAParentMovesAndNotWhenNothingDoes) {
  engine::Scene scene;
  SceneObject& root = scene.CreateObject("root");
  SceneObject& leaf = scene.CreateObject("leaf", &scene.CreateObject("mid", &root));
  (void)leaf.Position();
  const uint32_t before = leaf.TransformEpoch();
  (void)leaf.Position();
  EXPECT_EQ(leaf.TransformEpoch(), before);
  root.SetLocalPosition({1, 0, 0});
  // The leaf is two levels below the moved root, and its epoch is read before its position, so the
  // change must show without a position read to trigger it.
  EXPECT_NE(leaf.TransformEpoch(), before);
  EXPECT_EQ(leaf.Position(), glm::vec3(1, 0, 0));
}

}  // namespace
