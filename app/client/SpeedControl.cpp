/*
 * Keeps a chosen speed index and a separate pause flag, and turns keys, gamepad buttons and clicks
 * into changes of the two. Because pausing leaves the index alone, going on returns to the speed
 * chosen before. No input touches the clock by itself: a change reaches it with the next Apply.
 * Draw lays out the on-screen buttons and records the window's size in size_, which LiftOver then
 * uses to work out the lift to hand to a later Draw.
 */
#include "app/client/SpeedControl.h"

#include <imgui.h>

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiView.h"

namespace {

constexpr float kButton = 34;  // side of a button, in window points
constexpr float kMargin = 8;   // from the window's edges and from what it keeps clear of
constexpr ImU32 kLit = IM_COL32(240, 200, 80, 255);
constexpr ImU32 kDim = IM_COL32(235, 235, 235, 220);

// Play triangles, one for 1×, two for 2×, three for 4×; two bars for pause.
void DrawSymbol(ImDrawList& draw, ImVec2 min, ImVec2 max, int triangles, ImU32 colour) {
  const float height = (max.y - min.y) * 0.44f;
  const float top = (min.y + max.y - height) * 0.5f;
  if (triangles == 0) {
    const float middle = (min.x + max.x) * 0.5f;
    const float bar = height * 0.3f;
    // Each bar is `bar` wide with 1.2 bars of space between them, placed evenly about the middle.
    draw.AddRectFilled({middle - bar * 1.6f, top}, {middle - bar * 0.6f, top + height}, colour);
    draw.AddRectFilled({middle + bar * 0.6f, top}, {middle + bar * 1.6f, top + height}, colour);
    return;
  }
  const float width = height * 0.6f;
  // The triangles touch, so the row is `triangles` widths long and starts half of that left of the
  // centre.
  float x = (min.x + max.x - width * static_cast<float>(triangles)) * 0.5f;
  for (int i = 0; i < triangles; ++i, x += width) {
    draw.AddTriangleFilled({x, top}, {x + width, top + height * 0.5f}, {x, top + height}, colour);
  }
}

}  // namespace

// A speed other than 2 or 4 selects index 0, so 3 runs at 1×, and 0 gives the same index but
// paused.
void SpeedControl::Start(int speed) {
  paused_ = speed == 0;
  Choose(speed == 4 ? 2 : speed == 2 ? 1 : 0);
}

// The clamp lets Faster ask for one past the end: from index 2 it asks for 3 and stays at 2.
// Callers that also want the game to run must clear paused_ themselves.
void SpeedControl::Choose(int index) {
  index_ = std::clamp(index, 0, static_cast<int>(kSpeeds.size()) - 1);
}

// While paused, the first press just goes on at the kept speed; the next one raises it.
void SpeedControl::Faster() {
  if (paused_) {
    paused_ = false;
  } else {
    Choose(index_ + 1);
  }
}

// Pause is the step below 1×. Slower while paused at 4× still lowers the index to 2×, and the
// pause stays until something ends it.
void SpeedControl::Slower() {
  if (index_ == 0) {
    paused_ = true;
  } else {
    Choose(index_ - 1);
  }
}

void SpeedControl::Apply(engine::Time& time) const {
  time.SetPlaySpeed(PlaySpeed());
}

// The speed keys clear the pause after Choose, which leaves it as it was, so pressing 1 while
// paused starts the game at 1×.
bool SpeedControl::HandleKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_1:
    case SDLK_KP_1:
      Choose(0);
      paused_ = false;
      return true;
    case SDLK_2:
    case SDLK_KP_2:
      Choose(1);
      paused_ = false;
      return true;
    case SDLK_4:
    case SDLK_KP_4:
      Choose(2);
      paused_ = false;
      return true;
    case SDLK_0:
    case SDLK_KP_0:
    case SDLK_PAUSE:
      TogglePause();
      return true;
    default:
      return false;
  }
}

bool SpeedControl::HandleButton(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      Faster();
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      Slower();
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      TogglePause();
      return true;
    default:
      return false;
  }
}

