/*
 * Paints named icons as layered vector shapes into an ImGui draw list. Draw normalises the name,
 * sets up a Pen that maps a unit square onto the middle of the quad, and lets DrawKnown pick the
 * shapes, falling back to a question-mark tile. Shapes are laid down back to front, so the order
 * of calls within an icon decides what covers what. The points of filled and stroked shapes pass
 * through one shared scratch buffer that is refilled for each.
 */
#include "app/client/IconPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;
using V = glm::vec2;

// Clamping comes first because a tint above 1 can push a channel out of the range that a packed
// 8-bit colour can hold.
ImU32 ToColor(const glm::vec4& c) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f), std::clamp(c.z, 0.0f, 1.0f),
             std::clamp(c.w, 0.0f, 1.0f)));
}

glm::vec4 Rgb(float r, float g, float b, float a = 1) {
  return {r, g, b, a};
}

// Draws in icon space: (0, 0) lower-left to (1, 1) upper-right of the square in the quad's middle.
class Pen {
 public:
  // Fits the largest centred square into the quad. A 200 x 100 quad gets span_ (0.5, 1) and
  // origin_ (0.25, 0), so icons use its middle half, and pixels_ becomes 100.
  Pen(ImDrawList& list, const engine::UiQuad& quad, const glm::vec4& tint,
      std::vector<ImVec2>& scratch)
      : list_(list), quad_(quad), tint_(tint), scratch_(scratch) {
    // The floor keeps an empty quad from causing a division by zero.
    const float w = std::max(quad.Width(), 1e-3f);
    const float h = std::max(quad.Height(), 1e-3f);
    if (w > h) {
      span_ = {h / w, 1};
    } else {
      span_ = {1, w / h};
    }
    origin_ = (V(1, 1) - span_) * 0.5f;
    pixels_ = std::min(w, h);
  }

  // Converts icon space to fractions of the quad and then to the screen. In the 200 x 100 example,
  // (1, 0.5) becomes (0.75, 0.5) of the quad. Going through the quad's own Point lets the icon
  // follow however the quad is placed.
  ImVec2 At(V p) const {
    const V s = quad_.Point(origin_ + p * span_);
    return {s.x, s.y};
  }
  // Scales a length by the quad's shorter side, for line widths and segment counts. Positions go
  // through At instead.
  float Pixels(float units) const { return units * pixels_; }

  // The points must form a convex outline, as ImGui's fill requires. Notched shapes such as the
  // star or the pointer are therefore built from several calls.
  void Poly(std::initializer_list<V> points, const glm::vec4& color) {
    scratch_.clear();
    for (V p : points) {
      scratch_.push_back(At(p));
    }
    list_.AddConvexPolyFilled(scratch_.data(), static_cast<int>(scratch_.size()), Tinted(color));
  }
  void Circle(V centre, float radius, const glm::vec4& color) {
    Arc(centre, radius, 0, 2 * kPi);
    list_.AddConvexPolyFilled(scratch_.data(), static_cast<int>(scratch_.size()), Tinted(color));
  }
  // Strokes a circle or an arc with the width centred on the radius: radius 0.34 and width 0.04
  // cover 0.32 to 0.36. Angles are in radians, counter-clockwise from the right, since y points up
  // in icon space.
  void Ring(V centre, float radius, float width, const glm::vec4& color, float from = 0,
            float to = 2 * kPi) {
    Arc(centre, radius, from, to);
    // The small tolerance lets a full turn count as closed despite float rounding.
    const bool closed = to - from >= 2 * kPi - 1e-3f;
    // The stroke is at least one pixel wide, so thin details stay visible on tiny icons.
    list_.AddPolyline(scratch_.data(), static_cast<int>(scratch_.size()), Tinted(color),
                      closed ? ImDrawFlags_Closed : ImDrawFlags_None,
                      std::max(1.0f, Pixels(width)));
  }
  void Line(V a, V b, float width, const glm::vec4& color) {
    list_.AddLine(At(a), At(b), Tinted(color), std::max(1.0f, Pixels(width)));
  }
  void Lines(std::initializer_list<V> points, float width, const glm::vec4& color) {
    scratch_.clear();
    for (V p : points) {
      scratch_.push_back(At(p));
    }
    list_.AddPolyline(scratch_.data(), static_cast<int>(scratch_.size()), Tinted(color),
                      ImDrawFlags_None, std::max(1.0f, Pixels(width)));
  }

