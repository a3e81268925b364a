/*
 * Builds the animated emoji from one table that maps an emoji to its resource names and collider
 * offset. A build loads the skeleton and the atlas under the entry's name, assembles the armature
 * by that name, then sizes it to the screen height and adds its collider and behaviour. The check
 * walks the same table with the same load calls, so an entry that throws there would fail in play
 * too.
 */
#include <exception>
#include <string>
#include <vector>

#include "core/helper.h"
#include "core/reference_size.h"
#include "core/smile.h"
#include "platform/animation/animation_factory.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace trio {

using platform::Vec2;

const EmojiDictionary& Helper::EmojiDict() {
    // Built on the first call and kept until the program ends, so references to its entries, as
    // the builder holds, stay valid.
    static const EmojiDictionary dictionary({
        {Emoji::GrinsTeeth,
         {"animation_smile1", "animation_smile1_tex", "animation_smile1_ske", Vec2{0.01f, -0.16f}}},
        {Emoji::VeryUnhappy, {"1", "1_tex", "1_ske", Vec2{0.01f, 2.55f}}},
        {Emoji::Surprised, {"3", "3_tex", "3_ske", Vec2{0.01f, 3.25f}}},
        {Emoji::LaughsInSurprise, {"4", "4_tex", "4_ske", Vec2{0.01f, 0.08f}}},
        {Emoji::WickedSmirk, {"7", "7_tex", "7_ske", Vec2{0.01f, 0.02f}}},
        {Emoji::LaughWithTears, {"8", "8_tex", "8_ske", Vec2{0.01f, -0.03f}}},
        {Emoji::Wink, {"9,1", "9,1_tex", "9,1_ske", Vec2{0.01f, -0.01f}}},
        {Emoji::LoveKiss, {"10", "10_tex", "10_ske", Vec2{-0.05f, 1.71f}}},
        {Emoji::LeadsTongue, {"11", "11_tex", "11_ske", Vec2{0.01f, 0.03f}}},
        {Emoji::CatFace, {"12_1", "12_1_tex", "12_1_ske", Vec2{-0.04f, 1.69f}}},
        {Emoji::LibuDai, {"13", "13_tex", "13_ske", Vec2{0.01f, 1.43f}}},
        {Emoji::InLove, {"14", "14_tex", "14_ske", Vec2{0.01f, 0.02f}}},
        {Emoji::Lol, {"15", "15_tex", "15_ske", Vec2{0.01f, 1.03f}}},
        {Emoji::LookingUp,
         {"NewProject_3", "NewProject_3_tex", "NewProject_3_ske", Vec2{-0.15f, 1.18f}}},
        {Emoji::ShowingTongue,
         {"NewProject_4", "NewProject_4_tex", "NewProject_4_ske", Vec2{-0.17f, 1.0f}}},
    });
    return dictionary;
}

platform::ArmatureComponent& Helper::GetAnimatedEmoji(Emoji emoji, float mult) {
    using platform::AnimationFactory;
    const EmojiInfo& info = EmojiDict().at(emoji);
    // Both loads register their data under info.Name, the name the build below asks for, so they
    // have to come first.
    AnimationFactory::LoadSkeletonData(info.Skelet, info.Name, 0.01f);
    AnimationFactory::LoadTextureAtlasData(info.Texture, info.Name, 1.0f, false);
    platform::ArmatureComponent& armature =
        AnimationFactory::BuildArmatureComponent(info.Name, "", "", "", nullptr, false);
    armature.Play("animation0", -1);
    platform::GameObject& object = armature.gameObject();
    object.SetName("anim" + std::string(EmojiName(emoji)));
    // With mult 1, a screen as high as the reference gives 25, and one half as high gives 12.5.
    const float scale = 25.0f * mult * EmojiScalingWithHeight();
    armature.transform().SetLocalScale({scale, scale});
    armature.sortingMode = platform::ArmatureSorting::ByOrder;
    armature.sortingLayerName = "Smiles";
    // The offset is the entry's own, since the drawings do not share one centre: 2.55 up for
    // VeryUnhappy, but -0.16 for GrinsTeeth.
    object.AddBehaviour<platform::CircleCollider2D>(3.22f, info.Offset);
    // Smile reads the name and the scale as it is added.
    object.AddBehaviour<Smile>();
    return armature;
}

std::vector<std::string> Helper::CheckEmojiAnimations(platform::Scene& scene) {
    using platform::AnimationFactory;
    std::vector<std::string> faults;
    // Hidden, so that nothing of it wakes, and gone at the end of the frame.
    platform::GameObject& check = scene.CreateObject("EmojiAnimationCheck");
    check.SetActive(false);
    for (const auto& [emoji, info] : EmojiDict()) {
        // The try sits inside the loop, so a broken entry adds one line to the list and the rest
        // are still checked. An empty list means that no entry threw.
        try {
            AnimationFactory::LoadSkeletonData(info.Skelet, info.Name, 0.01f);
            AnimationFactory::LoadTextureAtlasData(info.Texture, info.Name, 1.0f, false);
            // A child of the hidden object, so destroying that one parent also removes what was
            // built, even when the build failed halfway.
            platform::GameObject& object = scene.CreateObject(info.Name, &check);
            AnimationFactory::BuildArmatureComponent(info.Name, "", "", "", &object, false)
                .Play("animation0", -1);
        } catch (const std::exception& error) {
            faults.push_back("the animation of emoji " + std::string(EmojiName(emoji)) + ": " +
                             error.what());
        }
    }
    scene.Destroy(check);
    return faults;
}

float Helper::EmojiScalingWithHeight() {
    // The cast keeps the fraction; a whole-number division would give 0 on screens lower than the
    // reference.
    return static_cast<float>(platform::Screen::height()) / ReferenceSize::height;
}

}  // namespace trio
