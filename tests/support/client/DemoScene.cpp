/*
 * Builds a fixed showcase scene out of primitive shapes and sample interface values, with no game
 * rules behind it. Tiles are laid out first, then the rider, the cameras that follow him, the HUD,
 * and last the joystick that drives him. The small helpers each add children under a parent they
 * are given, so a landmark is written in its tile's local coordinates with the ground at height 0.
 * Random variation comes from one generator passed down through the tiles, which makes the order
 * of building part of the result.
 */
#include "tests/support/client/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "tests/support/client/DemoHero.h"
#include "tests/support/client/DemoJoystick.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Visual;
using Shape = engine::Visual::Shape;

// Hexagon radii: kOuter runs from centre to corner, kInner from centre to the middle of an edge,
// which is the square root of 3 over 2 times as long, about 1.732. Neighbours in a row are
// therefore 3.464 apart and rows are 3 apart.
constexpr float kOuter = 2;
constexpr float kInner = kOuter * 0.8660254f;

// Colour channels are given as 0 to 255 but alpha as a fraction from 0 to 1; nothing is clamped.
Color Rgb(int r, int g, int b, float a = 1) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// Even rows line up and odd rows are shifted by half a tile. Because the division truncates, the
// shift goes right for positive rows and left for negative ones: (0, 1) lands at x 1.732, z 3,
// while (0, -1) lands at x -1.732, z -3.
glm::vec3 TilePosition(int x, int y) {
  const int half = y / 2;  // truncates toward zero
  return {2 * kInner *
              (static_cast<float>(x) + 0.5f * static_cast<float>(y) - static_cast<float>(half)),
          0, 1.5f * kOuter * static_cast<float>(y)};
}

// The position is relative to the parent, so a part moves and turns with it. Callers pass false
// for shadow on fog, translucent panes and small upper pieces.
SceneObject& Part(engine::Scene& scene, SceneObject& parent, Shape shape, glm::vec3 size,
                  Color color, glm::vec3 position, bool shadow = true) {
  SceneObject& o = scene.CreateObject("Part", &parent);
  o.SetLocalPosition(position);
  Visual& v = o.AddComponent<Visual>(shape, size, color);
  v.castsShadow = shadow;
  return o;
}

// Scale multiplies the offsets as well as the sizes, so trunk and crowns stay joined at any scale.
// At 0.8 the lower crown sits 0.8 above the ground instead of 1.0.
void Tree(engine::Scene& scene, SceneObject& tile, glm::vec3 at, float scale) {
  Part(scene, tile, Shape::Cylinder, glm::vec3(0.22f, 0.7f, 0.22f) * scale, Rgb(120, 78, 44),
       at + glm::vec3(0, 0.35f * scale, 0));
  Part(scene, tile, Shape::Cone, glm::vec3(1.1f, 1.1f, 1.1f) * scale, Rgb(46, 125, 60),
       at + glm::vec3(0, 1.0f * scale, 0));
  Part(scene, tile, Shape::Cone, glm::vec3(0.8f, 0.9f, 0.8f) * scale, Rgb(62, 150, 72),
       at + glm::vec3(0, 1.55f * scale, 0), false);
}

void Castle(engine::Scene& scene, SceneObject& tile) {
  const Color stone = Rgb(196, 188, 170);
  const Color roof = Rgb(196, 64, 52);
  Part(scene, tile, Shape::Box, {2.4f, 0.9f, 2.4f}, stone, {0, 0.45f, 0});
  // The two low bits of i choose the signs of x and z, so 0 to 3 visit all four corners: 1 is
  // (1.15, -1.15) and 2 is (-1.15, 1.15).
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 corner{(i & 1) ? 1.15f : -1.15f, 0, (i & 2) ? 1.15f : -1.15f};
    Part(scene, tile, Shape::Cylinder, {0.62f, 1.6f, 0.62f}, stone, corner + glm::vec3(0, 0.8f, 0));
    // The roof's height offset is the 1.6 of the tower plus half of its own 0.8, which rests it on
    // the tower.
    Part(scene, tile, Shape::Cone, {0.8f, 0.8f, 0.8f}, roof, corner + glm::vec3(0, 2.0f, 0), false);
  }
  Part(scene, tile, Shape::Box, {1.2f, 1.7f, 1.2f}, Rgb(214, 206, 188), {0, 1.4f, 0});
  Part(scene, tile, Shape::Cone, {1.5f, 1.0f, 1.5f}, roof, {0, 2.75f, 0}, false);
  Part(scene, tile, Shape::Cylinder, {0.06f, 0.9f, 0.06f}, Rgb(90, 70, 50), {0, 3.6f, 0}, false);
  // The flag is 0.5 wide and shifted by 0.27, so it flies to one side of the pole instead of being
  // centred on it.
  Part(scene, tile, Shape::Box, {0.5f, 0.3f, 0.04f}, Rgb(250, 210, 60), {0.27f, 3.9f, 0}, false);
}