 private:
  // Fills scratch_ with points along the arc, replacing what was there, so the caller has to draw
  // them before making the next shape. A radius of 0.45 on a 100-pixel icon gives 45 * 0.6 = 27
  // segments, and the clamp keeps small circles round and large ones cheap.
  void Arc(V centre, float radius, float from, float to) {
    scratch_.clear();
    const int segments = std::clamp(static_cast<int>(Pixels(radius) * 0.6f), 12, 48);
    const bool closed = to - from >= 2 * kPi - 1e-3f;
    // A closed circle leaves out the end point because it would repeat the first. An open arc
    // needs it to reach its final angle.
    const int count = closed ? segments : segments + 1;
    for (int i = 0; i < count; ++i) {
      const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
      scratch_.push_back(At(centre + V(std::cos(a), std::sin(a)) * radius));
    }
  }
  // The tint multiplies each channel, alpha included, so white leaves the icon's colours alone and
  // a lower alpha fades the whole icon.
  ImU32 Tinted(const glm::vec4& color) const { return ToColor(color * tint_); }

  ImDrawList& list_;
  engine::UiQuad quad_;
  glm::vec4 tint_;
  V span_{1, 1};
  V origin_{0, 0};
  float pixels_ = 1;
  // Borrowed from the caller, which must keep it alive as long as the Pen.
  std::vector<ImVec2>& scratch_;
};

void Coin(Pen& p) {
  // The dark disc sits 0.03 lower than the bright one, so it shows as a shaded rim along the
  // bottom edge.
  p.Circle({0.5f, 0.47f}, 0.45f, Rgb(0.72f, 0.47f, 0.08f));
  p.Circle({0.5f, 0.5f}, 0.44f, Rgb(0.99f, 0.80f, 0.20f));
  p.Ring({0.5f, 0.5f}, 0.34f, 0.04f, Rgb(0.86f, 0.60f, 0.10f));
  p.Poly({{0.42f, 0.42f}, {0.58f, 0.42f}, {0.58f, 0.58f}, {0.42f, 0.58f}},
         Rgb(0.80f, 0.52f, 0.08f));
  // A highlight from 108 to 171 degrees, on the upper left of the coin.
  p.Ring({0.5f, 0.5f}, 0.38f, 0.035f, Rgb(1, 0.95f, 0.7f, 0.8f), kPi * 0.6f, kPi * 0.95f);
}

// Draws a log of radius r from a to b, with its cut face at b. The two points must differ, because
// normalising a zero vector gives no direction.
void Log(Pen& p, V a, V b, float r) {
  const V d = glm::normalize(b - a);
  // Perpendicular to the log and r long. For a log running right this points up, so the lighter
  // stripe below lies on the upper side.
  const V n{-d.y * r, d.x * r};
  p.Poly({a + n, a - n, b - n, b + n}, Rgb(0.55f, 0.33f, 0.16f));
  p.Poly({a + n * 0.45f, a + n * 0.15f, b + n * 0.15f, b + n * 0.45f}, Rgb(0.66f, 0.42f, 0.22f));
  // Drawn after the body so the cut face covers its square end.
  p.Circle(b, r, Rgb(0.87f, 0.68f, 0.43f));
  p.Ring(b, r * 0.55f, 0.025f, Rgb(0.66f, 0.45f, 0.25f));
}

void Wood(Pen& p) {
  Log(p, {0.10f, 0.28f}, {0.76f, 0.28f}, 0.15f);
  Log(p, {0.22f, 0.58f}, {0.88f, 0.58f}, 0.15f);
}

