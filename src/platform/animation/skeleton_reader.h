#pragma once

#include <string>
#include <string_view>

#include "platform/animation/skeleton_data.h"

namespace platform {

// The skeleton data of a file in the format of docs/animation-format.md, loaded under `name`,
// every length multiplied by `scale`. Throws DataError naming `resourcePath`, the place
// and the fault: text that is not JSON, a missing or mistyped member, a bone whose parent does
// not come before it, a slot or timeline on a bone or slot that does not exist, keyframes out of
// order or past the animation's end.
SkeletonData ReadSkeletonData(std::string_view text, const std::string& resourcePath,
                              std::string name, float scale);

}  // namespace platform
