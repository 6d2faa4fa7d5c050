#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiModal.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiView.h"

namespace engine {

class Scene;

// Routes pointer and gamepad input to the scene's UI widgets (a per-scene service:
// scene.Service<UiEventSystem>()).
//
// Pointers (the mouse is pointer 0, touches have their own ids): a press on a widget presses it,
// a release over the same widget clicks it; a press on a raycast-target image or text that
// belongs to no widget is taken too, so it does not reach the joystick. PointerDown answers
// whether the UI took the press.
//
// Gamepad: Navigate moves the selection to the nearest interactable widget in that direction
// (the first call selects one), Submit clicks the selected widget. While a window marked
// `UiModal` is shown, both stay inside the topmost one.
class UiEventSystem {
 public:
  static constexpr int kMaxPointers = 10;

  explicit UiEventSystem(Scene& scene);

  // The view the UI is laid out against; set once per frame before input is handed in.
  void SetView(const UiView& view) {
    view_ = view;
    stale_ = true;
  }
  const UiView& View() const { return view_; }

  bool PointerDown(int pointer, glm::vec2 screen);
  void PointerMove(int pointer, glm::vec2 screen);
  void PointerUp(int pointer, glm::vec2 screen);
  // A pointer lost without a release (window left, touch cancelled): no click.
  void PointerCancel(int pointer);
  // The mouse moving without a button: highlights the widget under it.
  void Hover(glm::vec2 screen);
  bool IsPointerCaptured(int pointer) const;

  // What a press at this point would hit: a widget, or a blocking element (hit true, widget
  // null), or nothing.
  struct Hit {
    bool hit = false;
    UiSelectable* selectable = nullptr;
    UiQuad quad{};
  };
  Hit HitTest(glm::vec2 screen);

  // Clicks the visible widget whose object is named `name` the way a finger would: a press and a
  // release at the middle of its quad, on pointer `pointer`; of several so named, the topmost
  // one that is usable and not covered. False (nothing pressed) when there is none.
  bool ClickByName(std::string_view name, int pointer = kMaxPointers - 1);
  // Where that click would land, in screen pixels; nothing when there is no such widget.
  std::optional<glm::vec2> ClickPoint(std::string_view name);

  // Hears every click a widget takes, by a pointer, Submit or ClickByName (a recording of the
  // run's inputs keeps them); one watcher, an empty one ends it.
  using ClickWatcher = std::function<void(const UiSelectable&)>;
  void WatchClicks(ClickWatcher watcher) { clickWatcher_ = std::move(watcher); }

  // The topmost modal window on the screen, or null.
  UiModal* TopModal();
  // The back key for the topmost modal window: true when one took it (and closed).
  bool BackToTopModal();

  void Navigate(glm::ivec2 direction);
  void Submit();
  UiSelectable* Selected() const { return selected_.Get(); }
  void Select(UiSelectable* selectable);
  // The selected widget's quad, for drawing a focus frame; false when nothing is selected.
  bool SelectedQuad(UiQuad& out);

 private:
  struct Pointer {
    bool down = false;
    bool blocked = false;
    Ref<UiSelectable> pressed;
    UiQuad quad{};
  };
  struct Candidate {
    UiSelectable* selectable;
    glm::vec2 center;
  };

  void Refresh(bool force);
  Hit HitTest(glm::vec2 screen, bool fresh);
  Pointer* Slot(int pointer);
  void SetState(UiSelectable* selectable, UiSelectable::State state);
  void GatherCandidates();
  bool InsideTopModal(const UiSelectable* selectable) const;

  Scene& scene_;
  UiView view_;
  uint64_t laidOutFrame_ = 0;
  bool stale_ = true;
  std::array<Pointer, kMaxPointers> pointers_{};
  Ref<UiSelectable> hovered_;
  Ref<UiSelectable> selected_;
  Ref<UiModal> topModal_;  // as of the last layout
  std::vector<UiCanvas*> canvases_;
  std::vector<UiElement> elements_;
  std::vector<Candidate> candidates_;
  ClickWatcher clickWatcher_;
};

}  // namespace engine