void Stone(Pen& p) {
  // The dark outline comes first. The two lighter facets share the edge from (0.56, 0.52) to
  // (0.60, 0.78), which leaves no gap between them.
  p.Poly({{0.12f, 0.22f},
          {0.30f, 0.12f},
          {0.72f, 0.12f},
          {0.90f, 0.30f},
          {0.86f, 0.62f},
          {0.62f, 0.84f},
          {0.32f, 0.80f},
          {0.10f, 0.52f}},
         Rgb(0.50f, 0.52f, 0.56f));
  p.Poly({{0.18f, 0.50f}, {0.34f, 0.74f}, {0.60f, 0.78f}, {0.56f, 0.52f}},
         Rgb(0.70f, 0.72f, 0.76f));
  p.Poly({{0.56f, 0.52f}, {0.60f, 0.78f}, {0.80f, 0.60f}, {0.82f, 0.36f}},
         Rgb(0.60f, 0.62f, 0.66f));
}

void Coal(Pen& p) {
  p.Poly({{0.08f, 0.18f}, {0.50f, 0.12f}, {0.58f, 0.42f}, {0.36f, 0.62f}, {0.12f, 0.50f}},
         Rgb(0.16f, 0.16f, 0.18f));
  p.Poly({{0.44f, 0.16f}, {0.88f, 0.20f}, {0.92f, 0.56f}, {0.66f, 0.78f}, {0.46f, 0.56f}},
         Rgb(0.22f, 0.22f, 0.25f));
  // Lighter facets go on last, over both lumps.
  p.Poly({{0.52f, 0.58f}, {0.66f, 0.74f}, {0.84f, 0.58f}, {0.70f, 0.50f}},
         Rgb(0.42f, 0.42f, 0.46f));
  p.Poly({{0.16f, 0.46f}, {0.34f, 0.56f}, {0.40f, 0.44f}, {0.24f, 0.38f}},
         Rgb(0.36f, 0.36f, 0.40f));
}

void Iron(Pen& p) {
  // The front face, then the lighter top whose lower edge is the front's upper edge, then a dark
  // sliver on the left and a highlight.
  p.Poly({{0.06f, 0.24f}, {0.94f, 0.24f}, {0.80f, 0.56f}, {0.20f, 0.56f}},
         Rgb(0.45f, 0.50f, 0.58f));
  p.Poly({{0.20f, 0.56f}, {0.80f, 0.56f}, {0.70f, 0.70f}, {0.30f, 0.70f}},
         Rgb(0.72f, 0.77f, 0.84f));
  p.Poly({{0.06f, 0.24f}, {0.20f, 0.56f}, {0.16f, 0.56f}, {0.04f, 0.28f}},
         Rgb(0.35f, 0.39f, 0.46f));
  p.Line({0.34f, 0.64f}, {0.58f, 0.64f}, 0.03f, Rgb(0.92f, 0.95f, 1, 0.8f));
}

// Takes one base colour and derives the shades from it, so the four crystals share a single shape.
// A red channel of 0.92 becomes 0.92 * 0.55 + 0.45 = 0.956 in the light half.
void Crystal(Pen& p, const glm::vec4& base) {
  const glm::vec4 light = glm::mix(base, glm::vec4(1), 0.45f);
  // Mixing towards black with alpha 1 darkens the colour without making it see-through.
  const glm::vec4 dark = glm::mix(base, glm::vec4(0, 0, 0, 1), 0.35f);
  // A tall gem with two smaller ones at its feet.
  p.Poly({{0.50f, 0.95f}, {0.34f, 0.72f}, {0.40f, 0.12f}, {0.50f, 0.06f}}, light);
  // The right half of the tall gem meets the light half along x = 0.5, which gives the look of a
  // central ridge.
  p.Poly({{0.50f, 0.95f}, {0.50f, 0.06f}, {0.60f, 0.12f}, {0.66f, 0.72f}}, base);
  p.Poly({{0.20f, 0.56f}, {0.10f, 0.40f}, {0.16f, 0.10f}, {0.30f, 0.12f}, {0.32f, 0.40f}}, dark);
  p.Poly({{0.80f, 0.50f}, {0.70f, 0.36f}, {0.70f, 0.12f}, {0.84f, 0.10f}, {0.90f, 0.36f}}, dark);
  p.Line({0.45f, 0.78f}, {0.46f, 0.30f}, 0.03f, Rgb(1, 1, 1, 0.55f));
}

