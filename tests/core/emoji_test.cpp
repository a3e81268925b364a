/*
 * Checks the emoji catalogue, the scaling of emoji with the screen height, and the animated
 * objects that Helper builds. The catalogue tests need no scene; the others stand on two fixtures,
 * one that fixes the screen and one that adds a resource folder with a tiny Wink, so that building
 * one reads real files. Game time passes only through RunFrame, in seconds. Screen, reference
 * height, resource root and animation factory are shared by the whole process, so the fixtures'
 * destructors set them again after each test.
 */
#include "core/emoji.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/helper.h"
#include "core/idle_turns.h"
#include "core/smile.h"
#include "forms/xml_renderer.h"
#include "platform/animation/animation_factory.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "support/temp_dir.h"

namespace trio {
namespace {

using platform::Vec2;

TEST(EmojiCatalogue, HoldsEveryKindInTheOrderAdded) {
    std::vector<Emoji> order;
    // Iteration must follow insertion, not the numeric value: VeryUnhappy is 0, yet GrinsTeeth
    // comes before it.
    for (const auto& [emoji, info] : Helper::EmojiDict()) {
        order.push_back(emoji);
        EXPECT_EQ(info.Texture, "Animations/" + info.Name + "/" + info.Name + "_tex");
        EXPECT_EQ(info.Skelet, "Animations/" + info.Name + "/" + info.Name + "_ske");
    }
    EXPECT_EQ(order,
              (std::vector<Emoji>{Emoji::GrinsTeeth, Emoji::VeryUnhappy, Emoji::Surprised,
                                  Emoji::LaughsInSurprise, Emoji::WickedSmirk,
                                  Emoji::LaughWithTears, Emoji::Wink, Emoji::LoveKiss,
                                  Emoji::LeadsTongue, Emoji::CatFace, Emoji::LibuDai, Emoji::InLove,
                                  Emoji::Lol, Emoji::LookingUp, Emoji::ShowingTongue}));
    // The loop above compares each path with the entry's own Name, so a wrong Name would pass
    // there; these literals pin the folder itself.
    const EmojiInfo& wink = Helper::EmojiDict().at(Emoji::Wink);
    EXPECT_EQ(wink.Skelet, "Animations/9,1/9,1_ske");
    EXPECT_EQ(wink.Texture, "Animations/9,1/9,1_tex");
    EXPECT_EQ(wink.Offset, (Vec2{0.01f, -0.01f}));
    EXPECT_EQ(Helper::EmojiDict().at(Emoji::GrinsTeeth).Skelet,
              "Animations/animation_smile1/animation_smile1_ske");
}

TEST(EmojiCatalogue, AValueOutsideTheKindsFailsNamingIt) {
    // The kinds run from 0 to 14, so -1 and 15 are the nearest values outside on either side.
    for (const int value : {-1, 15, 1000}) {
        const auto emoji = static_cast<Emoji>(value);
        // Both ways of asking, the dictionary's at() and EmojiName, must fail with the same type
        // and text.
        for (const auto& lookup : {std::function<void()>([&] { Helper::EmojiDict().at(emoji); }),
                                   std::function<void()>([&] { EmojiName(emoji); })}) {
            try {
                lookup();
                // ADD_FAILURE records the failure without throwing, so the remaining values are
                // still tried.
                ADD_FAILURE() << value << " was found";
            } catch (const std::out_of_range& error) {
                EXPECT_EQ(std::string(error.what()),
                          "there is no emoji of value " + std::to_string(value));
            }
        }
    }
}

TEST(EmojiCatalogue, AKindReadsBackFromItsNameOrItsNumber) {
    // Names match by exact case, numbers are decimal even with a leading zero ("08" is 8), and the
    // whole text has to match, so "8 " finds nothing. The last case does not fit in 32 bits and
    // must give no emoji rather than a wrapped value or an exception.
    const std::pair<std::string_view, std::optional<Emoji>> cases[] = {
        {"Wink", Emoji::Wink},     {"8", Emoji::Wink},   {"08", Emoji::Wink},
        {"0", Emoji::VeryUnhappy}, {"Lol", Emoji::Lol},  {"14", Emoji::Lol},
        {"15", std::nullopt},      {"-1", std::nullopt}, {"wink", std::nullopt},
        {"", std::nullopt},        {"8 ", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(EmojiNamed(name), expected) << '"' << name << '"';
    }
    // The round trip relies on the values being contiguous from 0 to kEmojiCount - 1.
    for (int value = 0; value < kEmojiCount; ++value) {
        EXPECT_EQ(EmojiNamed(EmojiName(static_cast<Emoji>(value))), static_cast<Emoji>(value));
    }
}

// A screen of 1080 × `height` laid out for 1920, restored afterwards.
class EmojiScreenTest : public ::testing::Test {
  protected:
    // The old reference height is read in the initialiser, before the body overwrites it.
    EmojiScreenTest() : referenceHeight_(XmlRenderer::RequiredReferenceHeight()) {
        XmlRenderer::SetRequiredReferenceHeight(1920);
    }
    ~EmojiScreenTest() override {
        XmlRenderer::SetRequiredReferenceHeight(referenceHeight_);
        SetScreenHeight(1920);
        platform::AnimationFactory::Clear();
    }

    // Density and language are passed back as they stand, because Screen::Set takes all four
    // values together.
    static void SetScreenHeight(int height) {
        platform::Screen::Set(1080, height, platform::Screen::dpi(), platform::Screen::language());
    }

    // Helper is handed no scene, yet what it builds must land in this one: the last test counts
    // its roots.
    platform::Scene scene;

  private:
    float referenceHeight_;
};

TEST_F(EmojiScreenTest, ScalesWithTheScreenHeight) {
    EXPECT_FLOAT_EQ(Helper::EmojiScalingWithHeight(), 1);
    // The scale is the screen height over the reference height: 3840 / 1920 = 2.
    SetScreenHeight(3840);
    EXPECT_FLOAT_EQ(Helper::EmojiScalingWithHeight(), 2);
}

// The smallest Wink the runtime accepts: one bone, no pictures, a looping "animation0".
class EmojiAnimatedTest : public EmojiScreenTest {
  protected:
    // The current root is saved before the body replaces it. The folders are made first, since
    // copy_file does not create them, and the root is switched only once all three files are in
    // place.
    EmojiAnimatedTest() : previousRoot_(platform::Resources::Root()) {
        std::filesystem::create_directories(dir / "Animations/9,1");
        dir.Write("Animations/9,1/9,1_ske.json",
                  R"({"armatures": [{"name": "9,1", "bones": [{"name": "root"}],
                      "animations": [{"name": "animation0", "duration": 30}]}]})");
        dir.Write("Animations/9,1/9,1_tex.json",
                  R"({"imagePath": "9,1_tex.png", "width": 1, "height": 1})");
        std::filesystem::copy_file(
            std::filesystem::path(EMOJI_TRIO_TEST_FIXTURES) / "animation/one_pixel.png",
            dir / "Animations/9,1/9,1_tex.png");
        platform::Resources::SetRoot(dir.path());
    }
    // This body runs before the members are destroyed, so the root no longer points at the
    // temporary folder when that goes.
    ~EmojiAnimatedTest() override { platform::Resources::SetRoot(previousRoot_); }

