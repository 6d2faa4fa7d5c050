#pragma once

namespace UserInterface {

// The longest time a screen's animation or wait may be tuned to, in seconds: longer than any
// should take, so a slip of the pen in scene/screens.json is reported rather than waited out.
inline constexpr float kLongestScreenTime = 600;

}  // namespace UserInterface