void Factory(engine::Scene& scene, SceneObject& tile) {
  Part(scene, tile, Shape::Box, {1.8f, 1.0f, 1.3f}, Rgb(176, 128, 82), {0, 0.5f, 0});
  Part(scene, tile, Shape::Box, {1.95f, 0.25f, 1.45f}, Rgb(120, 70, 50), {0, 1.1f, 0});
  Part(scene, tile, Shape::Cylinder, {0.3f, 0.9f, 0.3f}, Rgb(110, 110, 120), {0.55f, 1.5f, 0.3f});
  for (int i = 0; i < 3; ++i) {
    Part(scene, tile, Shape::Cylinder, {0.3f, 1.1f, 0.3f}, Rgb(150, 100, 60),
         {-0.7f + 0.35f * i, 0.15f, -1.0f});
  }
}

void Market(engine::Scene& scene, SceneObject& tile) {
  Part(scene, tile, Shape::Box, {1.6f, 0.7f, 1.0f}, Rgb(160, 110, 70), {0, 0.35f, 0});
  // Stripes are as wide as their spacing, 0.4, so the four meet without gaps and together span the
  // 1.6 of the counter below. Even ones are white, odd ones red.
  for (int i = 0; i < 4; ++i) {
    Part(scene, tile, Shape::Box, {0.4f, 0.12f, 1.2f},
         i % 2 == 0 ? Rgb(230, 230, 230) : Rgb(220, 70, 70), {-0.6f + 0.4f * i, 1.25f, 0}, false);
  }
  Part(scene, tile, Shape::Cylinder, {0.08f, 1.2f, 0.08f}, Rgb(110, 80, 50), {-0.75f, 0.6f, 0.5f},
       false);
  Part(scene, tile, Shape::Cylinder, {0.08f, 1.2f, 0.08f}, Rgb(110, 80, 50), {0.75f, 0.6f, 0.5f},
       false);
}

void Portal(engine::Scene& scene, SceneObject& tile) {
  const Color rock = Rgb(70, 60, 90);
  Part(scene, tile, Shape::Box, {0.4f, 1.8f, 0.4f}, rock, {-0.7f, 0.9f, 0});
  Part(scene, tile, Shape::Box, {0.4f, 1.8f, 0.4f}, rock, {0.7f, 0.9f, 0});
  Part(scene, tile, Shape::Box, {1.9f, 0.4f, 0.5f}, rock, {0, 1.9f, 0});
  // The pane is 1.0 wide, just the space left between pillars centred at 0.7 on either side and
  // 0.4 thick.
  Part(scene, tile, Shape::Box, {1.0f, 1.6f, 0.1f}, Rgb(150, 80, 220, 0.75f), {0, 0.85f, 0}, false);
}

void Fog(engine::Scene& scene, SceneObject& tile, engine::Random& random) {
  for (int i = 0; i < 3; ++i) {
    // Braces make the three draws happen from left to right. As ordinary function arguments their
    // order would be unspecified, and the same seed could then place the fog differently from one
    // compiler to another.
    const glm::vec3 at{random.Range(-0.8f, 0.8f), 0.5f + random.Range(0.0f, 0.3f),
                       random.Range(-0.9f, 0.9f)};
    const float s = random.Range(1.1f, 1.6f);
    Part(scene, tile, Shape::Sphere, {s, s * 0.55f, s}, Rgb(232, 236, 242), at, false);
  }
}

// Adds the rectangle that every later component on this object is laid out by; the anchor is a
// fraction of the parent's area and the offset is counted from there.
SceneObject& UiObject(engine::Scene& scene, SceneObject& parent, const char* name, glm::vec2 anchor,
                      glm::vec2 at, glm::vec2 size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<engine::UiRect>().Place(anchor, at, size);
  return o;
}

