/*
 * Paints a scene's UI into an ImGui draw list. Draw walks the canvases and hands each element to
 * DrawElement, which draws its image, then its text, and recolours the new vertices if a mesh
 * effect is enabled; joysticks and the focus frame follow on top. Shapes are outlined in a unit
 * square in uv_, mapped to the screen by MapPath into path_, then filled or stroked. The buffers
 * uv_, path_, lines_, mesh_ and textStart_ are shared by all these steps, so each result must be
 * used before the next shape or text overwrites it.
 */
#include "app/client/UiDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "app/client/FontAtlas.h"
#include "app/client/IconPainter.h"
#include "app/client/TextLines.h"
#include "engine/input/Joystick.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMeshEffect.h"
#include "engine/ui/UiText.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// DrawText leaves out text that would be larger than this on screen.
constexpr float kMaxTextPixels = 400;

ImU32 ToColor(const glm::vec4& c) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f), std::clamp(c.z, 0.0f, 1.0f),
             std::clamp(c.w, 0.0f, 1.0f)));
}

glm::vec4 ToVec(const engine::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// The part of the unit square a horizontal or vertical fill leaves showing.
struct Region {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// In the unit square y grows towards the top, so a fill from the top keeps the upper end: an
// amount of 0.25 leaves y from 0.75 to 1. An origin that doesn't fit the direction counts as left
// or bottom. A radial method gets the whole square.
Region FillRegion(const engine::UiImage& image) {
  using Method = engine::UiImage::FillMethod;
  using Origin = engine::UiImage::FillOrigin;
  Region r;
  const float f = image.FillAmount();
  const Origin origin = image.GetFillOrigin();
  if (image.GetFillMethod() == Method::Horizontal) {
    if (origin == Origin::Right) {
      r.x0 = 1 - f;
    } else {
      r.x1 = f;
    }
  } else if (image.GetFillMethod() == Method::Vertical) {
    if (origin == Origin::Top) {
      r.y0 = 1 - f;
    } else {
      r.y1 = f;
    }
  }
  return r;
}

// The angle at which a radial fill begins, in radians counter-clockwise from the right, matching
// the unit square's upward y.
float RadialStart(engine::UiImage::FillOrigin origin) {
  switch (origin) {
    case engine::UiImage::FillOrigin::Right:
      return 0;
    case engine::UiImage::FillOrigin::Top:
      return kPi / 2;
    case engine::UiImage::FillOrigin::Left:
      return kPi;
    case engine::UiImage::FillOrigin::Bottom:
      return -kPi / 2;
  }
  return kPi / 2;
}

}  // namespace

// The tint of the selectable's current state applies just where the element is marked as having
// its own. It multiplies all four channels, and the element's alpha then fades the result further.
glm::vec4 UiDrawer::ImageColor(const engine::UiImage& image, const engine::UiElement& element) {
  glm::vec4 color = ToVec(image.GetColor());
  if (element.ownSelectable && element.selectable != nullptr) {
    color *= ToVec(element.selectable->Tint(element.selectable->VisualState()));
  }
  color.w *= element.alpha;
  return color;
}

// `align` counts row by row from the top left: 5 gives column 2 and row 1, so right and middle. An
// 80 by 20 text in a 200 by 40 box at the origin then starts at (120, 10). A text larger than its
// box makes the difference negative and, when centred, spills over evenly on both sides.
glm::vec2 UiDrawer::AlignText(int align, glm::vec2 boxMin, glm::vec2 boxMax, glm::vec2 size) {
  const float column = static_cast<float>(align % 3) * 0.5f;
  const float row = static_cast<float>(align / 3) * 0.5f;
  return {boxMin.x + (boxMax.x - boxMin.x - size.x) * column,
          boxMin.y + (boxMax.y - boxMin.y - size.y) * row};
}

// Going through quad.Point lets the same unit-square outline serve any quad. The previous path is
// lost.
void UiDrawer::MapPath(const engine::UiQuad& quad) {
  path_.clear();
  for (const glm::vec2 uv : uv_) {
    const glm::vec2 p = quad.Point(uv);
    path_.push_back({p.x, p.y});
  }
}

// The outline has to be convex, which is why DrawImage cuts a pie into pieces before calling this.
void UiDrawer::FillPath(ImDrawList& list, ImU32 color) {
  if (path_.size() >= 3) {
    list.AddConvexPolyFilled(path_.data(), static_cast<int>(path_.size()), color);
  }
}

void UiDrawer::DrawImage(const engine::UiImage& image, const engine::UiElement& element,
                         ImDrawList& list) {
  using Shape = engine::UiImage::Shape;
  const glm::vec4 color = ImageColor(image, element);
  const engine::UiQuad& quad = element.quad;
  const float width = quad.Width();
  const float height = quad.Height();
  // An alpha of 0.002 is about half of one 8-bit step. Stopping here also means the code below can
  // divide by width and height and count on a fill above zero.
  if (color.w <= 0.002f || width < 0.5f || height < 0.5f || image.FillAmount() <= 0) {
    return;
  }
  // An icon is not cut by the fill amount; it is drawn whole as long as the amount is above zero.
  if (image.GetShape() == Shape::Icon) {
    IconPainter::Draw(list, quad, image.Icon(), color);
    return;
  }
  const ImU32 col = ToColor(color);
  // A radial fill at its full amount is no longer a pie and takes the ordinary path for its shape.
  const bool radial =
      image.GetFillMethod() == engine::UiImage::FillMethod::Radial && image.FillAmount() < 1;
  const bool round = image.GetShape() == Shape::Circle || image.GetShape() == Shape::Ring;
  // Segments grow with the longer side: 100 pixels give 35, anything up to 45 pixels gives 16, and
  // 64 is reached at about 183.
  const int segments = std::clamp(static_cast<int>(std::max(width, height) * 0.35f), 16, 64);
  if (image.GetShape() == Shape::Ring) {
    // A ring is a thick line round the middle of its band.
    const float band = std::clamp(image.RingThickness(), 0.01f, 1.0f) * 0.5f;
    // The line's middle runs half a band inside the edge, so its outer side touches the square's.
    // A thickness of 0.4 gives a band of 0.2 and r of 0.4, so the ring covers radii 0.3 to 0.5.
    const float r = 0.5f - band * 0.5f;
    const float sweep = radial ? image.FillAmount() * 2 * kPi : 2 * kPi;
    const float start = RadialStart(image.GetFillOrigin());
    // Angles grow counter-clockwise, so a clockwise fill steps them downwards.
    const float dir = image.FillClockwise() ? -1.0f : 1.0f;
    uv_.clear();
    // An open arc needs its end point as well. A closed ring leaves it out, because it would
    // repeat the first point and the Closed flag already joins the ends.
    const int count = radial ? segments + 1 : segments;
    for (int i = 0; i < count; ++i) {
      const float a = start + dir * sweep * static_cast<float>(i) / static_cast<float>(segments);
      uv_.push_back({0.5f + std::cos(a) * r, 0.5f + std::sin(a) * r});
    }
    MapPath(quad);
    // The stroke is as wide as the band measured on the shorter side, and at least one pixel so a
    // thin ring stays visible.
    list.AddPolyline(path_.data(), static_cast<int>(path_.size()), col,
                     radial ? ImDrawFlags_None : ImDrawFlags_Closed,
                     std::max(1.0f, band * std::min(width, height)));
    return;
  }
  if (radial) {
    // A pie from the origin, in pieces of at most a quarter turn so each piece is convex.
    const float start = RadialStart(image.GetFillOrigin());
    const float dir = image.FillClockwise() ? -1.0f : 1.0f;
    const float sweep = image.FillAmount() * 2 * kPi;
    // Rounded up so no piece exceeds a quarter turn: an amount of 0.6 is 2.4 quarters, giving 3
    // pieces of 72 degrees. The amount is above zero here, so there is at least one piece.
    const int pieces = static_cast<int>(std::ceil(sweep / (kPi / 2)));
    for (int piece = 0; piece < pieces; ++piece) {
      const float a0 = sweep * static_cast<float>(piece) / static_cast<float>(pieces);
      const float a1 = sweep * static_cast<float>(piece + 1) / static_cast<float>(pieces);
      // Each piece starts at the centre, followed by 17 points along the edge.
      uv_.assign(1, {0.5f, 0.5f});
      for (int i = 0; i <= 16; ++i) {
        const float a = start + dir * (a0 + (a1 - a0) * static_cast<float>(i) / 16.0f);
        const glm::vec2 d{std::cos(a), std::sin(a)};
        // Without a round shape the ray runs to the square's border: straight right that is 0.5,
        // at 45 degrees 0.707, which is the corner.
        const float reach = round ? 0.5f : 0.5f / std::max(std::abs(d.x), std::abs(d.y));
        uv_.push_back(glm::vec2(0.5f) + d * reach);
      }
      MapPath(quad);
      FillPath(list, col);
    }
    return;
  }
  const Region r = FillRegion(image);
  uv_.clear();
  if (round) {
    for (int i = 0; i < segments; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      uv_.push_back({std::clamp(0.5f + std::cos(a) * 0.5f, r.x0, r.x1),
                     std::clamp(0.5f + std::sin(a) * 0.5f, r.y0, r.y1)});
    }
  } else if (image.GetShape() == Shape::RoundedRect) {
    const float radius = std::max(0.0f, image.CornerRadius() * element.unitPixels);
    // The pixel radius becomes a separate share of each side, so corners stay round on a long box:
    // 10 pixels on a 200 by 50 box give 0.05 and 0.2. Each share stops at half of the part that
    // shows, so opposite corners can't overlap when the box is small or barely filled.
    const float ru = std::min(radius / width, (r.x1 - r.x0) * 0.5f);
    const float rv = std::min(radius / height, (r.y1 - r.y0) * 0.5f);
    // The order matches the quarter turns below: corner 0 sweeps from 0 to 90 degrees about the
    // upper right centre, corner 1 goes on at the upper left, and so on. Another order would make
    // the outline cross itself.
    const glm::vec2 centres[4] = {{r.x1 - ru, r.y1 - rv},
                                  {r.x0 + ru, r.y1 - rv},
                                  {r.x0 + ru, r.y0 + rv},
                                  {r.x1 - ru, r.y0 + rv}};
    for (int corner = 0; corner < 4; ++corner) {
      for (int i = 0; i <= 6; ++i) {
        const float a = (static_cast<float>(corner) + static_cast<float>(i) / 6.0f) * kPi / 2;
        uv_.push_back(centres[corner] + glm::vec2(std::cos(a) * ru, std::sin(a) * rv));
      }
    }
  } else {
    uv_ = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
  }
  MapPath(quad);
  FillPath(list, col);
}

void UiDrawer::DrawText(const engine::UiText& text, const engine::UiElement& element,
                        ImDrawList& list, FontAtlas& fonts) {
  const std::string& s = text.Text();
  const float pixels = text.FontSize() * element.unitPixels;
  glm::vec4 color = ToVec(text.GetColor());
  color.w *= element.alpha;
  if (s.empty() || pixels < 2 || pixels > kMaxTextPixels || color.w <= 0.002f) {
    return;
  }
  fonts.Notice(s);
  ImFont* font = fonts.Font();
  const engine::UiQuad& quad = element.quad;
  const glm::vec2 half{quad.Width() * 0.5f, quad.Height() * 0.5f};
  // On a screen-space canvas the text is placed in the quad's bounds. On other canvases it gets an
  // upright box of the quad's width and height about its centre.
  const glm::vec2 boxMin = element.canvas->Mode() == engine::UiCanvas::RenderMode::ScreenSpace
                               ? quad.Min()
                               : quad.Center() - half;
  const glm::vec2 boxMax = element.canvas->Mode() == engine::UiCanvas::RenderMode::ScreenSpace
                               ? quad.Max()
                               : quad.Center() + half;
  // At least one font size wide, so a very narrow box still takes about one character a line. Zero
  // stands for no wrapping.
  const float wrap = text.Wrap() ? std::max(boxMax.x - boxMin.x, pixels) : 0.0f;
  const char* begin = s.data();
  glm::vec2 size{0, 0};
  if (wrap > 0) {
    // Our own line breaks: Chinese text breaks between characters, but never puts a full stop or
    // a comma at the start of a line.
    const float scale = pixels / font->FontSize;
    // GetCharAdvance answers for the font's own size, so the advance is scaled to the size drawn.
    // The lines come back as byte offsets into `s`.
    TextLines::Break(
        s, wrap,
        [font, scale](uint32_t c) { return font->GetCharAdvance(static_cast<ImWchar>(c)) * scale; },
        lines_);
    for (const TextLines::Line& line : lines_) {
      size.x = std::max(size.x, line.width);
    }
    // Lines are one font size apart, the same step the draw lambda uses; three lines at 20 pixels
    // make 60.
    size.y = pixels * static_cast<float>(lines_.size());
  } else {
    // Without wrapping the whole text is a single entry, even if it holds line breaks: ImGui
    // handles those itself, both in measuring and in drawing.
    const ImVec2 measured = font->CalcTextSizeA(pixels, 1e9f, 0, begin, begin + s.size());
    size = {measured.x, measured.y};
    lines_.clear();
    lines_.push_back({0, s.size(), measured.x});
  }
  const glm::vec2 at = AlignText(static_cast<int>(text.Alignment()), boxMin, boxMax, size);
  // Draws the laid-out block once, shifted by `offset`. AlignText has placed the block as a whole,
  // so its lines share one left edge.
  const auto draw = [&](ImFont* face, glm::vec2 offset, ImU32 shade) {
    for (size_t i = 0; i < lines_.size(); ++i) {
      const float y = at.y + offset.y + pixels * static_cast<float>(i);
      list.AddText(face, pixels, {at.x + offset.x, y}, shade, begin + lines_[i].begin,
                   begin + lines_[i].end);
    }
  };
  if (text.Outline()) {
    if (ImFont* outline = fonts.OutlineFont()) {
      // The thickened glyphs, once, in the outline's colour.
      draw(outline, {0, 0}, ToColor({0.05f, 0.05f, 0.08f, color.w * 0.9f}));
    } else {
      // With no outline font, eight shifted copies stand in for it, drawn first so the text itself
      // lies over them. The shift is at least a pixel, or small text would show no outline.
      const float o = std::max(1.0f, pixels * FontAtlas::kOutlineShare);
      const ImU32 shade = ToColor({0.05f, 0.05f, 0.08f, color.w * 0.8f});
      const glm::vec2 offsets[8] = {{-o, 0},  {o, 0},  {0, -o}, {0, o},
                                    {-o, -o}, {o, -o}, {-o, o}, {o, o}};
      for (const glm::vec2 d : offsets) {
        draw(font, d, shade);
      }
    }
  }
  textStart_ = list.VtxBuffer.Size;  // the text's own mesh, without its outline
  draw(font, {0, 0}, ToColor(color));
  ++stats_.texts;
}

// Recolours the vertices from index `first` to the end of the list, so it has to run before
// anything else is added. The effect sees positions in the quad's own coordinates, and just the
// colours are copied back; a moved vertex has no effect. ModifyMesh must keep the vertices' number
// and order, since they are matched by index.
void UiDrawer::ApplyEffect(const engine::UiMeshEffect& effect, const engine::UiElement& element,
                           ImDrawList& list, int first) {
  const int count = list.VtxBuffer.Size - first;
  // Happens when the image was skipped, for instance as too small or fully transparent.
  if (count <= 0) {
    return;
  }
  mesh_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const ImDrawVert& v = list.VtxBuffer[first + i];
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
    mesh_[static_cast<size_t>(i)] = {element.quad.Local({v.pos.x, v.pos.y}), {c.x, c.y, c.z, c.w}};
  }
  effect.ModifyMesh(mesh_, {element.quad.Width(), element.quad.Height()});
  for (int i = 0; i < count; ++i) {
    list.VtxBuffer[first + i].col = ToColor(ToVec(mesh_[static_cast<size_t>(i)].color));
  }
}