// Tests each placeholder against the place the control would take with the lift found so far. With
// a window 800 high, a control 50 high and a banner from 740 to 800, the control would span 742 to
// 792, so the lift becomes 60 and its bottom edge moves to 732, kMargin above the banner.
float SpeedControl::LiftOver(const engine::SceneObject& placeholders,
                             const engine::UiView& view) const {
  float lift = 0;
  for (size_t i = 0; i < placeholders.ChildCount(); ++i) {
    const engine::SceneObject& shown = placeholders.Child(i);
    const auto* rect = shown.GetComponent<engine::UiRect>();
    engine::UiQuad quad;
    if (!shown.ActiveInHierarchy() || rect == nullptr ||
        !engine::UiLayout::ScreenQuad(*rect, view, quad)) {
      continue;
    }
    // The upright box round all four corners, so a turned placeholder is covered too.
    glm::vec2 min = quad.corner[0];
    glm::vec2 max = quad.corner[0];
    for (const glm::vec2& corner : quad.corner) {
      min = glm::min(min, corner);
      max = glm::max(max, corner);
    }
    const float bottom = view.screenSize.y - kMargin - lift;
    // Passing this test means min.y lies above the control's bottom edge, so the new lift is
    // larger than the old one by more than kMargin; the lift never shrinks during the loop.
    if (min.x < kMargin + size_.x && max.y > bottom - size_.y && min.y < bottom) {
      lift = view.screenSize.y - min.y;  // its bottom margin above the placeholder's top
    }
  }
  return lift;
}

void SpeedControl::Draw(ImFont* font, float lift) {
  const ImGuiViewport& viewport = *ImGui::GetMainViewport();
  // The bottom left corner (over a banner there): the HUD keeps its buttons at the top and the
  // sides, the promo panel its version text at the bottom right.
  ImGui::SetNextWindowPos(
      {viewport.WorkPos.x + kMargin, viewport.WorkPos.y + viewport.WorkSize.y - kMargin - lift},
      ImGuiCond_Always, {0, 1});
  // The SetNextWindow calls act on the next Begin, so they must stay ahead of it.
  ImGui::SetNextWindowBgAlpha(0.45f);
  constexpr ImGuiWindowFlags kFlags =
      ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
      ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
      ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;
  if (font != nullptr) {
    ImGui::PushFont(font);
  }
  if (ImGui::Begin("##speed", nullptr, kFlags)) {
    // Taken inside the window, since the automatic resizing fits it to its contents and the font.
    size_ = {ImGui::GetWindowSize().x, ImGui::GetWindowSize().y};
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    // Button 0 is pause and button n selects speed index n - 1, hence the <= in the loop.
    for (int button = 0; button <= static_cast<int>(kSpeeds.size()); ++button) {
      if (button > 0) {
        ImGui::SameLine(0, 4);
      }
      // The buttons share the label "##b"; the pushed number gives each its own ImGui id.
      ImGui::PushID(button);
      // Worked out before the click is handled, so a click shows as lit from the next frame.
      const bool lit = button == 0 ? paused_ : !paused_ && index_ == button - 1;
      if (ImGui::InvisibleButton("##b", {kButton * 1.3f, kButton})) {
        if (button == 0) {
          TogglePause();
        } else {
          Choose(button - 1);
          paused_ = false;
        }
      }
      const ImVec2 min = ImGui::GetItemRectMin();
      const ImVec2 max = ImGui::GetItemRectMax();
      const ImU32 back = ImGui::IsItemHovered() ? IM_COL32(255, 255, 255, 60)
                         : lit                  ? IM_COL32(255, 255, 255, 35)
                                                : IM_COL32(0, 0, 0, 0);
      draw.AddRectFilled(min, max, back, 6);
      // The lowest 8 points are kept out of the symbol's box to leave room for the label.
      DrawSymbol(draw, min, {max.x, max.y - 8}, button == 3 ? 3 : button, lit ? kLit : kDim);
      const char* label = button == 0 ? "" : button == 1 ? "1x" : button == 2 ? "2x" : "4x";
      const ImVec2 size = ImGui::CalcTextSize(label);
      draw.AddText({(min.x + max.x - size.x) * 0.5f, max.y - size.y + 1}, lit ? kLit : kDim, label);
      ImGui::PopID();
    }
  }
  // ImGui needs End after every Begin, even one that returned false, so it stands outside the if.
  ImGui::End();
  if (font != nullptr) {
    ImGui::PopFont();
  }
}
