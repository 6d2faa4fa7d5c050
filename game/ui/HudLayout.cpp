#include "game/ui/HudLayout.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"

namespace UserInterface {

namespace {

// `rect` with its top-left corner `left` and `top` canvas units from the canvas's top-left.
void PlaceAt(engine::Ref<engine::UiRect>& ref, float left, float top, glm::vec2 size) {
  if (engine::UiRect* rect = ref.Get()) {
    rect->Place({0, 1}, {left, -top}, size);
  }
}

}  // namespace

void HudLayout::Start() {
  Arrange(engine::UiCanvas::kDefaultReferenceResolution);
}

void HudLayout::LateUpdate() {
  const engine::UiCanvas* on = canvas.Get();
  const auto* events = GetScene().FindService<engine::UiEventSystem>();
  if (on == nullptr || events == nullptr) {
    return;
  }
  const engine::UiView& view = events->View();
  const glm::vec2 size = glm::max(view.screenSize, glm::vec2(1)) / on->ScaleFactor(view);
  if (size != arranged_) {
    Arrange(size);
  }
}

void HudLayout::Arrange(glm::vec2 size) {
  arranged_ = size;
  ArrangeBand(size);
  ArrangeRight(size);
  ArrangeSettings(size);
}

void HudLayout::ArrangeBand(glm::vec2 size) {
  const float left = kLeft;
  const float right = std::max(size.x - kRight, left + 1);
  const float band = right - left;
  // Centred on the screen while that keeps it in the band, else centred in the band.
  const auto leftEdge = [&](float width) {
    const float middle = size.x * 0.5f;
    const bool fits = middle - width * 0.5f >= left && middle + width * 0.5f <= right;
    return (fits ? middle : (left + right) * 0.5f) - width * 0.5f;
  };
  const glm::vec2 dayBadge = sizes.day;
  const glm::vec2 badge = sizes.resourceOfTheDay;
  const float side = std::max(dayBadge.x, badge.x) + kGap;
  // The bar or the hint in the middle, the day left of it and the resource of the day right of
  // the bar, while that row fits the band; else the day and the resource of the day under it.
  const float widest = std::max(sizes.progress.x, sizes.hint.x);
  const bool oneRow = band - 2 * side >= kNarrowest;
  const float main = std::min(widest, oneRow ? band - 2 * side : band);
  const float mainLeft = oneRow ? leftEdge(main + 2 * side) + side : leftEdge(main);

  PlaceAt(hint, mainLeft, 0, {std::min(sizes.hint.x, main), sizes.hint.y});
  const glm::vec2 bar{std::min(sizes.progress.x, main), sizes.progress.y};
  const float barLeft = mainLeft + (main - bar.x) * 0.5f;
  PlaceAt(progress, barLeft, kTop, bar);
  const float rowTop = std::max(sizes.hint.y, kTop + bar.y) + kGap;
  if (oneRow) {
    const float dayTop = kTop + (bar.y - dayBadge.y) * 0.5f;
    PlaceAt(day, mainLeft - side, std::max(dayTop, 0.0f), dayBadge);
    const float badgeTop = std::max(kTop + (bar.y - badge.y) * 0.5f, 0.0f);
    PlaceAt(resourceOfTheDay, barLeft + bar.x + kGap, badgeTop, badge);
  } else {
    const float pair = dayBadge.x + kGap + badge.x;
    const float pairLeft = leftEdge(pair);
    PlaceAt(day, pairLeft, rowTop, dayBadge);
    PlaceAt(resourceOfTheDay, pairLeft + dayBadge.x + kGap, rowTop, badge);
  }
  // The banner takes the bar's row while it shows (the bar is hidden meanwhile), no taller than
  // the hint: below the band's first row the island's bars stand, which it must not cover.
  const glm::vec2 bannerSize{std::min(sizes.banner.x, main),
                             std::min(sizes.banner.y, sizes.hint.y)};
  PlaceAt(banner, mainLeft + (main - bannerSize.x) * 0.5f, 0, bannerSize);
}

void HudLayout::ArrangeRight(glm::vec2 size) {
  const float edge = size.x - kEdge;
  PlaceAt(settings, edge - sizes.settings.x, kEdge, sizes.settings);
  // The coin button a little above the middle of the height and the gauge below it, as long as
  // the settings button above leaves room (the desktop's icon ad stands under it).
  const float coinTop =
      std::max(size.y * 0.5f - 80 - sizes.coin.y * 0.5f, kEdge + sizes.settings.y + kIconAdRoom);
  PlaceAt(coin, edge - sizes.coin.x, coinTop, sizes.coin);
  const float gaugeTop =
      std::max(size.y * 0.5f + 140 - sizes.gauge.y * 0.5f, coinTop + sizes.coin.y + kGap);
  PlaceAt(gauge, edge - 30 - sizes.gauge.x, gaugeTop, sizes.gauge);
}

void HudLayout::ArrangeSettings(glm::vec2 size) {
  engine::UiRect* frame = settingsFrame.Get();
  const engine::UiRect* window = settingsWindow.Get();
  if (frame == nullptr || window == nullptr) {
    return;
  }
  const glm::vec2 natural = glm::max(window->SizeDelta(), glm::vec2(1));
  const float top = std::max(sizes.hint.y, kTop + sizes.progress.y) + kGap;
  const float bottom = std::max(size.y - kBannerAdRoom, top + 1);
  const glm::vec2 room{std::max(size.x - 2 * kEdge, 1.0f), bottom - top};
  const float fit = std::min({1.0f, room.x / natural.x, room.y / natural.y});
  frame->SetAnchors({0, 1}, {0, 1});
  frame->SetPivot({0.5f, 0.5f});
  frame->SetAnchoredPosition({size.x * 0.5f, -(top + bottom) * 0.5f});
  frame->SetSizeDelta(natural);
  frame->Owner().SetLocalScale({fit, fit, 1});
}

}  // namespace UserInterface
