#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace OrvanAdManager {

// The publisher's screen canvas "OrvanTools", made by the ad layer at start: it holds the
// privacy policy and the age tips, each made from its template on first use and afterwards only
// shown again. Its canvas matches width or height by 1 - 1920 / L, L the larger side of the
// screen in pixels, kept up to date when the window changes size.
class OrvanTools : public engine::Component {
 public:
  static constexpr const char* kObjectName = "OrvanTools";
  static constexpr const char* kPrivacyTemplate = "OrvanPrivacyPolicy";
  static constexpr const char* kAgeTemplate = "OrvanAgeAppropriate";

  // The panel templates (in the scene's template library).
  std::string privacyPolicy = kPrivacyTemplate;
  std::string AgeAppropriateTips = kAgeTemplate;

  // The messages the publisher buttons send.
  void ShowPrivacyPolicy();
  void ShowAgeAppropriateTips();
  // Sends a named message to the scene object "OrvanTools"; false when there is none or it does
  // not take that message.
  static bool Send(engine::Scene& scene, const std::string& message);

  engine::SceneObject* PrivacyPolicyObj() const { return privacyPolicyObj_.Get(); }
  engine::SceneObject* AgeAppropriateTipsObj() const { return ageAppropriateTipsObj_.Get(); }

  static float Match(glm::vec2 screen);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(const std::string& templateName, engine::Ref<engine::SceneObject>& instance);
  void FitCanvas();

  engine::Ref<engine::SceneObject> privacyPolicyObj_;
  engine::Ref<engine::SceneObject> ageAppropriateTipsObj_;
  glm::vec2 fittedTo_{0, 0};
};

}  // namespace OrvanAdManager