    testing_support::TempDir dir;

  private:
    std::filesystem::path previousRoot_;
};

TEST_F(EmojiAnimatedTest, BuildsALoopingWinkWithItsColliderAndSorting) {
    platform::ArmatureComponent& armature = Helper::GetAnimatedEmoji(Emoji::Wink, 1);
    platform::GameObject& object = armature.gameObject();
    EXPECT_EQ(object.name(), "animWink");
    // At size 1 on the reference height the scale is the base one, 25.
    EXPECT_EQ(armature.transform().localScale(), (Vec2{25, 25}));
    EXPECT_EQ(armature.sortingLayerName, "Smiles");
    EXPECT_EQ(armature.sortingMode, platform::ArmatureSorting::ByOrder);
    const auto* collider = object.GetBehaviour<platform::CircleCollider2D>();
    // ASSERT rather than EXPECT, since the next lines dereference the pointer.
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->radius(), 3.22f);
    // The same offset as the catalogue holds for Wink, not multiplied by the scale of 25.
    EXPECT_EQ(collider->offset(), (Vec2{0.01f, -0.01f}));
    ASSERT_NE(armature.animation().animation(), nullptr);
    EXPECT_EQ(armature.animation().animation()->name, "animation0");
    EXPECT_TRUE(armature.animation().isPlaying());
    const auto* smile = object.GetBehaviour<Smile>();
    ASSERT_NE(smile, nullptr);
    EXPECT_EQ(smile->EmojiType, Emoji::Wink);
    EXPECT_FLOAT_EQ(armature.transform().localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(armature.transform().localPosition().y, 0.25f);

    // One step of 10 s outlasts the 30 frames at any rate above 3 frames a second.
    scene.RunFrame(10);
    EXPECT_TRUE(armature.animation().isPlaying()) << "loops as its data says";
}

// Whether the emoji's idle animation moves (it plays its turn) rather than resting.
bool Moving(platform::ArmatureComponent& emoji) {
    // A resting emoji is held by a time scale of 0 and still counts as playing, so isPlaying()
    // could not tell the two apart.
    return emoji.animation().timeScale > 0;
}

