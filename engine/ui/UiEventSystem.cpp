/*
 * Flattens the scene's canvases into a list of hittable elements in draw order and answers
 * pointer, hover and navigation input from it. Presses search the list from the back, so what is
 * drawn last wins; the pressed widget is kept in its pointer's slot until release or cancel.
 * Navigation filters the same list down to reachable widgets and scores them by position. The list
 * and the topmost modal are only as fresh as the last Refresh, so code that reads them refreshes
 * first.
 */
#include "engine/ui/UiEventSystem.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/scene/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {

bool BlocksPointer(const SceneObject& object) {
  const auto* image = object.GetComponent<UiImage>();
  if (image != nullptr && image->IsActiveAndEnabled() && image->RaycastTarget()) {
    return true;
  }
  const auto* text = object.GetComponent<UiText>();
  return text != nullptr && text->IsActiveAndEnabled() && text->RaycastTarget();
}

bool Usable(const UiSelectable* selectable) {
  return selectable != nullptr && selectable->IsActiveAndEnabled() && selectable->Interactable();
}

}  // namespace

UiEventSystem::UiEventSystem(Scene& scene) : scene_(scene) {
  canvases_.reserve(16);
  elements_.reserve(256);
  candidates_.reserve(64);
}

// Rebuilds elements_ and topModal_ together, in canvas draw order, parents before children.
void UiEventSystem::Refresh(bool force) {
  // Mouse moves reuse the layout for the rest of a frame (objects destroyed in a frame go only at
  // its end); presses, releases and navigation lay out afresh, so a panel shown by a click counts
  // at once.
  const uint64_t frame = scene_.GetTime().FrameCount();
  if (!force && !stale_ && laidOutFrame_ == frame) {
    return;
  }
  stale_ = false;
  laidOutFrame_ = frame;
  elements_.clear();
  topModal_.Reset();
  UiLayout::CollectCanvases(scene_, canvases_);
  for (UiCanvas* canvas : canvases_) {
    UiLayout::Walk(*canvas, view_, [this](const UiElement& element) {
      // A blocking image inside a button is listed too; its selectable is then the nearest widget
      // above, so pressing the image presses the button.
      if (element.ownSelectable || BlocksPointer(*element.object)) {
        elements_.push_back(element);
      }
      if (auto* modal = element.object->GetComponent<UiModal>();
          modal != nullptr && modal->Enabled()) {
        topModal_.Reset(modal);  // later ones draw on top
      }
      return true;
    });
  }
}

UiModal* UiEventSystem::TopModal() {
  Refresh(true);
  return topModal_.Get();
}

// Only the topmost modal is asked. One without a back callback returns false, so the key passes on
// instead of reaching a modal beneath.
bool UiEventSystem::BackToTopModal() {
  UiModal* modal = TopModal();
  if (modal == nullptr || !modal->TakesBack()) {
    return false;
  }
  modal->Back();
  return true;
}

// Reads topModal_ as the last layout left it, so callers refresh first. Without a modal everything
// counts as inside, even null.
bool UiEventSystem::InsideTopModal(const UiSelectable* selectable) const {
  const UiModal* modal = topModal_.Get();
  if (modal == nullptr) {
    return true;
  }
  const SceneObject& window = modal->Owner();
  return selectable != nullptr &&
         (&selectable->Owner() == &window || selectable->Owner().IsChildOf(window));
}

std::optional<glm::vec2> UiEventSystem::ClickPoint(std::string_view name) {
  Refresh(true);
  for (size_t i = elements_.size(); i-- > 0;) {
    const UiElement& element = elements_[i];
    if (!element.ownSelectable || element.object->Name() != name) {
      continue;
    }
    const glm::vec2 middle = element.quad.Center();
    // The hit test must reuse the layout just built: a forced one would clear elements_ while
    // `element` still refers into it.
    if (!Usable(element.selectable) || HitTest(middle, false).selectable != element.selectable) {
      continue;  // another of that name may be the one on show
    }
    return middle;
  }
  return std::nullopt;
}