// The text stretches over its parent, so the parent's rectangle decides where it sits and how much
// room it has.
void Label(engine::Scene& scene, SceneObject& parent, const std::string& text, float size,
           engine::UiText::Align align) {
  SceneObject& o = scene.CreateObject("Label", &parent);
  o.AddComponent<engine::UiRect>().Stretch();
  auto& t = o.AddComponent<engine::UiText>(text, size, Color::White());
  t.SetAlignment(align);
  t.SetOutline(true);
}

void PriceRing(engine::Scene& scene, SceneObject& tile, int price) {
  SceneObject& ring = scene.CreateObject("PaymentZone", &tile);
  // Raised slightly above the tile's top at height 0, so that the two surfaces do not flicker
  // through each other; the turn of 90 degrees below lays the canvas flat on the ground.
  ring.SetLocalPosition({0, 0.03f, 0});
  ring.SetLocalEulerAngles({90, 0, 0});
  ring.AddComponent<engine::UiCanvas>(engine::UiCanvas::RenderMode::WorldSpace);
  ring.AddComponent<engine::UiRect>().SetSizeDelta({260, 260});
  auto& image =
      ring.AddComponent<engine::UiImage>(engine::UiImage::Shape::Ring, Rgb(255, 255, 255, 0.9f));
  image.SetRingThickness(0.14f);
  SceneObject& coin = UiObject(scene, ring, "Coin", {0.5f, 0.5f}, {-38, 0}, {56, 56});
  coin.AddComponent<engine::UiImage>().SetIcon("coin");
  SceneObject& text = UiObject(scene, ring, "Price", {0.5f, 0.5f}, {30, 0}, {90, 60});
  auto& t = text.AddComponent<engine::UiText>(std::to_string(price), 52, Color::White());
  t.SetAlignment(engine::UiText::Align::Left);
  t.SetOutline(true);
}

// Rows are 84 apart and 72 high, leaving gaps of 12; row 2 starts at -198. The icon name doubles
// as the object's name.
void Counter(engine::Scene& scene, SceneObject& hud, int row, const char* icon, int count) {
  SceneObject& box =
      UiObject(scene, hud, icon, {0, 1}, {30, -30 - 84.0f * static_cast<float>(row)}, {230, 72});
  auto& back =
      box.AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect, Rgb(20, 28, 44, 0.6f));
  // Half the box's height of 72, which rounds the ends into full semicircles.
  back.SetCornerRadius(36);
  UiObject(scene, box, "Icon", {0, 0.5f}, {10, 0}, {56, 56})
      .AddComponent<engine::UiImage>()
      .SetIcon(icon);
  SceneObject& text = UiObject(scene, box, "Count", {0, 0.5f}, {84, 0}, {140, 64});
  Label(scene, text, std::to_string(count), 44, engine::UiText::Align::Left);
}

// All values shown are fixed samples: nothing here ties the counters, day, progress or time to a
// running game, and the buttons are given no handlers.
void Hud(engine::Scene& scene) {
  scene.Build("Hud", [&](SceneObject& hud) {
    hud.AddComponent<engine::UiCanvas>();
    Counter(scene, hud, 0, "coin", 200);
    Counter(scene, hud, 1, "wood", 15);
    Counter(scene, hud, 2, "stone", 8);
    Counter(scene, hud, 3, "crystal_blue", 3);
    SceneObject& banner = UiObject(scene, hud, "DayBanner", {0.5f, 1}, {0, -40}, {420, 96});
    banner
        .AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect, Rgb(40, 170, 80, 0.9f))
        .SetCornerRadius(30);
    Label(scene, banner, "第 1 天", 56, engine::UiText::Align::Center);
    SceneObject& bar = UiObject(scene, hud, "Progress", {0.5f, 1}, {0, -160}, {560, 40});
    bar.AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect, Rgb(15, 20, 35, 0.7f))
        .SetCornerRadius(20);
    auto& slider = bar.AddComponent<engine::UiSlider>();
    SceneObject& fill = scene.CreateObject("Fill", &bar);
    auto& fillRect = fill.AddComponent<engine::UiRect>();
    // The inset of 5 matches the corner radii, 20 on the bar and 15 on the fill, so both curves
    // run parallel.
    fillRect.Stretch(5);
    fill.AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect, Rgb(60, 120, 255))
        .SetCornerRadius(15);
    slider.SetFillRect(&fillRect);
    slider.SetValue(0.35f);
    SceneObject& time = UiObject(scene, hud, "TimeLeft", {0.5f, 1}, {0, -215}, {560, 50});
    Label(scene, time, "被入侵- 42", 40, engine::UiText::Align::Center);
    SceneObject& settings = UiObject(scene, hud, "Settings", {1, 1}, {-30, -30}, {110, 110});
    settings.AddComponent<engine::UiImage>(engine::UiImage::Shape::Circle, Rgb(20, 28, 44, 0.7f));
    settings.AddComponent<engine::UiButton>();
    UiObject(scene, settings, "Gear", {0.5f, 0.5f}, {0, 0}, {70, 70})
        .AddComponent<engine::UiImage>()
        .SetIcon("gear");
    SceneObject& video = UiObject(scene, hud, "CoinVideo", {1, 0}, {-30, 30}, {220, 90});
    video
        .AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect,
                                       Rgb(250, 170, 40, 0.95f))
        .SetCornerRadius(45);
    video.AddComponent<engine::UiButton>();
    UiObject(scene, video, "Icon", {0, 0.5f}, {20, 0}, {60, 60})
        .AddComponent<engine::UiImage>()
        .SetIcon("video");
    SceneObject& plus = UiObject(scene, video, "Amount", {0, 0.5f}, {88, 0}, {120, 60});
    Label(scene, plus, "+1000", 38, engine::UiText::Align::Left);
  });
}

