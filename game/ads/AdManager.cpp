#include "game/ads/AdManager.h"

#include <utility>

namespace OrvanAdManager {

AdManager* AdManager::Instance() {
  return instance_;
}

void AdManager::Request(const std::string& key, Completion completion) {
  if (AdManager* manager = Instance()) {
    manager->ShowAD(key, std::move(completion));
  } else if (completion) {
    completion();
  }
}

void AdManager::RequestBanner(const std::string& key, bool able) {
  if (AdManager* manager = Instance()) {
    manager->ShowBannerAble(key, able);
  }
}

void AdManager::ShowAD(const std::string& /*key*/, Completion completion) {
  if (completion) {
    completion();
  }
}

void AdManager::ShowBannerAble(const std::string& /*key*/, bool /*able*/) {}

void AdManager::Awake() {
  if (instance_ == nullptr) {
    instance_ = this;
  }
}

void AdManager::OnDestroy() {
  if (instance_ == this) {
    instance_ = nullptr;
  }
}

}  // namespace OrvanAdManager
