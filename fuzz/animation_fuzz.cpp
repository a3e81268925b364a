// Feeds arbitrary bytes to the skeleton and atlas readers, as a broken or hostile animation file
// would: reading may throw DataError, never crash, leak or misbehave. What reads is
// sampled through its animations and resolved against an atlas read from the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/animation/animation_player.h"
#include "platform/animation/armature_component.h"
#include "platform/animation/skeleton_reader.h"
#include "platform/animation/texture_atlas.h"
#include "platform/resources/data_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<const platform::TextureAtlasData> atlas;
    try {
        atlas = std::make_shared<platform::TextureAtlasData>(
            platform::ReadTextureAtlas(text, "Animations/f/f_tex", "f", 1));
    } catch (const platform::DataError&) {
        atlas = std::make_shared<platform::TextureAtlasData>();
    }
    try {
        auto skeleton = std::make_shared<platform::SkeletonData>(
            platform::ReadSkeletonData(text, "Animations/f/f_ske", "f", 0.01f));
        platform::Pose pose;
        for (const platform::ArmatureData& armature : skeleton->armatures) {
            for (const platform::AnimationData& animation : armature.animations) {
                for (const float frame :
                     {-1.0f, 0.0f, animation.duration / 3, animation.duration}) {
                    platform::SamplePose(armature, &animation, frame, pose);
                }
            }
            platform::ArmatureComponent::Resolve(skeleton, armature, atlas);
        }
    } catch (const platform::DataError&) {
    }
    return 0;
}
