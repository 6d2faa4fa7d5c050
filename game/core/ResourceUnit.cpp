/*
 * Stores a resource kind and its count exactly as given.
 */
#include "game/core/ResourceUnit.h"

namespace Common {

ResourceUnit::ResourceUnit(ResourceType type, int count) : type_(type), count_(count) {}

}  // namespace Common