// The press lays out and hit-tests again, and the release goes through PointerUp, so states and
// the click watcher behave as for a real pointer.
bool UiEventSystem::ClickByName(std::string_view name, int pointer) {
  const std::optional<glm::vec2> middle = ClickPoint(name);
  if (!middle || !PointerDown(pointer, *middle)) {
    return false;
  }
  PointerUp(pointer, *middle);
  return true;
}

UiEventSystem::Hit UiEventSystem::HitTest(glm::vec2 screen) {
  return HitTest(screen, true);
}

UiEventSystem::Hit UiEventSystem::HitTest(glm::vec2 screen, bool fresh) {
  Refresh(fresh);
  for (size_t i = elements_.size(); i-- > 0;) {
    if (elements_[i].quad.Contains(screen)) {
      return {true, elements_[i].selectable, elements_[i].quad};
    }
  }
  return {};
}

// Null for ids outside 0 to kMaxPointers - 1; callers then ignore the pointer.
UiEventSystem::Pointer* UiEventSystem::Slot(int pointer) {
  return pointer >= 0 && pointer < kMaxPointers ? &pointers_[static_cast<size_t>(pointer)]
                                                : nullptr;
}

void UiEventSystem::SetState(UiSelectable* selectable, UiSelectable::State state) {
  if (selectable != nullptr) {
    selectable->SetState(state);
  }
}

bool UiEventSystem::PointerDown(int pointer, glm::vec2 screen) {
  Pointer* slot = Slot(pointer);
  if (slot == nullptr) {
    return false;
  }
  const Hit hit = HitTest(screen);
  *slot = {};
  if (!hit.hit) {
    return false;
  }
  // Set for blocked presses as well, so IsPointerCaptured stays true until the release even though
  // no widget is pressed.
  slot->down = true;
  if (!Usable(hit.selectable)) {
    slot->blocked = true;  // taken, but nothing to press
    return true;
  }
  slot->pressed.Reset(hit.selectable);
  slot->quad = hit.quad;
  SetState(hit.selectable, UiSelectable::State::Pressed);
  hit.selectable->OnPointerDown(hit.quad.Local(screen));
  return true;
}

void UiEventSystem::PointerMove(int pointer, glm::vec2 screen) {
  Pointer* slot = Slot(pointer);
  if (slot == nullptr || !slot->down) {
    return;
  }
  // Drags are measured against the quad stored at the press, and go on outside it, where Local
  // leaves [0, 1]. A blocked press has no widget and stops here.
  if (UiSelectable* pressed = slot->pressed.Get(); Usable(pressed)) {
    pressed->OnDrag(slot->quad.Local(screen));
    SetState(pressed, slot->quad.Contains(screen) ? UiSelectable::State::Pressed
                                                  : UiSelectable::State::Normal);
  }
}

void UiEventSystem::PointerUp(int pointer, glm::vec2 screen) {
  Pointer* slot = Slot(pointer);
  if (slot == nullptr || !slot->down) {
    return;
  }
  // The slot is emptied before any callback runs, so a click handler already finds this pointer
  // released.
  UiSelectable* pressed = slot->pressed.Get();
  *slot = {};
  if (pressed == nullptr) {
    return;
  }
  const Hit hit = HitTest(screen);
  // Compares widgets, not elements: a release over another part of the same widget still clicks.
  const bool over = hit.hit && hit.selectable == pressed;
  // Only pointer 0, the mouse, can still hover after the release; other pointers leave the widget
  // Normal.
  SetState(pressed,
           over && pointer == 0 ? UiSelectable::State::Highlighted : UiSelectable::State::Normal);
  if (over && Usable(pressed)) {
    if (clickWatcher_) {
      clickWatcher_(*pressed);
    }
    pressed->OnClick();
  }
}

void UiEventSystem::PointerCancel(int pointer) {
  if (Pointer* slot = Slot(pointer)) {
    SetState(slot->pressed.Get(), UiSelectable::State::Normal);
    *slot = {};
  }
}

bool UiEventSystem::IsPointerCaptured(int pointer) const {
  return pointer >= 0 && pointer < kMaxPointers && pointers_[static_cast<size_t>(pointer)].down;
}