bool UiDrawer::DrawElement(const engine::UiElement& element, ImDrawList& list, FontAtlas& fonts) {
  if (element.alpha <= 0.002f) {
    return false;  // nothing below an invisible element shows
  }
  ++stats_.elements;
  const auto* effect = element.object->GetComponent<engine::UiMeshEffect>();
  if (effect != nullptr && !effect->IsActiveAndEnabled()) {
    effect = nullptr;
  }
  const auto* image = element.object->GetComponent<engine::UiImage>();
  if (image != nullptr && image->IsActiveAndEnabled()) {
    // Noted before drawing, so the effect touches this image's vertices and not those of earlier
    // elements.
    const int first = list.VtxBuffer.Size;
    DrawImage(*image, element, list);
    if (effect != nullptr) {
      ApplyEffect(*effect, element, list, first);
    }
  }
  const auto* text = element.object->GetComponent<engine::UiText>();
  if (text != nullptr && text->IsActiveAndEnabled()) {
    // DrawText sets this when it really draws. Without the reset, a skipped text would leave the
    // start of an earlier one, and the effect would recolour everything drawn since.
    textStart_ = -1;
    DrawText(*text, element, list, fonts);
    if (effect != nullptr && textStart_ >= 0) {
      ApplyEffect(*effect, element, list, textStart_);
    }
  }
  return true;
}