void Gear(Pen& p) {
  const glm::vec4 c = Rgb(0.92f, 0.92f, 0.95f);
  // Eight teeth 45 degrees apart, each narrowing from 0.16 wide at its root to 0.12 at its tip.
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    const V d{std::cos(a), std::sin(a)};
    const V n{-d.y, d.x};
    const V o{0.5f, 0.5f};
    p.Poly({o + d * 0.28f - n * 0.08f, o + d * 0.46f - n * 0.06f, o + d * 0.46f + n * 0.06f,
            o + d * 0.28f + n * 0.08f},
           c);
  }
  // The ring covers 0.18 to 0.30 from the centre. The teeth begin at 0.28, so the overlap hides
  // their roots, and the middle stays open.
  p.Ring({0.5f, 0.5f}, 0.24f, 0.12f, c);
}

// A star is not convex, so it is put together from five kites that meet at the centre. Each has
// its tip at 0.46 and its side corners 36 degrees to either side at 0.19, where it touches its
// neighbours. The first tip is at 90 degrees, pointing up.
void Star(Pen& p, const glm::vec4& c) {
  const V o{0.5f, 0.48f};
  for (int i = 0; i < 5; ++i) {
    const float a = kPi / 2 + static_cast<float>(i) * 2 * kPi / 5;
    const float l = a - kPi / 5;
    const float r = a + kPi / 5;
    p.Poly({o, o + V(std::cos(l), std::sin(l)) * 0.19f, o + V(std::cos(a), std::sin(a)) * 0.46f,
            o + V(std::cos(r), std::sin(r)) * 0.19f},
           c);
  }
}

void Speaker(Pen& p, const glm::vec4& c) {
  p.Poly({{0.12f, 0.38f}, {0.28f, 0.38f}, {0.28f, 0.62f}, {0.12f, 0.62f}}, c);
  p.Poly({{0.28f, 0.38f}, {0.50f, 0.18f}, {0.50f, 0.82f}, {0.28f, 0.62f}}, c);
}

// Nearly white, so the tint passed to Draw decides the colour of the control icons.
const glm::vec4 kWhite = Rgb(0.95f, 0.95f, 0.97f);

