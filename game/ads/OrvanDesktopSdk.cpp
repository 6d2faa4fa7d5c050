/*
 * Plays the ad SDK's part with placeholder strips, a full-screen panel, a quit dialog and a toast.
 * Call checks a method's arguments against a table and runs its handler; handlers change the UI
 * and queue reports in outbox_, where they wait for TakeMessages. An init call must claim a slot
 * in units_ before a show call for it can succeed. A non-empty modalType_ marks the one
 * full-screen ad that is up. Update runs the toast, video and auto-close timers, and calls have no
 * effect until Awake has built the UI.
 */
#include "game/ads/OrvanDesktopSdk.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModal.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/ads/CallBackInfo.h"
#include "game/ads/OrvanBridge.h"
#include "game/ads/OrvanUi.h"

namespace OrvanAdManager {
namespace {

constexpr int kSortOrder = 900;  // above every panel of the game
// Banners, patches and icons sit under the publisher's privacy and age panels (800), which a
// player opens on purpose and must read whole, and over the game's own screens.
constexpr int kStripSortOrder = 790;
constexpr float kToastSeconds = 2.5f;
constexpr glm::vec2 kStripSize{1000, 150};
constexpr glm::vec2 kPatchSize{420, 420};
constexpr glm::vec2 kIconSize{170, 170};
constexpr glm::vec2 kFullScreenPanel{1100, 680};
constexpr glm::vec2 kCloseSize{260, 96};
constexpr glm::vec2 kCrossSize{64, 64};

// The report kind of the full-screen and closable placeholders, by the show method.
struct ShowKind {
  std::string_view show;
  std::string_view init;
  std::string_view type;
};
constexpr ShowKind kFullScreen[] = {
    {"showInterstitialAd", "initInterstitialAd", "30"},
    {"showNativeInterstitialAd", "initNativeInterstitialAd", "61"},
    {"showRewardVideo", "initRewardVideo", "40"},
};
struct StripKind {
  std::string_view show;
  std::string_view close;
  std::string_view init;
  const char* part;
  std::string_view type;  // reported when its own close button is pressed; empty: no button
  bool bottom;            // shown in the one banner place at the bottom of the screen
};
// A part is both the scene object's name and the key in stripSlots_, so it must match the name
// Build gives the strip. The icon's empty close name matches no listed method, so no call takes it
// down.
constexpr StripKind kStrips[] = {
    {"showBanner", "closeBanner", "initBanner", "Banner", "", true},
    {"showNativeBanner", "closeNativeBanner", "initNativeBanner", "NativeBanner", "60", true},
    {"showNativePatch", "closeNativePatch", "initNativePatch", "NativePatch", "80", false},
    {"showSpecAd", "", "initSpecAd", "Icon", "", false},
};

const StripKind* StripNamed(std::string_view part) {
  for (const StripKind& kind : kStrips) {
    if (part == kind.part) {
      return &kind;
    }
  }
  return nullptr;
}

// The index is not checked and std::get throws on the wrong type, so handlers rely on Call having
// matched the arguments to the method's row.
int32_t Number(std::span<const engine::NativeBridge::Argument> arguments, size_t index) {
  return std::get<int32_t>(arguments[index]);
}

std::string_view Text(std::span<const engine::NativeBridge::Argument> arguments, size_t index) {
  return std::get<std::string_view>(arguments[index]);
}

}  // namespace

// A row holds the name, the number of leading strings, the number of integers after them, and the
// handler. Handlers read by fixed position, so the counts must cover what they read: Init takes
// text at 0 and the slot at 2.
const std::vector<OrvanDesktopSdk::Method>& OrvanDesktopSdk::Methods() {
  static const std::vector<Method> methods{
      {"initBanner", 2, 2, &OrvanDesktopSdk::Init},
      {"initInterstitialAd", 2, 2, &OrvanDesktopSdk::Init},
      {"initRewardVideo", 2, 2, &OrvanDesktopSdk::Init},
      {"initNativeBanner", 2, 2, &OrvanDesktopSdk::Init},
      {"initNativePatch", 2, 2, &OrvanDesktopSdk::Init},
      {"initNativeInterstitialAd", 2, 2, &OrvanDesktopSdk::Init},
      {"initSpecAd", 2, 2, &OrvanDesktopSdk::Init},
      {"initFullVideo", 2, 2, &OrvanDesktopSdk::Init},
      {"showBanner", 0, 1, &OrvanDesktopSdk::ShowStrip},
      {"closeBanner", 0, 1, &OrvanDesktopSdk::CloseStrip},
      {"showNativeBanner", 0, 1, &OrvanDesktopSdk::ShowStrip},
      {"closeNativeBanner", 0, 1, &OrvanDesktopSdk::CloseStrip},
      {"showNativePatch", 0, 1, &OrvanDesktopSdk::ShowStrip},
      {"closeNativePatch", 0, 1, &OrvanDesktopSdk::CloseStrip},
      {"showSpecAd", 0, 1, &OrvanDesktopSdk::ShowStrip},
      {"showInterstitialAd", 0, 1, &OrvanDesktopSdk::ShowFullScreen},
      {"showNativeInterstitialAd", 0, 1, &OrvanDesktopSdk::ShowFullScreen},
      {"showRewardVideo", 0, 1, &OrvanDesktopSdk::ShowFullScreen},
      {"closeNativeInterstitialAd", 0, 1, &OrvanDesktopSdk::CloseNativeInterstitial},
      {"showFullVideo", 0, 1, &OrvanDesktopSdk::ShowFullVideo},
      {"onQuitGame", 0, 0, &OrvanDesktopSdk::QuitGame},
      {"showToast", 1, 0, &OrvanDesktopSdk::Toast},
  };
  return methods;
}

bool OrvanDesktopSdk::Call(std::string_view method, std::span<const Argument> arguments) {
  for (const Method& known : Methods()) {
    if (known.name != method) {
      continue;
    }
    // For initBanner this asks for four arguments: 0 and 1 must hold text, 2 and 3 must not.
    bool fits = arguments.size() == static_cast<size_t>(known.strings + known.numbers);
    for (size_t i = 0; fits && i < arguments.size(); ++i) {
      const bool text = std::holds_alternative<std::string_view>(arguments[i]);
      fits = text == (i < static_cast<size_t>(known.strings));
    }
    if (!fits) {
      break;
    }
    // Before Awake sets canvas_ a well-formed call still returns true, but its handler does not
    // run and no report follows.
    if (canvas_) {
      (this->*known.handler)(method, arguments);
    }
    return true;
  }
  Warn("ad stand-in: no method " + std::string(method) + " with these arguments");
  return false;
}

// Appends in the order the reports were made and keeps what out already holds. Clearing outbox_
// afterwards means a report is handed over once.
void OrvanDesktopSdk::TakeMessages(std::vector<Message>& out) {
  for (Message& message : outbox_) {
    out.push_back(std::move(message));
  }
  outbox_.clear();
}

// Only queues the report, so the game's reaction cannot run in the middle of a handler's state
// change.
void OrvanDesktopSdk::Report(std::string_view message, std::string_view type, int slot,
                             std::string_view msg) {
  const CallBackInfo info{std::string(type), std::to_string(slot), std::string(msg)};
  outbox_.push_back({OrvanBridge::kObjectName, std::string(message), info.ToJson()});
}

// A banner that is up but covered by a newer one counts as not showing, because its object is
// inactive.
bool OrvanDesktopSdk::Showing(std::string_view part) const {
  const engine::SceneObject* found = Part(part);
  return found != nullptr && found->ActiveSelf();
}

bool OrvanDesktopSdk::QuitAsked() const {
  return Showing("QuitDialog");
}

// Looks under the ad canvas first, then under the strips' own canvas; null before Awake.
engine::SceneObject* OrvanDesktopSdk::Part(std::string_view name) const {
  engine::SceneObject* found = canvas_ ? canvas_->Find(name) : nullptr;
  return found == nullptr && strips_ ? strips_->Find(name) : found;
}

void OrvanDesktopSdk::Warn(const std::string& line) const {
  const AdManager* manager = AdManager::InstanceOf(GetScene());
  if (manager == nullptr || manager->isLog) {
    engine::Log::Warning(line);
  }
}

// The path must follow the names BuildFullScreen gives its objects, the last being kCloseName.
engine::UiButton* OrvanDesktopSdk::CloseButton() const {
  engine::SceneObject* close = Part("FullScreen/Panel/AdClose");
  return close != nullptr ? close->GetComponent<engine::UiButton>() : nullptr;
}

engine::UiButton* OrvanDesktopSdk::QuitButton() const {
  engine::SceneObject* quit = Part("QuitDialog/Panel/QuitGame");
  return quit != nullptr ? quit->GetComponent<engine::UiButton>() : nullptr;
}

engine::UiButton* OrvanDesktopSdk::StayButton() const {
  engine::SceneObject* stay = Part("QuitDialog/Panel/StayInGame");
  return stay != nullptr ? stay->GetComponent<engine::UiButton>() : nullptr;
}

// A slot holds one kind at a time: a second init replaces the first, and shows of the old kind
// then fail. Only the kinds in kFullScreen answer with onAdReady; strips and full-screen videos
// are recorded silently.
void OrvanDesktopSdk::Init(std::string_view method, std::span<const Argument> arguments) {
  const int slot = Number(arguments, 2);
  units_[slot] = std::string(method);
  for (const ShowKind& kind : kFullScreen) {
    if (kind.init == method) {
      Report("onAdReady", kind.type, slot, Text(arguments, 0));
    }
  }
}

void OrvanDesktopSdk::ShowStrip(std::string_view method, std::span<const Argument> arguments) {
  const int slot = Number(arguments, 0);
  for (const StripKind& kind : kStrips) {
    if (kind.show != method) {
      continue;
    }
    auto unit = units_.find(slot);
    // The slot must come from this kind's own init: one claimed by initBanner fails for
    // showNativeBanner. failNext_ forces a single failure and is used up by the next strip or
    // full-screen show.
    if (failNext_ || unit == units_.end() || unit->second != kind.init) {
      failNext_ = false;
      Warn("ad stand-in: " + std::string(method) + " for slot " + std::to_string(slot) +
           ", which is no such unit");
      // The plain banner and the icon have no kind code to report under, so their failure appears
      // only in the log.
      if (!kind.type.empty()) {
        Report("onAdFailed", kind.type, slot, "no fill");
      }
      return;
    }
    // A kind remembers just its latest slot: after shows for slots 3 and 5, closing 3 does nothing
    // and closing 5 hides the strip.
    stripSlots_[kind.part] = slot;
    SetStripUp(kind.part, true);
  }
}

// The banner place at the bottom holds one banner: the newest one shown covers the others, and
// when it closes the one it covered (if still up) shows again.
void OrvanDesktopSdk::SetStripUp(std::string_view name, bool up) {
  const StripKind* found = StripNamed(name);
  if (found == nullptr) {
    return;
  }
  const StripKind& kind = *found;
  if (!kind.bottom) {
    if (engine::SceneObject* part = Part(kind.part)) {
      part->SetActive(up);
    }
    return;
  }
  // Erasing first keeps a name in the list at most once and moves a repeated show to the end.
  // Banner then NativeBanner gives [Banner, NativeBanner], with only the last active; closing
  // NativeBanner leaves [Banner], which reappears.
  std::erase(bottomUp_, std::string(kind.part));
  if (up) {
    bottomUp_.emplace_back(kind.part);
  }
  for (const StripKind& other : kStrips) {
    engine::SceneObject* part = other.bottom ? Part(other.part) : nullptr;
    if (part != nullptr) {
      part->SetActive(!bottomUp_.empty() && bottomUp_.back() == other.part);
    }
  }
}

// A close asked for by the game is silent; for strips, onAdClose comes only from the cross button.
void OrvanDesktopSdk::CloseStrip(std::string_view method, std::span<const Argument> arguments) {
  const int slot = Number(arguments, 0);
  for (const StripKind& kind : kStrips) {
    if (kind.close == method && stripSlots_[kind.part] == slot) {
      SetStripUp(kind.part, false);
    }
  }
}

void OrvanDesktopSdk::CloseStripByButton(std::string_view part, std::string_view type) {
  SetStripUp(part, false);
  Report("onAdClose", type, stripSlots_[std::string(part)]);
}

void OrvanDesktopSdk::ShowFullScreen(std::string_view method, std::span<const Argument> arguments) {
  const int slot = Number(arguments, 0);
  for (const ShowKind& kind : kFullScreen) {
    if (kind.show != method) {
      continue;
    }
    auto unit = units_.find(slot);
    const bool known = unit != units_.end() && unit->second == kind.init;
    // A second ad is refused while one is up, and the open one is left untouched. A forced failure
    // of a known unit also reads "busy", since "no such unit" is kept for a slot this kind's init
    // did not claim.
    if (failNext_ || !known || !modalType_.empty()) {
      failNext_ = false;
      Report("onAdFailed", kind.type, slot, known ? "busy" : "no such unit");
      return;
    }
    const std::string& title = kind.type == OrvanBridge::kRewardVideo    ? look.video
                               : kind.type == OrvanBridge::kInterstitial ? look.interstitial
                                                                         : look.nativeInterstitial;
    OpenFullScreen(std::string(kind.type), slot, title);
  }
}

void OrvanDesktopSdk::OpenFullScreen(const std::string& type, int slot, const std::string& title) {
  modalType_ = type;
  modalSlot_ = slot;
  title_->SetText(title);
  const bool video = type == OrvanBridge::kRewardVideo;
  videoLeft_ = video ? static_cast<float>(look.videoSeconds) : 0;
  modalUp_ = 0;
  // -1 matches no real count, so SetCountdown writes the text even when it equals the previous
  // ad's.
  shownSeconds_ = -1;
  countdown_->Owner().SetActive(video);
  SetCountdown();
  Part("FullScreen")->SetActive(true);
  outbox_.push_back({OrvanBridge::kObjectName, "onAdShow", ""});  // it carries nothing
  GetScene().Service<engine::UiEventSystem>().Select(CloseButton());
}

// The close button, the back key, auto-close and the game's close call all end here, with one
// onAdClose per ad. A reward video closed before its countdown ends sends no onAdComplete, which
// tells an abandoned ad from a watched one.
void OrvanDesktopSdk::CloseFullScreen() {
  if (modalType_.empty()) {
    return;
  }
  Part("FullScreen")->SetActive(false);
  // The report takes its kind from modalType_, so it must go out before the clear that frees the
  // place for the next ad.
  Report("onAdClose", modalType_, modalSlot_);
  modalType_.clear();
  videoLeft_ = 0;
}

// Ignored unless the open ad has this kind and slot, so a late close cannot take down another ad.
// Unlike a strip's close call, it does report onAdClose.
void OrvanDesktopSdk::CloseNativeInterstitial(std::string_view,
                                              std::span<const Argument> arguments) {
  if (modalType_ == OrvanBridge::kNativeInterstitial && modalSlot_ == Number(arguments, 0)) {
    CloseFullScreen();
  }
}

void OrvanDesktopSdk::ShowFullVideo(std::string_view, std::span<const Argument>) {
  Warn("ad stand-in: full-screen videos are not offered");
}

void OrvanDesktopSdk::QuitGame(std::string_view, std::span<const Argument>) {
  if (!modalType_.empty()) {
    CloseFullScreen();  // the back key leaves a full-screen ad first
    return;
  }
  engine::SceneObject* dialog = Part("QuitDialog");
  if (dialog == nullptr) {
    return;
  }
  // Each call flips the dialog, so a second one dismisses it.
  dialog->SetActive(!dialog->ActiveSelf());
  if (dialog->ActiveSelf()) {
    GetScene().Service<engine::UiEventSystem>().Select(StayButton());
  }
}

// A new toast replaces the text and restarts the time; toasts do not queue.
void OrvanDesktopSdk::Toast(std::string_view, std::span<const Argument> arguments) {
  toast_->SetText(std::string(Text(arguments, 0)));
  toast_->Owner().SetActive(true);
  toastLeft_ = kToastSeconds;
}

// Unscaled time keeps ads and toasts running while game time is slowed or stopped. The toast is
// handled before the early return because it must also expire with no ad open.
void OrvanDesktopSdk::Update() {
  const float real = GetScene().GetTime().UnscaledDeltaTime();
  if (toastLeft_ > 0) {
    toastLeft_ -= real;
    if (toastLeft_ <= 0) {
      toast_->Owner().SetActive(false);
    }
  }
  if (modalType_.empty()) {
    return;
  }
  modalUp_ += real;
  if (videoLeft_ > 0) {
    videoLeft_ -= real;
    // Runs once per video: with videoLeft_ at zero the countdown branch is not entered again.
    if (videoLeft_ <= 0) {
      videoLeft_ = 0;
      Report("onAdComplete", OrvanBridge::kRewardVideo, modalSlot_, "watched");
    }
    SetCountdown();
  }
  // With a 5-second video and autoClose at 2, the ad stays until the video ends, and onAdComplete
  // precedes onAdClose. At zero or less the ad waits to be closed.
  if (autoClose > 0 && videoLeft_ <= 0 && modalUp_ >= autoClose) {
    CloseFullScreen();
  }
}

void OrvanDesktopSdk::SetCountdown() {
  // Rounding up keeps 1 on screen until the time is over: 4.2 shows 5 and 0.3 shows 1. The text is
  // rewritten only when the whole second changes.
  const int seconds = static_cast<int>(std::ceil(videoLeft_));
  if (seconds == shownSeconds_) {
    return;
  }
  shownSeconds_ = seconds;
  if (seconds <= 0) {
    countdown_->SetText(look.rewarded);
    return;
  }
  char text[160];
  // look.countdown is itself the format and must take exactly one int; longer results are cut to
  // fit the buffer.
  std::snprintf(text, sizeof text, look.countdown.c_str(), seconds);
  countdown_->SetText(text);
}

void OrvanDesktopSdk::Awake() {
  canvas_ = Owner();
  Owner().AddComponent<engine::UiCanvas>().SetSortOrder(kSortOrder);
  Owner().AddComponent<engine::UiRect>().Stretch();
  // The strips draw in a canvas of their own, under the publisher's panels.
  engine::SceneObject& strips = GetScene().CreateObject(kStripsName);
  strips.AddComponent<engine::UiCanvas>().SetSortOrder(kStripSortOrder);
  strips.AddComponent<engine::UiRect>().Stretch();
  // Must be set before Build, which places the strips under it.
  strips_ = strips;
  Build();
}

// The strips hang under a scene object of their own, not under the owner, so it is destroyed here
// if it still exists.
void OrvanDesktopSdk::OnDestroy() {
  if (engine::SceneObject* strips = strips_.Get()) {
    GetScene().Destroy(*strips);
  }
}

void OrvanDesktopSdk::Build() {
  // The two bottom strips share one rectangle, which is why SetStripUp leaves at most one of them
  // active.
  BuildStrip("Banner", {0.5f, 0}, {0, 10}, kStripSize, look.banner, false);
  BuildStrip("NativeBanner", {0.5f, 0}, {0, 10}, kStripSize, look.nativeBanner, true);
  BuildStrip("NativePatch", {1, 0.5f}, {-240, 0}, kPatchSize, look.nativePatch, true);
  BuildStrip("Icon", {1, 1}, {-110, -200}, kIconSize, look.icon, false);
  BuildFullScreen();
  BuildQuitDialog();
  engine::SceneObject& toast = OrvanUi::Element(Owner(), "Toast", {0.5f, 1}, {0, -90}, {900, 90});
  OrvanUi::Panel(toast, look.panel);
  toast_ = OrvanUi::Label(toast, "", look.textSize, look.text);
  toast.SetActive(false);
}

void OrvanDesktopSdk::BuildStrip(const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                                 glm::vec2 size, const std::string& text, bool closable) {
  engine::SceneObject& strip = OrvanUi::Element(*strips_, name, anchor, offset, size);
  OrvanUi::Panel(strip, look.panel);
  engine::SceneObject& label = OrvanUi::Fill(strip, "Text");
  OrvanUi::Label(label, text, look.textSize * 0.8f, look.accent);
  if (closable) {
    engine::SceneObject& cross =
        OrvanUi::Element(strip, std::string(kCrossName), {1, 1}, {-40, -40}, kCrossSize);
    auto& button = OrvanUi::Button(cross, "×", look.textSize, look.backdrop, look.text);
    const StripKind* kind = StripNamed(name);
    const std::string type(kind != nullptr ? kind->type : "");
    // Captured by value, because the click comes after these parameters are gone.
    button.OnClicked().AddListener([this, name, type] { CloseStripByButton(name, type); });
  }
  strip.SetActive(false);
}

void OrvanDesktopSdk::BuildFullScreen() {
  engine::SceneObject& screen = OrvanUi::Fill(Owner(), "FullScreen");
  screen.AddComponent<engine::UiModal>();  // the back key goes on to the SDK, which closes it
  OrvanUi::Panel(screen, look.backdrop);
  screen.GetComponent<engine::UiImage>()->SetShape(engine::UiImage::Shape::Rect);
  engine::SceneObject& panel =
      OrvanUi::Element(screen, "Panel", {0.5f, 0.5f}, {0, 0}, kFullScreenPanel);
  OrvanUi::Panel(panel, look.panel);
  engine::SceneObject& title = OrvanUi::Element(panel, "Title", {0.5f, 1}, {0, -120}, {1000, 120});
  title_ = OrvanUi::Label(title, "", look.textSize * 1.4f, look.accent);
  engine::SceneObject& countdown =
      OrvanUi::Element(panel, "Countdown", {0.5f, 0.5f}, {0, 20}, {1000, 100});
  countdown_ = OrvanUi::Label(countdown, "", look.textSize, look.text);
  engine::SceneObject& close =
      OrvanUi::Element(panel, std::string(kCloseName), {0.5f, 0}, {0, 90}, kCloseSize);
  OrvanUi::Button(close, look.close, look.textSize, look.accent, look.backdrop)
      .OnClicked()
      .AddListener([this] { CloseFullScreen(); });
  screen.SetActive(false);
}

void OrvanDesktopSdk::BuildQuitDialog() {
  engine::SceneObject& screen = OrvanUi::Fill(Owner(), "QuitDialog");
  screen.AddComponent<engine::UiModal>();  // the back key goes on to the SDK, which closes it
  OrvanUi::Panel(screen, look.backdrop);
  screen.GetComponent<engine::UiImage>()->SetShape(engine::UiImage::Shape::Rect);
  engine::SceneObject& panel = OrvanUi::Element(screen, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 460});
  OrvanUi::Panel(panel, look.panel);
  engine::SceneObject& question =
      OrvanUi::Element(panel, "Question", {0.5f, 1}, {0, -130}, {800, 140});
  OrvanUi::Label(question, look.quitQuestion, look.textSize * 1.2f, look.text);
  engine::SceneObject& quit =
      OrvanUi::Element(panel, std::string(kQuitName), {0.5f, 0}, {-170, 100}, kCloseSize);
  OrvanUi::Button(quit, look.quit, look.textSize, look.accent, look.backdrop)
      .OnClicked()
      .AddListener([this] {
        // Hidden before the callback runs, so the dialog does not stay open if quitGame returns.
        // With no callback set, the button just closes the dialog.
        Part("QuitDialog")->SetActive(false);
        if (quitGame) {
          quitGame();
        }
      });
  engine::SceneObject& stay =
      OrvanUi::Element(panel, std::string(kStayName), {0.5f, 0}, {170, 100}, kCloseSize);
  OrvanUi::Button(stay, look.stay, look.textSize, look.text, look.backdrop)
      .OnClicked()
      .AddListener([this] { Part("QuitDialog")->SetActive(false); });
  screen.SetActive(false);
}

}  // namespace OrvanAdManager
