#pragma once

#include <string>
#include <vector>

#include "core/message_arg.h"

namespace testing_support {

// The effects the game asked for since a test cleared the list; a test subscribes OnEffect to
// Events::PlayEffect to hear them.
inline std::vector<std::string> effects;
inline void OnEffect(const trio::MessageArg& path) {
    effects.push_back(path.AsText());
}

}  // namespace testing_support
