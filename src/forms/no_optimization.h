#pragma once

#include "platform/scene/behaviour.h"

namespace trio {

// Put on an element by its description, it keeps everything below the element anchored as it was
// generated: the layout pass stops here and removes the marker.
class NoOptimization : public platform::Behaviour {};

}  // namespace trio
