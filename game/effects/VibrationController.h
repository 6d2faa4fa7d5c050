#pragma once

#include <cstdint>

namespace engine {
class Scene;
class Vibration;
}  // namespace engine

namespace Effects {

// Short pulses of the device's vibration, through the platform's vibration service: the phone's
// vibrator, a gamepad's rumble on the desktop. The scene names the service when it is built
// (VibrationLink); without one, or with the player's switch off, nothing is sent.
//
// The calls are static; what they act on belongs to the active scene (engine::Scene::Active()):
// each scene has its own service and its own switch, which starts on.
class VibrationController {
 public:
  // The pulse every booking the player feels is confirmed with.
  static constexpr int64_t kBookingPulseMs = 30;

  // The player's vibration setting; no pulse is sent while it is false.
  static bool CanVibration();
  static void SetCanVibration(bool on);

  static void Use(engine::Scene& scene, engine::Vibration* service);
  static engine::Vibration* Service(engine::Scene& scene);

  // Whether the platform's service can vibrate: the phone's vibrator; on the desktop, whether a
  // gamepad that rumbles is there.
  static bool HasVibrator();
  // Whether the game runs on Android; the desktop build answers false.
  static bool isAndroid();
  static void Vibrate(int64_t milliseconds);
  // Stops a pulse under way, whatever the switch says.
  static void Cancel();

 private:
  // What a scene keeps.
  struct Link {
    engine::Vibration* vibrator = nullptr;
    bool canVibration = true;
  };
  static Link& Active();
};

}  // namespace Effects
