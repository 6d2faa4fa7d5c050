#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "app/client/ShapeMeshes.h"

namespace {

using Shape = engine::Visual::Shape;

struct ShapeCase {
  Shape shape;
  const char* name;
  bool closed;  // a solid whose faces all look outward
  ShapeMeshes::Detail detail = ShapeMeshes::Detail::Full;
};

constexpr ShapeMeshes::Detail kLow = ShapeMeshes::Detail::Low;

class EveryShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(EveryShape, FillsItsUnitBoxWithOutwardFaces) {
  const std::vector<ShapeMeshes::Vertex> mesh =
      ShapeMeshes::Build(GetParam().shape, GetParam().detail);
  ASSERT_FALSE(mesh.empty());
  ASSERT_EQ(mesh.size() % 3, 0u);
  glm::vec3 lo(1e9f);
  glm::vec3 hi(-1e9f);
  for (const auto& v : mesh) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (GetParam().shape == Shape::Quad && axis == 1) {
      continue;  // flat
    }
    // The hexagon's flats sit inside the round footprint it is inscribed in.
    const float reach = GetParam().shape == Shape::HexPrism && axis == 0 ? 0.4330127f : 0.5f;
    EXPECT_NEAR(lo[axis], -reach, 1e-4f) << GetParam().name << " axis " << axis;
    EXPECT_NEAR(hi[axis], reach, 1e-4f) << GetParam().name << " axis " << axis;
  }
  if (!GetParam().closed) {
    return;
  }
  for (size_t i = 0; i < mesh.size(); i += 3) {
    const glm::vec3 centre =
        (mesh[i].position + mesh[i + 1].position + mesh[i + 2].position) / 3.0f;
    const glm::vec3 winding = glm::cross(mesh[i + 1].position - mesh[i].position,
                                         mesh[i + 2].position - mesh[i].position);
    if (glm::length(winding) < 1e-9f) {
      continue;
    }
    // Counter-clockwise from outside: the winding normal points away from the middle.
    EXPECT_GT(glm::dot(glm::normalize(winding), centre), 0.0f)
        << GetParam().name << " triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, EveryShape,
    testing::Values(ShapeCase{Shape::HexPrism, "HexPrism", true},
                    ShapeCase{Shape::Box, "Box", true},
                    ShapeCase{Shape::Cylinder, "Cylinder", true},
                    ShapeCase{Shape::Cone, "Cone", true}, ShapeCase{Shape::Sphere, "Sphere", true},
                    ShapeCase{Shape::Capsule, "Capsule", true},
                    ShapeCase{Shape::Quad, "Quad", false}, ShapeCase{Shape::Wedge, "Wedge", true},
                    ShapeCase{Shape::Torus, "Torus", false}, ShapeCase{Shape::Arch, "Arch", false},
                    ShapeCase{Shape::Sphere, "LowSphere", true, kLow},
                    ShapeCase{Shape::Capsule, "LowCapsule", true, kLow},
                    ShapeCase{Shape::Torus, "LowTorus", false, kLow}),
    [](const testing::TestParamInfo<ShapeCase>& shape) { return std::string(shape.param.name); });

TEST(HexPrismShape, HasCornersOnTheRoundFootprintAlongZAndFlatSidesAlongX) {
  bool cornerOnZ = false;
  bool flatOnX = false;
  for (const auto& v : ShapeMeshes::Build(Shape::HexPrism)) {
    cornerOnZ =
        cornerOnZ || (std::abs(v.position.x) < 1e-4f && std::abs(v.position.z - 0.5f) < 1e-4f);
    // A normal of 1 along X belongs to a side lying square to that axis.
    flatOnX = flatOnX || (std::abs(v.normal.x - 1) < 1e-4f);
  }
  EXPECT_TRUE(cornerOnZ);
  EXPECT_TRUE(flatOnX);
}

// The ring's faces look out of its tube: away from the circle the tube runs round.
TEST(TorusShape, FacesLookOutOfItsTube) {
  for (const auto& v : ShapeMeshes::Build(Shape::Torus)) {
    const glm::vec3 round = glm::normalize(glm::vec3(v.position.x, 0, v.position.z)) * 0.375f;
    EXPECT_GT(glm::dot(v.normal, v.position - round), 0.0f);
  }
}

// Seen from the front the arch is open in the middle: no corner lies inside its opening (the
// round part above y = 0, the legs' gap below).
TEST(ArchShape, LeavesItsOpeningFree) {
  const std::vector<ShapeMeshes::Vertex> mesh = ShapeMeshes::Build(Shape::Arch);
  for (const auto& v : mesh) {
    const float reach = v.position.y > 0 ? glm::length(glm::vec2(v.position.x, v.position.y))
                                         : std::abs(v.position.x);
    const bool inOpening = reach < 0.299f;
    EXPECT_FALSE(inOpening) << v.position.x << ", " << v.position.y;
  }
}

// Where a round shape is drawn small its low-detail mesh stands in: it must cost less, and only
// the round shapes have one.
TEST(ShapeDetail, LowDetailMeshesAreSmallerAndOnlyForRoundShapes) {
  for (int i = 0; i < ShapeMeshes::kShapeCount; ++i) {
    const auto shape = static_cast<Shape>(i);
    const size_t full = ShapeMeshes::Build(shape).size();
    const size_t low = ShapeMeshes::Build(shape, kLow).size();
    if (ShapeMeshes::HasLowDetail(shape)) {
      EXPECT_LT(low * 2, full + 1) << "shape " << i;
    } else {
      EXPECT_EQ(low, full) << "shape " << i;
    }
  }
}

TEST(CapsuleShape, MarksItsHalvesForStretching) {
  for (const ShapeMeshes::Detail detail : {ShapeMeshes::Detail::Full, kLow}) {
    int upper = 0;
    int lower = 0;
    for (const auto& v : ShapeMeshes::Build(Shape::Capsule, detail)) {
      EXPECT_TRUE(v.cap == 1 || v.cap == -1);
      // Each half stays on its side of the middle, so stretching never turns it inside out.
      EXPECT_GE(v.position.y * v.cap, -1e-5f);
      (v.cap > 0 ? upper : lower)++;
    }
    EXPECT_EQ(upper, lower);
  }
}

}  // namespace
