#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "game/ui/UICornersGradient.h"
#include "game/ui/UIGradient.h"
#include "game/ui/UITextCornersGradient.h"
#include "game/ui/UITextGradient.h"

namespace {

using engine::Color;
using engine::UiVertex;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 0.5f};

void ExpectColor(const Color& got, const Color& want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 1e-5f) << where;
  EXPECT_NEAR(got.g, want.g, 1e-5f) << where;
  EXPECT_NEAR(got.b, want.b, 1e-5f) << where;
  EXPECT_NEAR(got.a, want.a, 1e-5f) << where;
}

// The colours a mesh effect gives vertices at `locals` that start white (grey for the last
// one, to show the gradient multiplies rather than replaces).
std::vector<Color> Colour(const engine::UiMeshEffect& effect, std::vector<glm::vec2> locals,
                          glm::vec2 size) {
  std::vector<UiVertex> mesh;
  for (const glm::vec2 local : locals) {
    mesh.push_back({local, Color::White()});
  }
  mesh.back().color = kGrey;
  effect.ModifyMesh(mesh, size);
  std::vector<Color> out;
  for (const UiVertex& v : mesh) {
    out.push_back(v.color);
  }
  return out;
}

Color Times(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Mix(const Color& a, const Color& b, float t) {
  return Color::LerpUnclamped(a, b, t);
}

struct LinearCase {
  const char* name;
  float angle;
  bool ignoreRatio;
  glm::vec2 size;
  // Expected share of color1 at lower-left, lower-right, upper-right, upper-left, middle.
  float share[5];
};

// color1 red, color2 blue: the share of red at the corners and the middle, by angle and ratio.
TEST(UIGradient, ColoursTheCornersAndTheMiddleAlongItsAngle) {
  const LinearCase cases[] = {
      {"angle 0: blue at the bottom, red at the top", 0, true, {200, 100}, {0, 0, 1, 1, 0.5f}},
      {"angle 90: red along the right edge", 90, true, {200, 100}, {0, 1, 1, 0, 0.5f}},
      {"angle 180: red at the bottom", 180, true, {200, 100}, {1, 1, 0, 0, 0.5f}},
      {"angle 45 on a square: corner to corner", 45, true, {100, 100}, {0, 0.5f, 1, 0.5f, 0.5f}},
      // Corrected for a rectangle twice as wide as high: d = normalise(cos 45 / 2, sin 45).
      {"angle 45 corrected on 2:1", 45, false, {200, 100}, {0, 0.723607f, 1, 0.276393f, 0.5f}},
  };
  for (const LinearCase& c : cases) {
    UserInterface::UIGradient gradient;
    gradient.color1 = kRed;
    gradient.color2 = kBlue;
    gradient.angle = c.angle;
    gradient.ignoreRatio = c.ignoreRatio;
    const std::vector<Color> got =
        Colour(gradient, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}}, c.size);
    for (int i = 0; i < 4; ++i) {
      ExpectColor(got[static_cast<size_t>(i)], Mix(kBlue, kRed, c.share[i]), c.name);
    }
    ExpectColor(got[4], Times(kGrey, Mix(kBlue, kRed, c.share[4])), c.name);
  }
}

TEST(UIGradient, ClampsOutsideTheRectangle) {
  UserInterface::UIGradient gradient;
  gradient.color1 = kRed;
  gradient.color2 = kBlue;
  const std::vector<Color> got = Colour(gradient, {{0.5f, -0.5f}, {0.5f, 1.5f}}, {1, 1});
  ExpectColor(got[0], kBlue, "below");
  ExpectColor(got[1], Times(kGrey, kRed), "above");
}

void SetCorners(UserInterface::UICornersGradient& corners) {
  corners.topLeftColor = kRed;
  corners.topRightColor = kGreen;
  corners.bottomRightColor = kBlue;
  corners.bottomLeftColor = Color::Black();
}

// Each corner takes its own colour; the middle the mean of the four; the blend is not clamped.
TEST(UICornersGradient, ColoursTheCornersAndTheMiddle) {
  UserInterface::UICornersGradient corners;
  SetCorners(corners);
  const std::vector<Color> got =
      Colour(corners, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1.5f, 0}, {0.5f, 0.5f}}, {300, 50});
  ExpectColor(got[0], Color::Black(), "lower-left");
  ExpectColor(got[1], kBlue, "lower-right");
  ExpectColor(got[2], kGreen, "upper-right");
  ExpectColor(got[3], kRed, "upper-left");
  ExpectColor(got[4], {0, 0, 1.5f, 1}, "beyond the right edge, unclamped");
  ExpectColor(got[5], Times(kGrey, {0.25f, 0.25f, 0.25f, 1}), "middle");
}

// The text variants colour every character's quad on its own, whatever the rectangle: vertices
// 0..3 are its upper-left, upper-right, lower-right and lower-left corners.
TEST(UITextGradients, ColourEachCharacterQuadOnItsOwn) {
  UserInterface::UITextGradient linear;
  linear.color1 = kRed;
  linear.color2 = kBlue;
  linear.ignoreRatio = false;  // never corrected: a character is a unit square
  const std::vector<glm::vec2> anywhere(9, {0.3f, 0.7f});
  std::vector<Color> got = Colour(linear, anywhere, {500, 20});
  const Color top[4] = {kRed, kRed, kBlue, kBlue};
  for (size_t i = 0; i < 8; ++i) {
    ExpectColor(got[i], top[i % 4], "linear, by corner");
  }
  ExpectColor(got[8], Times(kGrey, kRed), "the third character's upper-left");

  UserInterface::UITextCornersGradient corners;
  SetCorners(corners);
  got = Colour(corners, anywhere, {500, 20});
  const Color expected[4] = {kRed, kGreen, kBlue, Color::Black()};
  for (size_t i = 0; i < 8; ++i) {
    ExpectColor(got[i], expected[i % 4], "corners, by corner");
  }
}

}  // namespace
