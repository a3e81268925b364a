/*
 * Builds each emoji of the catalogue and checks its animation data: the face centred on the
 * collider offset, a set face width, and an endless loop in which several bones move. The rest
 * pose is sampled once per emoji and serves twice, first to locate the face and then as the
 * baseline for the frames of the loop. The fixture changes a global layout height, so it saves the
 * old value and puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/helper.h"
#include "forms/xml_renderer.h"
#include "platform/animation/animation_factory.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"

namespace trio {
namespace {

// The built emoji of resources/Animations, as the game loads them.
class EmojiArtTest : public ::testing::Test {
  protected:
    EmojiArtTest() : referenceHeight_(XmlRenderer::RequiredReferenceHeight()) {
        XmlRenderer::SetRequiredReferenceHeight(static_cast<float>(platform::Screen::height()));
    }
    // This body runs before the scene member is destroyed, so the factory is cleared while the
    // scene still exists.
    ~EmojiArtTest() override {
        XmlRenderer::SetRequiredReferenceHeight(referenceHeight_);
        platform::AnimationFactory::Clear();
    }

    platform::Scene scene;

  private:
    float referenceHeight_;
};

TEST_F(EmojiArtTest, EveryFaceSitsOnItsColliderAndEveryLoopMovesItsParts) {
    for (const auto& [emoji, info] : Helper::EmojiDict()) {
        SCOPED_TRACE(info.Name);
        platform::ArmatureComponent& armature = Helper::GetAnimatedEmoji(emoji, 1);
        const platform::ArmatureData& data = armature.armature();
        EXPECT_EQ(data.name, info.Name);
        const platform::AnimationData* loop = data.FindAnimation("animation0");
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(loop->playTimes, 0) << "loops for ever";

        // At rest the face picture, 6.44 units wide, is centred on the collider.
        const int face = data.FindSlot("face");
        // An assertion, since the index is used on `slots` below. A failure ends the whole test
        // and leaves later emoji unchecked.
        ASSERT_GE(face, 0);
        platform::Pose pose;
        platform::SamplePose(data, nullptr, 0, pose);
        const platform::Vec2 centre =
            pose.boneToArmature[data.slots[face].bone].Apply(data.slots[face].position);
        EXPECT_NEAR(centre.x, info.Offset.x, 1e-4f);
        EXPECT_NEAR(centre.y, info.Offset.y, 1e-4f);
        const platform::AtlasRegion* picture = armature.atlas().FindRegion("face");
        ASSERT_NE(picture, nullptr);
        // 6.44 * 340 / 322 is 6.8, so the full picture passes at a width of about 6.78 to 6.82
        // units.
        const float faceWidth = picture->pixels.width * data.scale / armature.atlas().scale;
        EXPECT_NEAR(faceWidth * 322 / 340, 6.44f, 0.02f) << "the drawing's margin left out";

        // Through the loop the body bounces and at least two parts move of their own.
        std::set<std::size_t> moved;
        // Samples whole frames from 0 up to but not including the duration; a duration of 0
        // samples none and fails the counts below.
        for (float frame = 0; frame < loop->duration; frame += 1) {
            platform::Pose at;
            platform::SamplePose(data, loop, frame, at);
            for (std::size_t bone = 0; bone < data.bones.size(); ++bone) {
                const platform::Pose::Bone& now = at.bones[bone];
                const platform::Pose::Bone& rest = pose.bones[bone];
                const float change = std::abs(now.position.x - rest.position.x) +
                                     std::abs(now.position.y - rest.position.y) +
                                     std::abs(now.rotation - rest.rotation) +
                                     std::abs(now.scale.x - rest.scale.x) +
                                     std::abs(now.scale.y - rest.scale.y);
                if (change > 0.01f) {
                    moved.insert(bone);
                }
            }
        }
        // Bone 1 is taken as the body, so this depends on the order of bones in the data.
        EXPECT_TRUE(moved.contains(1)) << "the body bounces";
        EXPECT_GE(moved.size(), 3u) << "the body and at least two parts move";
    }
}

}  // namespace
}  // namespace trio
