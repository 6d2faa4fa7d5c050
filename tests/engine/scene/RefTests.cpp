/*
 * Checks which conversions between Ref types compile and what a Ref gives once its target is
 * destroyed. The static assertions fail the build, not a test. The runtime tests put components on
 * a scene object, then destroy the object and flush the scene before they look at the same refs
 * again.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Component;
using engine::Ref;
using engine::RefCast;

struct Base : Component {};
struct Derived : Base {};
struct Unrelated : Component {};

// Upcasts convert; a downcast or a sideways cast does not compile and goes through RefCast.
static_assert(std::is_convertible_v<Ref<Derived>, Ref<Base>>);
static_assert(std::is_convertible_v<Ref<Derived>, Ref<Component>>);
static_assert(!std::is_constructible_v<Ref<Derived>, Ref<Component>>);
static_assert(!std::is_constructible_v<Ref<Derived>, Ref<Base>>);
static_assert(!std::is_constructible_v<Ref<Unrelated>, Ref<Base>>);

TEST(Ref, RefCastReadsTheTargetOnlyWhenItIsOfThatType) {
  engine::Scene scene;
  engine::SceneObject& o = scene.CreateObject("o");
  Ref<Component> derived(o.AddComponent<Derived>());
  Ref<Component> base(o.AddComponent<Base>());
  EXPECT_EQ(RefCast<Derived>(derived).Get(), derived.Get());
  EXPECT_EQ(RefCast<Base>(derived).Get(), derived.Get());
  // Both refs are Ref<Component>, so the real type of the target decides: this one holds a plain
  // Base, so asking for Derived gives null.
  EXPECT_FALSE(RefCast<Derived>(base));
  EXPECT_FALSE(RefCast<Unrelated>(derived));
  EXPECT_FALSE(RefCast<Derived>(Ref<Component>()));
  scene.Destroy(o);
  scene.FlushDestroyed();
  EXPECT_FALSE(RefCast<Derived>(derived));  // gone: null, whatever its type was
}

TEST(RefDeathTest, DereferencingANullRefStopsTheProgram) {
  Ref<Base> never;
  // A death test runs the statement in a child process, so this test carries on after it.
  EXPECT_DEATH((void)never->Enabled(), "Ref whose target is gone");
  engine::Scene scene;
  engine::SceneObject& o = scene.CreateObject("o");
  Ref<Base> gone(o.AddComponent<Base>());
  scene.Destroy(o);
  scene.FlushDestroyed();
  EXPECT_DEATH((void)(*gone).Enabled(), "Ref whose target is gone");
}

}  // namespace
