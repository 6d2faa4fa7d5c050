/*
 * Turns a key press into one of two UI switches, and only while the component is active and
 * enabled; the hide key is tested first, so it wins if both fields hold the same key.
 */
#include "game/world/VideoMaker.h"

#include <cctype>

namespace Environment {

namespace {

bool SameKey(std::string_view a, std::string_view b) {
  // An empty name matches nothing, so a switch whose key is cleared cannot be raised.
  if (a.size() != b.size() || a.empty()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool VideoMaker::KeyPressed(std::string_view key) const {
  if (!IsActiveAndEnabled()) {
    return false;
  }
  if (SameKey(key, switchOffAllUIKey)) {
    SwitchOffAllUIAction.Raise();
    return true;
  }
  if (SameKey(key, switchOnAllUIKey)) {
    SwitchOnAllUIAction.Raise();
    return true;
  }
  return false;
}

}  // namespace Environment
