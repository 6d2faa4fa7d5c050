/*
 * Keeps the tile kinds in the order they were added, with a second list of name and value pairs
 * beside them. Add fills both together, so they stay in step.
 */
#include "game/core/HexKinds.h"

#include <algorithm>

namespace Common {

bool HexKinds::Add(const HexKind& kind) {
  const bool taken = std::any_of(kinds_.begin(), kinds_.end(), [&](const HexKind& known) {
    return known.type == kind.type || known.name == kind.name;
  });
  if (taken || kind.name.empty() || static_cast<int>(kind.type) < 0) {
    return false;
  }
  kinds_.push_back(kind);
  names_.push_back({kind.name, kind.type});
  return true;
}

const HexKind* HexKinds::Find(Environment::HexType type) const {
  const auto found = std::find_if(kinds_.begin(), kinds_.end(),
                                  [type](const HexKind& kind) { return kind.type == type; });
  // Points into the vector, so a later Add may leave it dangling.
  return found == kinds_.end() ? nullptr : &*found;
}

std::string HexKinds::NamesHoldingResource() const {
  return JoinNames(&HexKind::holdsResource);
}

std::string HexKinds::NamesGrowingNodes() const {
  return JoinNames(&HexKind::growsNodes);
}

std::string HexKinds::JoinNames(bool HexKind::*trait) const {
  std::vector<std::string_view> names;
  for (const HexKind& kind : kinds_) {
    if (kind.*trait) {
      names.push_back(kind.name);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The separator depends on the place: three names give "A, B and C", two give "A and B", none
    // gives an empty text.
    text += i == 0 ? "" : (i + 1 == names.size() ? " and " : ", ");
    text += names[i];
  }
  return text;
}

}  // namespace Common