// The root carries the rider's place on the island and the body hangs below it. DemoHero turns and
// bobs only the body, so the camera, which follows the root, does not shake. The body has to stay
// at the root's origin because DemoHero resets its local x and z to 0 as it moves.
SceneObject& Rider(engine::Scene& scene) {
  SceneObject& hero = scene.Build("Hero", [&](SceneObject& root) {
    SceneObject& body = scene.CreateObject("Body", &root);
    const Color horse = Rgb(140, 90, 52);
    Part(scene, body, Shape::Box, {0.55f, 0.5f, 1.2f}, horse, {0, 0.85f, 0});
    Part(scene, body, Shape::Box, {0.3f, 0.55f, 0.3f}, horse, {0, 1.15f, 0.62f});
    Part(scene, body, Shape::Box, {0.28f, 0.25f, 0.5f}, Rgb(120, 76, 44), {0, 1.35f, 0.85f});
    for (int i = 0; i < 4; ++i) {
      // Legs use the same bit trick as the castle's corner towers, here for left or right and
      // front or back.
      Part(scene, body, Shape::Cylinder, {0.14f, 0.62f, 0.14f}, Rgb(90, 60, 36),
           {(i & 1) ? 0.18f : -0.18f, 0.31f, (i & 2) ? 0.45f : -0.45f}, false);
    }
    Part(scene, body, Shape::Capsule, {0.38f, 0.85f, 0.38f}, Rgb(50, 90, 200), {0, 1.45f, -0.1f},
         false);
    Part(scene, body, Shape::Sphere, {0.3f, 0.3f, 0.3f}, Rgb(240, 200, 160), {0, 2.0f, -0.1f},
         false);
    Part(scene, body, Shape::Cone, {0.34f, 0.3f, 0.34f}, Rgb(200, 40, 40), {0, 2.22f, -0.1f},
         false);
    root.AddComponent<DemoHero>().SetBody(&body);
  });
  hero.SetPosition(TilePosition(0, -1) + glm::vec3(0, 0, 0.6f));
  return hero;
}

void CameraRig(engine::Scene& scene, SceneObject& hero) {
  scene.Build("Main Camera", [&](SceneObject& o) {
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = 9;
    camera.nearClip = 0.5f;
    camera.farClip = 200;
    o.AddComponent<engine::CameraBrain>();
  });
  scene.Build("Hero Camera", [&](SceneObject& o) {
    auto& follow = o.AddComponent<engine::VirtualCamera>();
    // High above and behind the hero. The rotation below looks along the reversed offset, about 52
    // degrees downward, which keeps him in the centre of the view; change the offset and the angle
    // follows.
    follow.followOffset = {0, 22, -17};
    follow.orthographicSize = 9;
    follow.damping = 0.25f;
    follow.SetFollow(&hero);
    o.SetRotation(engine::MathUtil::LookRotation(-follow.followOffset));
  });
}

