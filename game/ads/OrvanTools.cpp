/*
 * Keeps one named canvas object for the publisher panels and fits it to the screen. Awake claims
 * the name and each Update compares the screen size with the last one fitted, touching the canvas
 * only on a change. Send finds the object by that name and turns a message into a call to Show,
 * which makes a panel on first use and reuses it afterwards.
 */
#include "game/ads/OrvanTools.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"

namespace OrvanAdManager {

// Sides up to 1920 give 0; 2400 gives 0.2 and 3840 gives 0.5. A screen without size gives 0
// instead of dividing by zero.
float OrvanTools::Match(glm::vec2 screen) {
  const float larger = std::max(screen.x, screen.y);
  return larger > 0 ? std::clamp(1 - 1920 / larger, 0.0f, 1.0f) : 0;
}

void OrvanTools::Awake() {
  engine::SceneObject* existing = GetScene().Find(kObjectName);
  if (existing != nullptr && existing != &Owner()) {
    GetScene().Destroy(Owner());
  }
  // Send looks the object up by this name, so it is set here whatever the object was called
  // before.
  Owner().SetName(kObjectName);
  FitCanvas();
}

void OrvanTools::Update() {
  FitCanvas();
}

void OrvanTools::FitCanvas() {
  const glm::vec2 screen = GetScene().Service<engine::UiEventSystem>().View().screenSize;
  if (screen == fittedTo_) {
    return;
  }
  fittedTo_ = screen;
  if (auto* canvas = Owner().GetComponent<engine::UiCanvas>()) {
    canvas->SetMatchWidthOrHeight(Match(screen));
  }
}

void OrvanTools::ShowPrivacyPolicy() {
  Show(privacyPolicy, privacyPolicyObj_);
}

void OrvanTools::ShowAgeAppropriateTips() {
  Show(AgeAppropriateTips, ageAppropriateTipsObj_);
}

void OrvanTools::Show(const std::string& templateName, engine::Ref<engine::SceneObject>& instance) {
  if (!instance) {
    engine::SceneObject* made = GetScene().Instantiate(templateName, &Owner());
    // `instance` stays empty on failure, so the next request tries the template again.
    if (made == nullptr) {
      return;
    }
    if (auto* rect = made->GetComponent<engine::UiRect>()) {
      rect->Stretch();
    }
    instance = *made;
  }
  // Runs on every show, so a scale left on the panel's root does not carry over.
  instance->SetLocalScale({1, 1, 1});
  instance->SetActive(true);
}

// Messages must match exactly. True means the message was taken, not that a panel appeared: Show
// returns quietly when its template cannot be made.
bool OrvanTools::Send(engine::Scene& scene, const std::string& message) {
  engine::SceneObject* object = scene.Find(kObjectName);
  OrvanTools* tools = object != nullptr ? object->GetComponent<OrvanTools>() : nullptr;
  if (tools == nullptr) {
    return false;
  }
  if (message == "ShowPrivacyPolicy") {
    tools->ShowPrivacyPolicy();
  } else if (message == "ShowAgeAppropriateTips") {
    tools->ShowAgeAppropriateTips();
  } else {
    return false;
  }
  return true;
}

}  // namespace OrvanAdManager
