/*
 * Looks up animations, slots and armatures by exact name with linear scans that return the first
 * match.
 */
#include "platform/animation/skeleton_data.h"

namespace platform {

// The pointer refers into the vector, so it holds only while the armature lives and its animations
// are not added to or removed.
const AnimationData* ArmatureData::FindAnimation(std::string_view animation) const {
    for (const AnimationData& candidate : animations) {
        if (candidate.name == animation) {
            return &candidate;
        }
    }
    return nullptr;
}

// Gives the index that slot timelines store, or -1 when no slot has the name.
int ArmatureData::FindSlot(std::string_view slot) const {
    for (std::size_t index = 0; index < slots.size(); ++index) {
        if (slots[index].name == slot) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

const ArmatureData* SkeletonData::FindArmature(std::string_view armature) const {
    for (const ArmatureData& candidate : armatures) {
        if (candidate.name == armature) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace platform