// Expects a name already passed through Normalize. Returns false without drawing when no branch
// matches. A name added here must also go into the list in Knows, or the two will disagree.
bool DrawKnown(Pen& p, const std::string& n) {
  if (n == "coin" || n == "coins" || n == "gold") {
    Coin(p);
  } else if (n == "wood" || n == "log" || n == "logs") {
    Wood(p);
  } else if (n == "stone" || n == "rock") {
    Stone(p);
  } else if (n == "coal" || n == "caol") {
    Coal(p);
  } else if (n == "iron" || n == "ingot") {
    Iron(p);
  } else if (n == "crystalred") {
    Crystal(p, Rgb(0.92f, 0.20f, 0.26f));
  } else if (n == "crystalgreen") {
    Crystal(p, Rgb(0.22f, 0.82f, 0.40f));
  } else if (n == "crystalblue") {
    Crystal(p, Rgb(0.25f, 0.52f, 0.98f));
  } else if (n == "crystalviolet") {
    Crystal(p, Rgb(0.66f, 0.30f, 0.92f));
  } else if (n == "ring") {
    p.Ring({0.5f, 0.5f}, 0.42f, 0.08f, kWhite);
  } else if (n == "circle" || n == "dot") {
    p.Circle({0.5f, 0.5f}, 0.46f, kWhite);
  } else if (n == "gear" || n == "settings") {
    Gear(p);
  } else if (n == "close" || n == "cross") {
    p.Line({0.2f, 0.2f}, {0.8f, 0.8f}, 0.13f, kWhite);
    p.Line({0.2f, 0.8f}, {0.8f, 0.2f}, 0.13f, kWhite);
  } else if (n == "check" || n == "tick") {
    p.Lines({{0.15f, 0.52f}, {0.40f, 0.26f}, {0.86f, 0.78f}}, 0.13f, kWhite);
  } else if (n == "arrow" || n == "arrowup") {
    // The head reaches down to 0.50 and the shaft up to 0.52, so the overlap leaves no seam.
    p.Poly({{0.5f, 0.92f}, {0.14f, 0.50f}, {0.86f, 0.50f}}, kWhite);
    p.Poly({{0.36f, 0.52f}, {0.64f, 0.52f}, {0.64f, 0.10f}, {0.36f, 0.10f}}, kWhite);
  } else if (n == "pointer") {
    // An arrowhead with a notched back, in two convex halves.
    p.Poly({{0.5f, 0.96f}, {0.1f, 0.12f}, {0.5f, 0.34f}}, kWhite);
    p.Poly({{0.5f, 0.96f}, {0.5f, 0.34f}, {0.9f, 0.12f}}, kWhite);
  } else if (n == "display" || n == "screen") {
    p.Poly({{0.06f, 0.30f}, {0.94f, 0.30f}, {0.94f, 0.88f}, {0.06f, 0.88f}}, kWhite);
    // The dark panel is inset by 0.07 on every side, which leaves a white frame around the screen.
    p.Poly({{0.13f, 0.37f}, {0.87f, 0.37f}, {0.87f, 0.81f}, {0.13f, 0.81f}},
           Rgb(0.3f, 0.3f, 0.35f));
    p.Poly({{0.44f, 0.16f}, {0.56f, 0.16f}, {0.56f, 0.30f}, {0.44f, 0.30f}}, kWhite);
    p.Poly({{0.26f, 0.10f}, {0.74f, 0.10f}, {0.74f, 0.17f}, {0.26f, 0.17f}}, kWhite);
  } else if (n == "star") {
    Star(p, Rgb(1, 0.82f, 0.2f));
  } else if (n == "heart") {
    // Two discs make the lobes and the triangle's wide edge at 0.56 runs across them down to the
    // point.
    p.Circle({0.32f, 0.62f}, 0.2f, Rgb(0.92f, 0.22f, 0.3f));
    p.Circle({0.68f, 0.62f}, 0.2f, Rgb(0.92f, 0.22f, 0.3f));
    p.Poly({{0.13f, 0.56f}, {0.87f, 0.56f}, {0.5f, 0.1f}}, Rgb(0.92f, 0.22f, 0.3f));
  } else if (n == "play") {
    p.Poly({{0.26f, 0.12f}, {0.86f, 0.5f}, {0.26f, 0.88f}}, kWhite);
  } else if (n == "video") {
    p.Poly({{0.08f, 0.24f}, {0.66f, 0.24f}, {0.66f, 0.76f}, {0.08f, 0.76f}}, kWhite);
    p.Poly({{0.66f, 0.5f}, {0.94f, 0.26f}, {0.94f, 0.74f}}, kWhite);
    p.Poly({{0.28f, 0.36f}, {0.50f, 0.50f}, {0.28f, 0.64f}}, Rgb(0.3f, 0.3f, 0.35f));
  } else if (n == "pause") {
    p.Poly({{0.22f, 0.14f}, {0.42f, 0.14f}, {0.42f, 0.86f}, {0.22f, 0.86f}}, kWhite);
    p.Poly({{0.58f, 0.14f}, {0.78f, 0.14f}, {0.78f, 0.86f}, {0.58f, 0.86f}}, kWhite);
  } else if (n == "plus" || n == "add") {
    p.Line({0.5f, 0.14f}, {0.5f, 0.86f}, 0.16f, kWhite);
    p.Line({0.14f, 0.5f}, {0.86f, 0.5f}, 0.16f, kWhite);
  } else if (n == "lock") {
    // Half a turn from 0 to pi gives the upper arc only, which forms the shackle.
    p.Ring({0.5f, 0.6f}, 0.2f, 0.08f, kWhite, 0, kPi);
    p.Poly({{0.2f, 0.1f}, {0.8f, 0.1f}, {0.8f, 0.58f}, {0.2f, 0.58f}}, kWhite);
  } else if (n == "music") {
    p.Circle({0.30f, 0.24f}, 0.14f, kWhite);
    p.Circle({0.74f, 0.32f}, 0.14f, kWhite);
    p.Line({0.42f, 0.26f}, {0.42f, 0.86f}, 0.07f, kWhite);
    p.Line({0.86f, 0.34f}, {0.86f, 0.94f}, 0.07f, kWhite);
    p.Poly({{0.42f, 0.78f}, {0.86f, 0.86f}, {0.86f, 0.96f}, {0.42f, 0.88f}}, kWhite);
  } else if (n == "sound" || n == "speaker") {
    Speaker(p, kWhite);
    // Both arcs span 60 degrees above and below the right-hand direction, like waves leaving the
    // speaker.
    p.Ring({0.5f, 0.5f}, 0.2f, 0.06f, kWhite, -kPi / 3, kPi / 3);
    p.Ring({0.5f, 0.5f}, 0.36f, 0.06f, kWhite, -kPi / 3, kPi / 3);
  } else if (n == "vibration" || n == "vibrate") {
    p.Poly({{0.34f, 0.10f}, {0.66f, 0.10f}, {0.66f, 0.90f}, {0.34f, 0.90f}}, kWhite);
    p.Poly({{0.39f, 0.2f}, {0.61f, 0.2f}, {0.61f, 0.8f}, {0.39f, 0.8f}}, Rgb(0.3f, 0.3f, 0.35f));
    // The two zigzags mirror each other about x = 0.5.
    p.Lines({{0.22f, 0.3f}, {0.14f, 0.4f}, {0.22f, 0.5f}, {0.14f, 0.6f}, {0.22f, 0.7f}}, 0.05f,
            kWhite);
    p.Lines({{0.78f, 0.3f}, {0.86f, 0.4f}, {0.78f, 0.5f}, {0.86f, 0.6f}, {0.78f, 0.7f}}, 0.05f,
            kWhite);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The folder goes first so that a dot in a folder name isn't taken for the extension: "ui.v2/Coin"
// becomes "coin". Only the last extension is cut, and the dot left in "Coin.big.png" then falls
// out with the other punctuation, giving "coinbig".
std::string IconPainter::Normalize(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  const size_t dot = name.find_last_of('.');
  // A leading dot is not treated as an extension, so ".coin" still gives "coin" rather than
  // nothing.
  if (dot != std::string_view::npos && dot > 0) {
    name = name.substr(0, dot);
  }
  std::string out;
  for (const char c : name) {
    // The cast is needed because isalnum and tolower are undefined for negative char values, which
    // UTF-8 bytes can be.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

// Tells whether Draw would find an icon, without needing a draw list. The list repeats the names
// tested in DrawKnown.
bool IconPainter::Knows(std::string_view name) {
  const std::string n = Normalize(name);
  static const char* const kNames[] = {
      "coin",        "coins",         "gold",  "wood",   "log",   "logs",       "stone",
      "rock",        "coal",          "caol",  "iron",   "ingot", "crystalred", "crystalgreen",
      "crystalblue", "crystalviolet", "ring",  "circle", "dot",   "gear",       "settings",
      "close",       "cross",         "check", "tick",   "arrow", "arrowup",    "pointer",
      "display",     "screen",        "star",  "heart",  "play",  "video",      "pause",
      "plus",        "add",           "lock",  "music",  "sound", "speaker",    "vibration",
      "vibrate"};
  return std::find(std::begin(kNames), std::end(kNames), n) != std::end(kNames);
}

bool IconPainter::Draw(ImDrawList& list, const engine::UiQuad& quad, std::string_view name,
                       const glm::vec4& tint) {
  // Being static, this buffer is shared by all calls, so icons must be drawn from one thread at a
  // time.
  static std::vector<ImVec2> scratch;  // kept between icons: drawing allocates nothing once warm
  Pen pen(list, quad, tint, scratch);
  if (DrawKnown(pen, Normalize(name))) {
    return true;
  }
  // DrawKnown drew nothing, so the tile starts on a clean square: background, the hook of the
  // question mark, then its dot. The tint applies here too.
  pen.Poly({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}}, Rgb(0.45f, 0.45f, 0.5f, 0.9f));
  pen.Lines(
      {{0.34f, 0.66f}, {0.42f, 0.76f}, {0.58f, 0.76f}, {0.66f, 0.64f}, {0.5f, 0.5f}, {0.5f, 0.38f}},
      0.07f, kWhite);
  pen.Circle({0.5f, 0.22f}, 0.06f, kWhite);
  return false;
}