void UiDrawer::DrawJoysticks(engine::Scene& scene, ImDrawList& list) {
  // Cleared once before the loop, which relies on each root adding its joysticks to the same list.
  joysticks_.clear();
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    scene.Root(i).GetComponentsInChildren<engine::Joystick>(joysticks_);
  }
  for (const engine::Joystick* joystick : joysticks_) {
    if (!joystick->IsActiveAndEnabled() || !joystick->BackgroundVisible()) {
      continue;
    }
    const ImVec2 c{joystick->backgroundCenter.x, joystick->backgroundCenter.y};
    const float r = joystick->backgroundRadius;
    list.AddCircleFilled(c, r, IM_COL32(20, 24, 32, 70), 48);
    list.AddCircle(c, r, IM_COL32(255, 255, 255, 150), 48, std::max(2.0f, r * 0.05f));
    const glm::vec2 h = joystick->backgroundCenter + joystick->HandleOffset();
    // The knob and both rims scale with the radius: at 100 the knob is 45, its rim 3 and the outer
    // rim 5. On a small stick the rims stop at a minimum width.
    list.AddCircleFilled({h.x, h.y}, r * 0.45f, IM_COL32(255, 255, 255, 190), 32);
    list.AddCircle({h.x, h.y}, r * 0.45f, IM_COL32(40, 60, 90, 160), 32, std::max(1.5f, r * 0.03f));
  }
}

// The order of the steps is the stacking order: canvases as collected, joysticks over them, the
// focus frame last. The counts in stats_ start afresh with each call. `events` may be null, and
// then no focus frame is drawn.
void UiDrawer::Draw(engine::Scene& scene, const engine::UiView& view, ImDrawList& list,
                    FontAtlas& fonts, engine::UiEventSystem* events) {
  stats_ = {};
  engine::UiLayout::CollectCanvases(scene, canvases_);
  for (engine::UiCanvas* canvas : canvases_) {
    ++stats_.canvases;
    engine::UiLayout::Walk(*canvas, view,
                           [&](const engine::UiElement& e) { return DrawElement(e, list, fonts); });
  }
  DrawJoysticks(scene, list);
  engine::UiQuad focus;
  if (events != nullptr && events->SelectedQuad(focus)) {
    // The corners go round the square in order, so the closed line follows the selected quad's
    // edges without crossing.
    uv_ = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    MapPath(focus);
    list.AddPolyline(path_.data(), 4, IM_COL32(255, 230, 90, 230), ImDrawFlags_Closed, 3.0f);
  }
}
