/*
 * Checks how a scene's visuals are sorted into draw lists, blob shadows and ground bounds, and how
 * the height of the ground under a point is found. The collector tests build a small scene in
 * memory, run Collect over it and read the results back from the collector; the see-through test
 * sorts in between. The ground height test needs no scene and hands a prism straight to the map.
 * Several expected heights rest on the shared tile, which spans y = -2 to 0.
 */
#include <gtest/gtest.h>

#include "app/client/GroundMap.h"
#include "app/client/VisualCollector.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Visual;
using Shape = engine::Visual::Shape;

// Tiles 2 units tall with their tops at y = 0, like the island.
SceneObject& Tile(engine::Scene& scene, glm::vec3 at) {
  // The prism is 2 units tall and centred on its offset, so moving it down by 1 puts its top at
  // the object's own y. A tile placed at y = 0 therefore has its walkable face at 0.
  SceneObject& tile = scene.Build("Tile", [](SceneObject& o) {
    o.AddComponent<Visual>(Shape::HexPrism, glm::vec3(4, 2, 4), Color{0.3f, 0.7f, 0.3f, 1})
        .offset = {0, -1, 0};
  });
  tile.SetPosition(at);
  return tile;
}

TEST(CollectedVisuals, AreGroupedByShapeAndSkipHiddenOnes) {
  engine::Scene scene;
  Tile(scene, {0, 0, 0});
  Tile(scene, {3.4f, 0, 0});
  SceneObject& tree = scene.Build("Tree", [&](SceneObject& o) {
    o.AddComponent<Visual>(Shape::Cone, glm::vec3(1), Color::White());
    // The trunk hangs under the cone but must land in the cylinder list: grouping goes by each
    // visual's own shape, not by its parent.
    scene.CreateObject("Trunk", &o)
        .AddComponent<Visual>(Shape::Cylinder, glm::vec3(0.2f, 0.5f, 0.2f), Color::White());
  });
  // Only the parent is switched off. The child stays active itself, so it is left out only if the
  // collector respects inactive ancestors.
  SceneObject& off = scene.Build("Off", [&](SceneObject& o) {
    o.AddComponent<Visual>(Shape::Box, glm::vec3(1), Color::White());
    scene.CreateObject("Child", &o).AddComponent<Visual>(Shape::Box, glm::vec3(1), Color::White());
  });
  off.SetActive(false);
  scene.Build("Invisible", [](SceneObject& o) {
    o.AddComponent<Visual>(Shape::Box, glm::vec3(1), Color::White()).visible = false;
  });
  scene.Build("Disabled", [](SceneObject& o) {
    o.AddComponent<Visual>(Shape::Box, glm::vec3(1), Color::White()).SetEnabled(false);
  });
  // An alpha of 0.5 moves the sphere to the translucent list, while the fully clear one below must
  // appear in neither list.
  scene.Build("Glass", [](SceneObject& o) {
    o.AddComponent<Visual>(Shape::Sphere, glm::vec3(1), Color{1, 1, 1, 0.5f});
  });
  scene.Build("Gone", [](SceneObject& o) {
    o.AddComponent<Visual>(Shape::Sphere, glm::vec3(1), Color::Clear());
  });
  (void)tree;
  VisualCollector collector;
  collector.Collect(scene);
  EXPECT_EQ(collector.Opaque(Shape::HexPrism).size(), 2u);
  EXPECT_EQ(collector.Opaque(Shape::Cone).size(), 1u);
  EXPECT_EQ(collector.Opaque(Shape::Cylinder).size(), 1u);
  EXPECT_TRUE(collector.Opaque(Shape::Box).empty());
  EXPECT_TRUE(collector.Opaque(Shape::Sphere).empty());
  EXPECT_EQ(collector.Translucent(Shape::Sphere).size(), 1u);
  // Two tiles, a cone, a cylinder and the glass sphere: 2 + 1 + 1 + 1. The count takes in
  // see-through instances as well as opaque ones.
  EXPECT_EQ(collector.InstanceCount(), 5u);
}

