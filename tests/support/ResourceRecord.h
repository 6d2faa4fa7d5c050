#pragma once

#include "game/core/ResourceType.h"
#include "game/resources/Resource.h"

namespace testsupport {

// A resource catalogue record of `type` whose flying pieces are copies of the template `piece`.
inline ResourcesCode::Resource ResourceRecord(Common::ResourceType type, const char* piece) {
  ResourcesCode::Resource record;
  record.ResourceType = type;
  record.Icon = "icon";
  record.ResourceMover = piece;
  return record;
}

}  // namespace testsupport