TEST_F(EmojiAnimatedTest, EmojiOnShowTakeTurnsAtTheirIdleAnimationOneOrTwoAtATime) {
    std::vector<platform::ArmatureComponent*> emoji;
    for (int i = 0; i < 12; ++i) {
        emoji.push_back(&Helper::GetAnimatedEmoji(Emoji::Wink, 1));
    }
    // -1 marks an emoji that has had no turn yet; game time is not negative, so any real start
    // replaces it.
    std::vector<double> firstTurn(emoji.size(), -1);
    std::size_t mostMoving = 0;
    int turnsStarted = 0;
    std::vector<bool> wasMoving(emoji.size(), false);
    // One interval for each of the twelve emoji and 2 s to spare, so that everyone can be reached.
    const double seconds = emoji.size() * IdleTurns::kBetweenTurns + 2;
    for (int frame = 0; frame < seconds * 60; ++frame) {
        scene.RunFrame(1.0f / 60.0f);
        std::size_t moving = 0;
        for (std::size_t i = 0; i < emoji.size(); ++i) {
            const bool now = Moving(*emoji[i]);
            // Only the change from rest to motion counts, so a turn that lasts many frames is one
            // turn.
            if (now && !wasMoving[i]) {
                ++turnsStarted;
                if (firstTurn[i] < 0) {
                    firstTurn[i] = platform::Time::time();
                }
            }
            if (!now) {
                EXPECT_EQ(emoji[i]->animation().currentFrame(), 0) << "rests on its first frame";
            }
            EXPECT_TRUE(emoji[i]->animation().isPlaying()) << "still plays, held";
            wasMoving[i] = now;
            // A bool adds 0 or 1, which makes this the number moving in the current frame.
            moving += now;
        }
        mostMoving = std::max(mostMoving, moving);
    }
    EXPECT_GE(mostMoving, 1u);
    EXPECT_LE(mostMoving, 2u);
    // The first turn starts after kFirstTurn and another after each kBetweenTurns. If these were 1
    // s and 2 s, the run would last 26 s and expect 12.5, so 12 or 13 turns would pass.
    EXPECT_NEAR(turnsStarted, (seconds - IdleTurns::kFirstTurn) / IdleTurns::kBetweenTurns, 1);
    // The total alone would also fit a few emoji taking all the turns; this proves that each had
    // one.
    for (std::size_t i = 0; i < emoji.size(); ++i) {
        EXPECT_GE(firstTurn[i], 0) << "emoji " << i << " never had a turn";
    }
}

TEST_F(EmojiAnimatedTest, AHiddenEmojiTakesNoTurnAndRestsWhenShownAgain) {
    platform::ArmatureComponent& shown = Helper::GetAnimatedEmoji(Emoji::Wink, 1);
    platform::ArmatureComponent& hidden = Helper::GetAnimatedEmoji(Emoji::Wink, 1);
    // Hidden before the first frame, so it has no chance to start a turn.
    hidden.gameObject().SetActive(false);
    bool shownMoved = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        scene.RunFrame(1.0f / 60.0f);
        shownMoved = shownMoved || Moving(shown);
        EXPECT_FALSE(Moving(hidden));
    }
    EXPECT_TRUE(shownMoved);
    // Hidden in the middle of its turn, it comes back at rest.
    while (!Moving(shown)) {
        // Steps on to the start of the shown emoji's next turn, or not at all if it is moving
        // already.
        scene.RunFrame(1.0f / 60.0f);
    }
    // Carries the animation on from the start of the turn, so that frame 0 below comes from the
    // reset.
    scene.RunFrame(0.3f);
    shown.gameObject().SetActive(false);
    shown.gameObject().SetActive(true);
    // No frame runs between showing and checking: the emoji must be at rest as soon as SetActive
    // returns.
    EXPECT_FALSE(Moving(shown));
    EXPECT_EQ(shown.animation().currentFrame(), 0);
}

TEST_F(EmojiAnimatedTest, HalfTheSizeOnTwiceTheHeightIsTheBaseSize) {
    SetScreenHeight(3840);
    // Size and screen scale multiply: 25 × 0.5 × 2 = 25.
    EXPECT_EQ(Helper::GetAnimatedEmoji(Emoji::Wink, 0.5f).transform().localScale(), (Vec2{25, 25}));
}

TEST_F(EmojiAnimatedTest, AKindOutsideTheCatalogueBuildsNothing) {
    // 15 is one past Lol, the last kind. The lookup must throw before an object is created, or a
    // half-built one would stay in the scene.
    EXPECT_THROW(Helper::GetAnimatedEmoji(static_cast<Emoji>(15), 1), std::out_of_range);
    EXPECT_EQ(scene.RootCount(), 0u);
}

}  // namespace
}  // namespace trio