TEST(CollectedVisuals, CarryTheWorldTransformWithTheOffset) {
  engine::Scene scene;
  SceneObject& parent = scene.Build("Parent", [&](SceneObject& o) {
    SceneObject& child = scene.CreateObject("Child", &o);
    child.SetLocalPosition({1, 0, 0});
    child.AddComponent<Visual>(Shape::Box, glm::vec3(1, 2, 3), Color::White()).offset = {0, 0.5f,
                                                                                         0};
  });
  parent.SetPosition({10, 0, 0});
  parent.SetLocalScale({2, 2, 2});
  VisualCollector collector;
  collector.Collect(scene);
  ASSERT_EQ(collector.Opaque(Shape::Box).size(), 1u);
  const VisualCollector::Instance& box = collector.Opaque(Shape::Box)[0];
  // The model matrix takes the shape's own origin to its centre in the world, so the offset has to
  // be inside the matrix already: 0.5 up, doubled by the parent, gives y = 1.
  const glm::vec3 centre = glm::vec3(box.model * glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(centre.x, 12, 1e-4f);  // 10 + 2 * 1
  EXPECT_NEAR(centre.y, 1, 1e-4f);   // the offset, scaled by the parent
  // The size stays as it was given to the visual. The parent's scale of 2 is carried by the matrix
  // alone; putting it into the size too would count it twice.
  EXPECT_EQ(glm::vec3(box.size), glm::vec3(1, 2, 3));
}

TEST(BlobShadows, LieOnTheTileBelowAndNotOverTheSea) {
  engine::Scene scene;
  Tile(scene, {0, 0, 0});
  auto rock = [&](glm::vec3 at) {
    scene
        .Build("Rock",
               [](SceneObject& o) {
                 o.AddComponent<Visual>(Shape::Sphere, glm::vec3(1), Color::White());
               })
        .SetPosition(at);
  };
  rock({0, 0.5f, 0});     // sitting on the tile
  rock({1.2f, 4.5f, 0});  // flying above it
  rock({30, 0.5f, 0});    // over the sea
  // This box spans y = -3.5 to -2.5, wholly under the tile's top, so there is no ground below it
  // to take a shadow.
  scene
      .Build(
          "Sunk",
          [](SceneObject& o) { o.AddComponent<Visual>(Shape::Box, glm::vec3(1), Color::White()); })
      .SetPosition({0, -3, 0});
  scene
      .Build("NoShadow",
             [](SceneObject& o) {
               o.AddComponent<Visual>(Shape::Box, glm::vec3(1), Color::White()).castsShadow = false;
             })
      .SetPosition({0, 0.5f, 0});
  VisualCollector collector;
  collector.Collect(scene);
  // Only the sitting and the flying rock leave a blob. The tile, which is the ground here, adds
  // none of its own.
  ASSERT_EQ(collector.Blobs().size(), 2u);
  for (const auto& blob : collector.Blobs()) {
    EXPECT_NEAR(blob.centreRadius.y, 0.02f, 1e-4f);  // just above the tile's top
  }
  EXPECT_GT(collector.Blobs()[0].alpha, collector.Blobs()[1].alpha);  // higher is fainter
  EXPECT_FALSE(collector.GroundBounds().empty);
  EXPECT_NEAR(collector.GroundBounds().max.y, 0, 1e-4f);
  EXPECT_NEAR(collector.GroundBounds().seaLevel, -1.1f, 1e-4f);  // 0.45 up the 2-unit side
}

// A unit or a tower is parts standing on one another: their blobs become one, as wide as the
// widest and darker than one part's, but never black; a part standing apart keeps its own.
TEST(BlobShadows, OfPartsStandingInOnePlaceAreOne) {
  engine::Scene scene;
  Tile(scene, {0, 0, 0});
  auto part = [&](glm::vec3 at, glm::vec3 size) {
    scene
        .Build("Part",
               [size](SceneObject& o) { o.AddComponent<Visual>(Shape::Box, size, Color::White()); })
        .SetPosition(at);
  };
  part({-1.0f, 0.25f, 0}, glm::vec3(0.2f, 0.5f, 0.2f));  // standing apart
  // Collected before the tower exists, to record what the lone part's blob looks like by itself.
  // The later comparison is exact, so merging the tower must not touch this blob at all.
  VisualCollector single;
  single.Collect(scene);
  ASSERT_EQ(single.Blobs().size(), 1u);
  const VisualCollector::Blob alone = single.Blobs()[0];
  for (int i = 0; i < 6; ++i) {  // a tower of six, the lowest the widest
    // Widths run from 0.9 at the bottom to 0.4 at the top. Each part is 0.5 tall and its centre is
    // 0.5 above the last, so they stack without gaps from y = 0.
    const float width = 0.9f - 0.1f * static_cast<float>(i);
    part({0.1f, 0.25f + 0.5f * static_cast<float>(i), 0.1f}, glm::vec3(width, 0.5f, width));
  }
  VisualCollector collector;
  collector.Collect(scene);
  ASSERT_EQ(collector.Blobs().size(), 2u);
  const auto& blobs = collector.Blobs();
  // The blobs may come in either order, so the tower is told apart by its x: about 0.1 against -1
  // for the lone part.
  const bool towerFirst = blobs[0].centreRadius.x > blobs[1].centreRadius.x;
  const VisualCollector::Blob tower = blobs[towerFirst ? 0 : 1];
  EXPECT_EQ(blobs[towerFirst ? 1 : 0].centreRadius, alone.centreRadius);
  EXPECT_EQ(blobs[towerFirst ? 1 : 0].alpha, alone.alpha);
  EXPECT_GE(tower.centreRadius.w, 0.72f * 0.9f + 0.12f);  // the lowest part's own blob
  EXPECT_GT(tower.alpha, alone.alpha);
  // Six overlapping blobs would add up to near black, so the merged alpha is capped at 0.7; the
  // small margin allows for float rounding.
  EXPECT_LE(tower.alpha, 0.7f + 1e-6f);
}

TEST(SeaLevel, FollowsTheLowestTileNotTheFogAboveIt) {
  engine::Scene scene;
  Tile(scene, {0, 0, 0});
  scene
      .Build("Fog",
             [](SceneObject& o) {
               // The fog spans y = 0 to 1.2, above the tile's top. Taking the sea level from it by
               // the same 0.45 rule would give 0.54 instead of -1.1.
               o.AddComponent<Visual>(Shape::HexPrism, glm::vec3(4, 1.2f, 4), Color{1, 1, 1, 0.9f})
                   .offset = {0, 0.6f, 0};
             })
      .SetPosition({3.4f, 0, 0});
  VisualCollector collector;
  collector.Collect(scene);
  EXPECT_NEAR(collector.GroundBounds().seaLevel, -1.1f, 1e-4f);
  EXPECT_NEAR(collector.GroundBounds().max.y, 1.2f,
              1e-4f);  // the island's extent still takes the fog
}

TEST(GroundHeight, FollowsTheHexagonNotItsBox) {
  GroundMap ground;
  ground.AddPrism(glm::mat4(1), {4, 1, 4});  // outer radius 2, top at 0.5
  // The map is built after prisms are added and again after it is cleared, each time before a
  // height is asked for.
  ground.Build();
  EXPECT_NEAR(ground.HeightAt(0, 0), 0.5f, 1e-4f);
  EXPECT_NEAR(ground.HeightAt(1.2f, 0.2f), 0.5f, 1e-4f);
  EXPECT_NEAR(ground.HeightAt(0, 1.7f), 0.5f, 1e-4f);  // towards a corner
  // Inside the box but beyond a flat side, and beyond a slanted side.
  EXPECT_EQ(ground.HeightAt(1.9f, 0), GroundMap::kNoGround);
  // The flat sides lie 2 * cos 30° = 1.73 from the centre. Along the slanted side's normal this
  // point is at 1.6 * 0.5 + 1.8 * 0.87 = 2.36, so it is outside although both coordinates are
  // below 2.
  EXPECT_EQ(ground.HeightAt(1.6f, 1.8f), GroundMap::kNoGround);
  EXPECT_EQ(ground.HeightAt(10, 0), GroundMap::kNoGround);
  ground.Clear();
  ground.Build();
  EXPECT_EQ(ground.HeightAt(0, 0), GroundMap::kNoGround);
}

}  // namespace

namespace {

TEST(SeeThroughVisuals, AreDrawnFromTheFarthestToTheNearest) {
  engine::Scene scene;
  // Neither this order nor its reverse is sorted by z, so the expected 10, 5, 0 can't come out by
  // chance.
  for (const float z : {5.0f, 0.0f, 10.0f}) {
    scene
        .Build("Glass",
               [](SceneObject& o) {
                 o.AddComponent<Visual>(Shape::Sphere, glm::vec3(1), Color{1, 1, 1, 0.5f});
               })
        .SetPosition({0, 0, z});
  }
  VisualCollector collector;
  collector.Collect(scene);
  collector.SortTranslucent({0, 0, 1});  // looking north: the northernmost is farthest
  std::vector<float> order;
  for (const auto& instance : collector.Translucent(Shape::Sphere)) {
    // The matrix's fourth column holds the translation, which identifies each sphere by the z it
    // was placed at.
    order.push_back(instance.model[3].z);
  }
  EXPECT_EQ(order, (std::vector<float>{10, 5, 0}));
}

}  // namespace
