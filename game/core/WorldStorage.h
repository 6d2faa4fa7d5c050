#pragma once

namespace Common {

// A named configuration asset without fields or operations. The world controller names it; it
// carries no data.
class WorldStorage {};

}  // namespace Common