void UiEventSystem::Hover(glm::vec2 screen) {
  // While the mouse is held, PointerMove decides the pressed widget's look.
  if (pointers_[0].down) {
    return;
  }
  const Hit hit = HitTest(screen, false);
  UiSelectable* now = Usable(hit.selectable) ? hit.selectable : nullptr;
  UiSelectable* before = hovered_.Get();
  if (now == before) {
    return;
  }
  // Restores the old widget only if it still looks highlighted, so a Pressed or Selected state set
  // since then survives.
  if (before != nullptr && before->VisualState() == UiSelectable::State::Highlighted) {
    SetState(before, before == selected_.Get() ? UiSelectable::State::Selected
                                               : UiSelectable::State::Normal);
  }
  SetState(now, UiSelectable::State::Highlighted);
  hovered_.Reset(now);
}

void UiEventSystem::GatherCandidates() {
  Refresh(true);
  candidates_.clear();
  for (const UiElement& element : elements_) {
    // Only what the player can see and reach: nothing shrunk to nothing (a window scaling
    // out), nothing outside the topmost modal window.
    const bool seen = element.quad.Width() >= 1 && element.quad.Height() >= 1;
    if (element.ownSelectable && Usable(element.selectable) && seen &&
        InsideTopModal(element.selectable)) {
      candidates_.push_back({element.selectable, element.quad.Center()});
    }
  }
}

// Null clears the selection; the previous widget drops back to Normal.
void UiEventSystem::Select(UiSelectable* selectable) {
  UiSelectable* before = selected_.Get();
  if (before != nullptr && before != selectable) {
    SetState(before, UiSelectable::State::Normal);
  }
  selected_.Reset(selectable);
  SetState(selectable, UiSelectable::State::Selected);
}

void UiEventSystem::Navigate(glm::ivec2 direction) {
  GatherCandidates();
  UiSelectable* current = selected_.Get();
  const Candidate* from = nullptr;
  for (const Candidate& c : candidates_) {
    // `from` points into candidates_, which must not change until the scoring below is done.
    from = c.selectable == current ? &c : from;
  }
  if (from == nullptr) {
    // Nothing (still) selected: take the widget nearest the top-left corner.
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates_) {
      // Height counts four times as much as x: (400, 100) scores 200 and beats (0, 250) with 250.
      if (best == nullptr ||
          c.center.y + c.center.x * 0.25f < best->center.y + best->center.x * 0.25f) {
        best = &c;
      }
    }
    Select(best != nullptr ? best->selectable : nullptr);
    return;
  }
  // The selected widget gets sideways moves first; returning true uses the move up and the
  // selection stays.
  if (direction.y == 0 && direction.x != 0 && current->OnMoveHorizontal(direction.x)) {
    return;
  }
  const glm::vec2 dir = glm::normalize(glm::vec2(direction));  // screen y points down
  const Candidate* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Candidate& c : candidates_) {
    const glm::vec2 d = c.center - from->center;
    const float along = glm::dot(d, dir);
    // Skips widgets behind or level with the current one; they must lie over a pixel ahead.
    if (c.selectable == current || along <= 1.0f) {
      continue;
    }
    // Distance ahead plus twice the sideways offset. Moving right, a widget at (100, 30) scores
    // 160 and loses to one at (150, 0) with 150.
    const float score = along + 2.0f * std::abs(d.x * dir.y - d.y * dir.x);
    if (score < bestScore) {
      bestScore = score;
      best = &c;
    }
  }
  if (best != nullptr) {
    Select(best->selectable);
  }
}

void UiEventSystem::Submit() {
  UiSelectable* selected = selected_.Get();
  // Brings topModal_ up to date, so a selection left behind a newly opened window is not
  // submitted.
  Refresh(true);
  if (Usable(selected) && InsideTopModal(selected)) {
    if (clickWatcher_) {
      clickWatcher_(*selected);
    }
    selected->OnSubmit();
  }
}

// Computes the quad directly from the widget's UiRect, without the element list; false also when
// it has no UiRect or lies under no active canvas.
bool UiEventSystem::SelectedQuad(UiQuad& out) {
  UiSelectable* selected = selected_.Get();
  if (!Usable(selected)) {
    return false;
  }
  const auto* rect = selected->Owner().GetComponent<UiRect>();
  return rect != nullptr && UiLayout::ScreenQuad(*rect, view_, out);
}

}  // namespace engine