// What each tile of the test island shows, by ring: the castle in the middle, open land round it,
// a few tiles for sale, fog beyond.
void Tile(engine::Scene& scene, int x, int y, engine::Random& random) {
  const glm::vec3 at = TilePosition(x, y);
  const float distance = std::sqrt(at.x * at.x + at.z * at.z);
  // Cuts the square grid down to a round island: (0, 4) is 12 from the centre and is dropped, (3,
  // 0) at 10.39 stays. DemoHero's default radius of 11 keeps the rider within this limit.
  if (distance > 11.5f) {
    return;
  }
  const bool fogged = distance > 8.5f;
  // In the ring between 6.5 and 8.5 only an even x + y is for sale. Both (2, 0) and (1, 2) are
  // 6.93 away, but the second sum is odd, so that tile stays open land and holds the portal.
  const bool forSale = !fogged && distance > 6.5f && (x + y) % 2 == 0;
  scene.Build("Hex " + std::to_string(x) + "," + std::to_string(y), [&](SceneObject& tile) {
    tile.SetLocalPosition(at);
    // One draw is added to all three channels, so tiles differ in brightness and hardly in hue.
    // The base colours leave enough room for 0.04 either way without leaving the 0 to 1 range.
    const float shade = random.Range(-0.04f, 0.04f);
    Color top = fogged ? Rgb(170, 178, 190) : forSale ? Rgb(222, 206, 150) : Rgb(104, 178, 84);
    top = {top.r + shade, top.g + shade, top.b + shade, 1};
    // The factor 0.965 leaves a seam of about 0.12 between neighbours, and lowering the 1.2 high
    // prism by half its height puts its top at 0.
    Part(scene, tile, Shape::HexPrism, {2 * kOuter * 0.965f, 1.2f, 2 * kOuter * 0.965f}, top,
         {0, -0.6f, 0});
    if (fogged) {
      Fog(scene, tile, random);
    } else if (forSale) {
      // Prices go in steps of 5. For (2, 0) the sum is 34, remainder 4, price 25; for (-2, 0) it
      // is 6, remainder 0, price 5. The added 20 keeps the sum positive for the tiles on sale.
      PriceRing(scene, tile, 5 + 5 * ((x * 7 + y * 3 + 20) % 6));
    } else if (x == 0 && y == 0) {
      Castle(scene, tile);
    } else if (x == 2 && y == 0) {
      Factory(scene, tile);
    } else if (x == -1 && y == 1) {
      Market(scene, tile);
    } else if (x == 1 && y == 2) {
      Portal(scene, tile);
    } else if ((x + 2 * y) % 3 == 0) {
      Tree(scene, tile, {-0.6f, 0, -0.4f}, 1.0f);
      Tree(scene, tile, {0.7f, 0, 0.2f}, 0.8f);
      Tree(scene, tile, {-0.1f, 0, 0.9f}, 0.9f);
    } else if ((x + 2 * y) % 3 == 1) {
      Part(scene, tile, Shape::Sphere, {1.1f, 0.7f, 0.9f}, Rgb(140, 140, 150),
           {-0.4f, 0.25f, 0.1f});
      Part(scene, tile, Shape::Sphere, {0.7f, 0.5f, 0.7f}, Rgb(120, 120, 130),
           {0.55f, 0.2f, -0.3f});
      Part(scene, tile, Shape::Cone, {0.35f, 1.0f, 0.35f}, Rgb(80, 140, 255), {0.4f, 0.5f, 0.6f});
      Part(scene, tile, Shape::Cone, {0.25f, 0.7f, 0.25f}, Rgb(170, 90, 240), {0.7f, 0.35f, 0.8f});
    }
  });
}

}  // namespace

void DemoScene::Build(engine::Scene& scene) {
  // The fixed seed gives the same shades and fog on every build. An extra draw in one tile, or
  // another loop order, changes all tiles built after it.
  engine::Random random(7);
  for (int y = -5; y <= 5; ++y) {
    for (int x = -5; x <= 5; ++x) {
      Tile(scene, x, y, random);
    }
  }
  // The hero comes before the camera rig and the joystick because both are connected to him.
  SceneObject& hero = Rider(scene);
  CameraRig(scene, hero);
  Hud(scene);
  scene.Build("Joystick", [&](SceneObject& o) {
    auto& joystick = o.AddComponent<DemoJoystick>();
    joystick.backgroundRadius = 90;
    // Relies on Rider having added DemoHero to the root; the lookup result is used without a
    // check.
    hero.GetComponent<DemoHero>()->SetJoystick(&joystick);
  });
}
