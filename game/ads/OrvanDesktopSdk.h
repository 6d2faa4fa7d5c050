#pragma once

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NativeBridge.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ads/OrvanAdSettings.h"

namespace engine {
class SceneObject;
class UiButton;
class UiText;
}  // namespace engine

namespace OrvanAdManager {

// The publisher's ad SDK as the desktop build has it: an in-process stand-in on the other side
// of the native bridge. It takes the same calls a phone's SDK takes (by method name, with the
// same arguments) and answers with the same messages to "SDKManager" carrying the same JSON
// reports, so everything above the bridge runs as on a phone. Its ads are placeholders drawn as
// the game's own UI on a canvas above everything:
//
// - banner, native banner, native patch and icon: strips and boxes at the screen's edges, drawn
//   under the publisher's privacy and age panels; the native ones have a close button that
//   reports their close ("60", "80"). The banner and the native banner share the one banner
//   place at the bottom: the newest shown is the one on screen, and the one it covered shows
//   again when it closes;
// - interstitial and native interstitial: a panel over a dimmed screen with a close button
//   ("30", "61");
// - rewarded video: the same with a countdown of `look.videoSeconds` seconds of real time; at
//   its end it reports "onAdComplete" ("40"), and closing reports "onAdClose" ("40") — closing
//   before the end earns nothing.
//
// A show for a slot that was never initialised with its kind, or while another full-screen ad is
// up, is answered with "onAdFailed". The back key (onQuitGame) closes a full-screen ad, and
// otherwise asks whether to quit; quitting runs `quitGame`.
class OrvanDesktopSdk : public engine::Component, public engine::NativeBridge {
 public:
  static constexpr const char* kStripsName = "OrvanDesktopSdkStrips";
  // The names of the buttons it shows (the full-screen ad's close, the strips' crosses, the quit
  // dialog's two): a run without the ad layer never has them on the screen.
  static constexpr std::string_view kCloseName = "AdClose";
  static constexpr std::string_view kCrossName = "Close";
  static constexpr std::string_view kQuitName = "QuitGame";
  static constexpr std::string_view kStayName = "StayInGame";
  static constexpr std::array<std::string_view, 4> kButtonNames = {kCloseName, kCrossName,
                                                                   kQuitName, kStayName};

  OrvanType::OrvanStandInLook look;
  std::function<void()> quitGame;  // the app's own quit; none: the dialog only closes
  // For runs nobody watches: a full-screen ad closes itself this many real seconds after it is
  // shown (a video after its countdown). 0: it waits for the player.
  float autoClose = 0;

  bool Call(std::string_view method, std::span<const Argument> arguments) override;
  void TakeMessages(std::vector<Message>& out) override;

  // What is on screen, for tests and the harness: the kind code of the full-screen ad ("30",
  // "61", "40") or empty, and the seconds its video still runs.
  const std::string& FullScreenType() const { return modalType_; }
  int FullScreenSlot() const { return modalSlot_; }
  float VideoLeft() const { return videoLeft_; }
  bool Showing(std::string_view part) const;
  bool QuitAsked() const;
  // The buttons a player presses.
  engine::UiButton* CloseButton() const;
  engine::UiButton* QuitButton() const;
  engine::UiButton* StayButton() const;
  // Makes the next show of any kind fail, as a phone without fill would.
  void FailNextShow() { failNext_ = true; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using Handler = void (OrvanDesktopSdk::*)(std::string_view, std::span<const Argument>);
  struct Method {
    std::string_view name;
    int strings;  // leading string arguments, then
    int numbers;  // integer arguments
    Handler handler;
  };
  static const std::vector<Method>& Methods();

  void Report(std::string_view message, std::string_view type, int slot, std::string_view msg = {});
  void Init(std::string_view method, std::span<const Argument> arguments);
  void ShowStrip(std::string_view method, std::span<const Argument> arguments);
  void CloseStrip(std::string_view method, std::span<const Argument> arguments);
  void ShowFullScreen(std::string_view method, std::span<const Argument> arguments);
  void CloseNativeInterstitial(std::string_view method, std::span<const Argument> arguments);
  void ShowFullVideo(std::string_view method, std::span<const Argument> arguments);
  void QuitGame(std::string_view method, std::span<const Argument> arguments);
  void Toast(std::string_view method, std::span<const Argument> arguments);
  void OpenFullScreen(const std::string& type, int slot, const std::string& title);
  void CloseFullScreen();
  void CloseStripByButton(std::string_view part, std::string_view type);
  void SetStripUp(std::string_view part, bool up);
  void Warn(const std::string& line) const;
  void Build();
  void BuildStrip(const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                  const std::string& text, bool closable);
  void BuildFullScreen();
  void BuildQuitDialog();
  engine::SceneObject* Part(std::string_view name) const;
  void SetCountdown();

  std::map<int, std::string> units_;  // slot -> the init method that made it
  std::vector<Message> outbox_;
  engine::Ref<engine::SceneObject> canvas_;
  engine::Ref<engine::SceneObject> strips_;  // the canvas of banners, patches and icons
  engine::Ref<engine::UiText> title_;
  engine::Ref<engine::UiText> countdown_;
  engine::Ref<engine::UiText> toast_;
  std::string modalType_;
  int modalSlot_ = 0;
  float videoLeft_ = 0;
  float modalUp_ = 0;
  int shownSeconds_ = -1;
  float toastLeft_ = 0;
  bool failNext_ = false;
  std::map<std::string, int> stripSlots_;  // strip -> the slot it shows
  std::vector<std::string> bottomUp_;      // banners up in the bottom place, the newest last
};

}  // namespace OrvanAdManager
