/*
 * Checks how the interface is drawn by reading the vertices left in an ImGui draw list, with no
 * window or graphics card. Most tests make an ImGui context, reset a list, build a small scene and
 * let the drawer fill the list, then look at positions and colours. Text tests must load their
 * glyphs into the font atlas before drawing. The rest call the placing, colouring and icon helpers
 * directly. Expected positions take the default view as 1920 by 1080, with y growing downwards.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "app/client/FontAtlas.h"
#include "app/client/FontLocator.h"
#include "app/client/IconPainter.h"
#include "app/client/UiDrawer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/UICornersGradient.h"
#include "game/ui/UITextGradient.h"

namespace {

// The expected point is where the text's upper-left corner goes.
struct AlignCase {
  engine::UiText::Align align;
  glm::vec2 expected;
};

// The room left over is 300 - 100 = 200 across and 100 - 40 = 60 down; an alignment takes none,
// half or all of it on each axis, so the centre is at (100, 30).
TEST(TextPlacement, FollowsTheNineAlignments) {
  using A = engine::UiText::Align;
  // A 100x40 text in the box (0, 0)-(300, 100).
  const AlignCase cases[] = {
      {A::UpperLeft, {0, 0}},  {A::Upper, {100, 0}},   {A::UpperRight, {200, 0}},
      {A::Left, {0, 30}},      {A::Center, {100, 30}}, {A::Right, {200, 30}},
      {A::LowerLeft, {0, 60}}, {A::Lower, {100, 60}},  {A::LowerRight, {200, 60}},
  };
  for (const AlignCase& c : cases) {
    EXPECT_EQ(UiDrawer::AlignText(static_cast<int>(c.align), {0, 0}, {300, 100}, {100, 40}),
              c.expected)
        << static_cast<int>(c.align);
  }
}

TEST(ImageColour, TakesTheWidgetStateAndTheAlphasAbove) {
  engine::Scene scene;
  engine::SceneObject& o = scene.Build("Button", [](engine::SceneObject& b) {
    b.AddComponent<engine::UiImage>(engine::UiImage::Shape::Rect, engine::Color{1, 0.5f, 0, 0.8f});
    b.AddComponent<engine::UiButton>().SetTint(engine::UiSelectable::State::Pressed,
                                               {0.5f, 0.5f, 0.5f, 1});
  });
  auto& button = *o.GetComponent<engine::UiButton>();
  // Filled by hand in place of a layout pass, so that the alpha from above and the link to the
  // button can be set one by one.
  engine::UiElement element;
  element.object = &o;
  element.alpha = 0.5f;
  element.selectable = &button;
  element.ownSelectable = true;
  const auto& image = *o.GetComponent<engine::UiImage>();
  // The image's alpha 0.8 times the 0.5 from above is 0.4. Halving a float is exact, so the
  // colours can be compared for equality.
  EXPECT_EQ(UiDrawer::ImageColor(image, element), glm::vec4(1, 0.5f, 0, 0.4f));
  button.SetState(engine::UiSelectable::State::Pressed);
  // The pressed tint multiplies the image's own colour: 1 and 0.5 become 0.5 and 0.25. Its alpha
  // of 1 leaves the 0.4 as it was.
  EXPECT_EQ(UiDrawer::ImageColor(image, element), glm::vec4(0.5f, 0.25f, 0, 0.4f));
  element.ownSelectable = false;  // an image inside a pressed button keeps its own colour
  EXPECT_EQ(UiDrawer::ImageColor(image, element), glm::vec4(1, 0.5f, 0, 0.4f));
}

// A turned element is drawn turned: the indicator's arrow, an icon drawn pointing up, turned a
// quarter clockwise, has its tip to the right of its middle.
TEST(TurnedImage, IsDrawnTurned) {
  ImGui::CreateContext();
  ImGui::GetIO().Fonts->Build();
  ImDrawList list(ImGui::GetDrawListSharedData());
  // Gives the list the first draw command that later shapes are added to; it is needed here
  // because no ImGui frame is begun.
  list._ResetForNewFrame();
  list.PushClipRectFullScreen();
  engine::Scene scene;
  scene.Build("Canvas", [&](engine::SceneObject& root) {
    root.AddComponent<engine::UiCanvas>();
    engine::SceneObject& arrow = scene.CreateObject("Arrow", &root);
    auto& rect = arrow.AddComponent<engine::UiRect>();
    rect.Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    // A negative angle turns clockwise on the screen.
    rect.SetRotation(-90);
    arrow.AddComponent<engine::UiImage>(engine::UiImage::Shape::Icon, engine::Color::White())
        .SetIcon("pointer");
  });
  UiDrawer drawer;
  // No font is loaded, as this scene has no text.
  FontAtlas fonts;
  drawer.Draw(scene, engine::UiView{}, list, fonts, nullptr);
  ASSERT_GT(list.VtxBuffer.Size, 0);
  // The tip is taken to be the vertex furthest right. Unturned, it would be above the middle, at
  // about (960, 494).
  ImVec2 tip = list.VtxBuffer[0].pos;
  for (const ImDrawVert& v : list.VtxBuffer) {
    tip = v.pos.x > tip.x ? v.pos : tip;
  }
  EXPECT_NEAR(tip.x, 960 + 46, 2);  // the tip, 0.46 of the size out from the middle
  EXPECT_NEAR(tip.y, 540, 2);
  ImGui::DestroyContext();
}

// Unpacks the vertex's 8-bit channels into 0 to 1.
ImVec4 Rgba(const ImDrawVert& v) {
  return ImGui::ColorConvertU32ToFloat4(v.col);
}

// One step of an 8-bit channel is about 0.004, so the tolerance of 0.01 allows for rounding but
// not for a visibly different colour.
void ExpectRgba(const ImDrawVert& v, const ImVec4& want, const char* where) {
  const ImVec4 got = Rgba(v);
  EXPECT_NEAR(got.x, want.x, 0.01f) << where;
  EXPECT_NEAR(got.y, want.y, 0.01f) << where;
  EXPECT_NEAR(got.z, want.z, 0.01f) << where;
  EXPECT_NEAR(got.w, want.w, 0.01f) << where;
}

// The drawer hands an element's image and text to its mesh effect: a white rectangle under a
// corners gradient is drawn with each corner's colour; a text under a linear gradient has each
// character red along its top and blue along its bottom (and a disabled effect changes nothing).
TEST(MeshEffects, RecolourTheDrawnImageAndText) {
  ImGui::CreateContext();
  FontAtlas fonts;
  fonts.Init(FontLocator::FindChinese(), {});
  // The characters are noticed before the update, and the size is the one the label below is made
  // with, so its glyphs are ready when it is drawn.
  fonts.Notice("HH");
  fonts.Update(40, 0);
  ImDrawList list(ImGui::GetDrawListSharedData());
  list._ResetForNewFrame();
  list.PushClipRect({0, 0}, {1920, 1080});  // without a frame the full screen is empty
  engine::Scene scene;
  // Kept outside the builder so that the loop at the end can switch the effect off.
  UserInterface::UITextGradient* textGradient = nullptr;
  engine::SceneObject& panelCanvas = scene.Build("Canvas", [&](engine::SceneObject& root) {
    root.AddComponent<engine::UiCanvas>();
    engine::SceneObject& panel = scene.CreateObject("Panel", &root);
    panel.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    panel.AddComponent<engine::UiImage>(engine::UiImage::Shape::Rect, engine::Color::White());
    auto& corners = panel.AddComponent<UserInterface::UICornersGradient>();
    corners.topLeftColor = {1, 0, 0, 1};
    corners.topRightColor = {0, 1, 0, 1};
    corners.bottomRightColor = {0, 0, 1, 1};
    corners.bottomLeftColor = {1, 1, 0, 1};
  });
  UiDrawer drawer;
  drawer.Draw(scene, engine::UiView{}, list, fonts, nullptr);
  // The opaque vertices of the fill (the antialiased fringe around it is clear).
  ImVec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  // The panel's box is measured from what was drawn, not computed: 400 by 200 round the middle, so
  // about x 760 to 1160 and y 440 to 640.
  for (const ImDrawVert& v : list.VtxBuffer) {
    if (Rgba(v).w > 0.5f) {
      lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
      hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
    }
  }
  EXPECT_NEAR(hi.x - lo.x, 400, 2);
  // Without this count the colour checks would pass when no vertex lies at a corner. It may exceed
  // four, as more than one vertex can share a corner.
  int corners = 0;
  for (const ImDrawVert& v : list.VtxBuffer) {
    if (Rgba(v).w <= 0.5f) {
      continue;
    }
    const bool left = std::abs(v.pos.x - lo.x) < 1, right = std::abs(v.pos.x - hi.x) < 1;
    const bool top = std::abs(v.pos.y - lo.y) < 1, bottom = std::abs(v.pos.y - hi.y) < 1;
    if (top && left) {
      ExpectRgba(v, {1, 0, 0, 1}, "upper-left");
    } else if (top && right) {
      ExpectRgba(v, {0, 1, 0, 1}, "upper-right");
    } else if (bottom && right) {
      ExpectRgba(v, {0, 0, 1, 1}, "lower-right");
    } else if (bottom && left) {
      ExpectRgba(v, {1, 1, 0, 1}, "lower-left");
    } else {
      continue;
    }
    ++corners;
  }
  EXPECT_GE(corners, 4);

  scene.Build("Label", [&](engine::SceneObject& root) {
    root.AddComponent<engine::UiCanvas>();
    engine::SceneObject& label = scene.CreateObject("Text", &root);
    label.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {0, 0}, {400, 100});
    label.AddComponent<engine::UiText>("HH", 40, engine::Color::White());
    textGradient = &label.AddComponent<UserInterface::UITextGradient>();
    textGradient->color1 = {1, 0, 0, 1};
    textGradient->color2 = {0, 0, 1, 1};
  });
  // The panel is hidden so that the list holds nothing but the label's vertices, which are counted
  // and indexed below.
  panelCanvas.SetActive(false);
  for (const bool enabled : {true, false}) {
    textGradient->SetEnabled(enabled);
    // Emptied on each pass, or the second would add its vertices behind those of the first.
    list._ResetForNewFrame();
    list.PushClipRect({0, 0}, {1920, 1080});  // without a frame the full screen is empty
    drawer.Draw(scene, engine::UiView{}, list, fonts, nullptr);
    ASSERT_EQ(list.VtxBuffer.Size, 8) << "two characters, one quad each";
    for (int i = 0; i < 8; ++i) {
      // ImGui writes a glyph's corners as upper-left, upper-right, lower-right, lower-left, so the
      // first two of each four are the top.
      const bool top = i % 4 < 2;
      ExpectRgba(list.VtxBuffer[i],
                 !enabled ? ImVec4(1, 1, 1, 1)
                 : top    ? ImVec4(1, 0, 0, 1)
                          : ImVec4(0, 0, 1, 1),
                 enabled ? "with the gradient" : "disabled");
    }
  }
  ImGui::DestroyContext();
}

// An outlined text is drawn twice, not nine times: once in the thickened glyphs (the outline,
// dark, reaching past the text by its share on every side), then itself.
TEST(OutlinedText, IsDrawnOnceUnderTheText) {
  const FontLocator::Font chinese = FontLocator::FindChinese();
  // Skipped before the ImGui context is made, so there is nothing to take down.
  if (chinese.path.empty()) {
    GTEST_SKIP() << "no Chinese font installed here";
  }
  ImGui::CreateContext();
  FontAtlas fonts;
  fonts.Init(chinese, {});
  fonts.Notice("HH");
  fonts.Update(40, 0);
  ASSERT_NE(fonts.OutlineFont(), nullptr);
  ImDrawList list(ImGui::GetDrawListSharedData());
  list._ResetForNewFrame();
  // ImGui leaves out glyphs beyond the clip rectangle, so it has to cover the label for the count
  // below to hold.
  list.PushClipRect({0, 0}, {1920, 1080});
  engine::Scene scene;
  scene.Build("Label", [&](engine::SceneObject& root) {
    root.AddComponent<engine::UiCanvas>();
    engine::SceneObject& label = scene.CreateObject("Text", &root);
    label.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {0, 0}, {400, 100});
    label.AddComponent<engine::UiText>("HH", 40, engine::Color::White()).SetOutline(true);
  });
  UiDrawer drawer;
  drawer.Draw(scene, engine::UiView{}, list, fonts, nullptr);
  ASSERT_EQ(list.VtxBuffer.Size, 16) << "two characters, one quad each, outline and text";
  // The outline's reach in pixels at the text's size of 40.
  const float share = 40 * FontAtlas::kOutlineShare;
  for (int quad = 0; quad < 2; ++quad) {
    // The outline's two quads come first, at vertices 0 to 7, and the text's follow from 8. Within
    // a quad, vertex 0 is the upper-left corner and vertex 2 the lower-right, so the four
    // differences below measure the reach on every side.
    const ImDrawVert& outline = list.VtxBuffer[quad * 4];
    const ImDrawVert& outlineEnd = list.VtxBuffer[quad * 4 + 2];
    const ImDrawVert& text = list.VtxBuffer[8 + quad * 4];
    const ImDrawVert& textEnd = list.VtxBuffer[8 + quad * 4 + 2];
    EXPECT_LT(Rgba(outline).x, 0.1f) << "the outline is dark";
    EXPECT_NEAR(text.pos.x - outline.pos.x, share, 1.0f);
    EXPECT_NEAR(text.pos.y - outline.pos.y, share, 1.0f);
    EXPECT_NEAR(outlineEnd.pos.x - textEnd.pos.x, share, 1.0f);
    EXPECT_NEAR(outlineEnd.pos.y - textEnd.pos.y, share, 1.0f);
  }
  // The thickened glyph covers more of the atlas than the glyph itself.
  const ImFontGlyph* thick = fonts.OutlineFont()->FindGlyphNoFallback('H');
  // The lookup without a fallback gives null for a missing glyph; otherwise two substitute glyphs
  // might be compared unnoticed.
  const ImFontGlyph* thin = fonts.Font()->FindGlyphNoFallback('H');
  ASSERT_NE(thick, nullptr);
  ASSERT_NE(thin, nullptr);
  // Counts the atlas pixels more than half opaque inside the glyph's box, whose texture
  // coordinates run from 0 to 1 and are scaled up to pixels.
  const auto covered = [](const ImFontGlyph& g) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    int sum = 0;
    for (int y = static_cast<int>(g.V0 * atlas.TexHeight);
         y < static_cast<int>(g.V1 * atlas.TexHeight); ++y) {
      for (int x = static_cast<int>(g.U0 * atlas.TexWidth);
           x < static_cast<int>(g.U1 * atlas.TexWidth); ++x) {
        sum += atlas.TexPixelsAlpha8[y * atlas.TexWidth + x] > 127 ? 1 : 0;
      }
    }
    return sum;
  };
  // At least half as much again: if the plain glyph covers 100 pixels, the thick one must cover
  // more than 150.
  EXPECT_GT(covered(*thick), covered(*thin) * 3 / 2);
  ImGui::DestroyContext();
}

struct NameCase {
  const char* name;
  const char* normal;
};

// The folder goes, with either kind of slash, then the ending, the case, and the marks _ and -:
// "UI\Icons\Stone.PNG" becomes "stone". Spelling is not mended: "Caol" stays "caol", so the
// painter has to know it beside "coal".
TEST(IconNames, AreMatchedLoosely) {
  const NameCase cases[] = {{"coin", "coin"},
                            {"Crystal_Red", "crystalred"},
                            {"icons/wood.png", "wood"},
                            {"UI\\Icons\\Stone.PNG", "stone"},
                            {"crystal-violet", "crystalviolet"},
                            {"Caol", "caol"},
                            {"", ""}};
  for (const NameCase& c : cases) {
    EXPECT_EQ(IconPainter::Normalize(c.name), c.normal) << c.name;
  }
}

// Every resource kind of the save game has an icon; an unknown name draws a placeholder.
TEST(IconNames, EveryResourceAndControlIconDraws) {
  ImGui::CreateContext();
  ImGui::GetIO().Fonts->Build();
  ImDrawList list(ImGui::GetDrawListSharedData());
  list._ResetForNewFrame();
  list.PushClipRectFullScreen();
  // The corners run from the lower-left by way of the right side to the upper-left.
  const engine::UiQuad quad{{{0, 64}, {64, 64}, {64, 0}, {0, 0}}};
  for (const char* name :
       {"Coin",        "Wood",          "Stone",   "Caol",  "Iron",  "CrystalRed", "CrystalGreen",
        "CrystalBlue", "CrystalViolet", "coal",    "ring",  "gear",  "close",      "check",
        "arrow",       "pointer",       "display", "star",  "heart", "play",       "video",
        "pause",       "plus",          "lock",    "music", "sound", "vibration"}) {
    // The icons pile up in one list, so each has to be seen by the growth it causes.
    const int before = list.VtxBuffer.Size;
    EXPECT_TRUE(IconPainter::Knows(name)) << name;
    EXPECT_TRUE(IconPainter::Draw(list, quad, name, glm::vec4(1))) << name;
    EXPECT_GT(list.VtxBuffer.Size, before) << name;
  }
  EXPECT_FALSE(IconPainter::Knows("dragon"));
  const int before = list.VtxBuffer.Size;
  // False says the name is unknown, not that nothing was drawn.
  EXPECT_FALSE(IconPainter::Draw(list, quad, "dragon", glm::vec4(1)));
  EXPECT_GT(list.VtxBuffer.Size, before);  // the placeholder
  list.PopClipRect();
  ImGui::DestroyContext();
}

}  // namespace
