/*
 * Follows an emoji from whole to gone: SmileDestruction cuts a sprite into hidden pieces when it
 * is initialised, Explode lets them burst, and physics drops them onto the divider's floor, where
 * they lie until their time is up. Shatter builds a small scene with just a canvas and the divider
 * and records the sounds asked for; FragmentLife uses the whole game, because leaving it must
 * clear the pieces too. Time passes only through RunFrame.
 */
#include "games/survival/smile_destruction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/messanger.h"
#include "core/reference_size.h"
#include "core/sound_clips.h"
#include "games/survival/destroy_fragment_timer.h"
#include "games/survival/devider.h"
#include "games/survival/surviv_game.h"
#include "games/survival/surviv_game_probe.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/sprite_fracture.h"
#include "platform/physics/sprite_piece_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "support/frame_step.h"
#include "support/game_scene_test.h"
#include "support/ui_builders.h"

namespace trio {
namespace {

using platform::GameObject;
using platform::Vec2;

using testing_support::kStep;
// The divider line's top, and so the floor's: 2 pixels below it.
constexpr float kLineTop = 240;
constexpr float kFloorTop = kLineTop - 2;

// The emoji silhouette as the sprite containers give it: 512 pixels square at 1000 a unit.
std::shared_ptr<const platform::Sprite> Silhouette() {
    // Half the width is 512 / 1000 / 2 = 0.256 units, the radius the outline test expects; at the
    // scale of 235 the emoji is 0.512 × 235, about 120 units across.
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->rect = {0, 0, 512, 512};
    sprite->pixelsPerUnit = 1000;
    return sprite;
}

SmileDestruction& MakeDestruction(platform::Scene& scene, Vec2 at) {
    auto& destruction = scene.CreateObject("Smile Destruction").AddBehaviour<SmileDestruction>();
    destruction.InitSmileDestruction(Silhouette());
    destruction.transform().SetPosition({at, 0});
    return destruction;
}

// A screen 1080 × 1920 with the survival divider, a line 40 pixels high whose top is at
// kLineTop, and the landing sounds it asks for.
class Shatter : public ::testing::Test {
  protected:
    Shatter() {
        Messanger::Clear();
        platform::Screen::Set(1080, 1920, 441, "en");
        ReferenceSize::height = 1920;
        effects.Subscribe(Events::PlayEffect, Handler::Of<&Shatter::OnEffect>(this));
        GameObject& canvas = testing_support::MakeScreenCanvas(scene, "Canvas").gameObject();
        line = &testing_support::MakeBox(canvas, "devider", {0, kLineTop - 40, 1080, 40},
                                         platform::Color::White())
                    .gameObject();
        devider = &line->AddBehaviour<Devider>();
        // The divider has made its floor copy by the end of this frame; the floor test looks for
        // that copy without running a frame itself.
        scene.RunFrame(kStep);
    }
    ~Shatter() override {
        effects.Clear();
        Messanger::Clear();
        ReferenceSize::height = 0;
    }

    void RunFor(float seconds) {
        // Rounded, not truncated: a quotient such as 0.7 s over 1/60 s may come out just under 42
        // and would lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            scene.RunFrame(kStep);
        }
    }
    // Pieces are found by name among the scene's roots. The pointers go stale once a piece is
    // destroyed, so tests call this again after running frames.
    std::vector<GameObject*> Pieces() const {
        std::vector<GameObject*> pieces;
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            if (scene.Root(i).name() == "Smile Destruction piece") {
                pieces.push_back(&scene.Root(i));
            }
        }
        return pieces;
    }
    // Counts over the whole test, since played is never emptied: a second landing shows as 2, not
    // 1.
    long Landings() const {
        return std::count(played.begin(), played.end(), SoundClips::Effect(SoundClips::BadFall));
    }
    void OnEffect(const MessageArg& path) { played.push_back(path.AsText()); }

    platform::Scene scene;
    platform::Physics2D physics{scene};
    Subscriptions effects;
    std::vector<std::string> played;
    GameObject* line = nullptr;
    Devider* devider = nullptr;
};

// No frame runs and Explode is not called, so the outline, the pieces and the body must be ready
// when InitSmileDestruction returns.
TEST_F(Shatter, TheSilhouetteIsCutAlongSixteenPointsOfItsEllipseIntoHiddenPieces) {
    SmileDestruction& destruction = MakeDestruction(scene, {540, 1500});
    GameObject& object = destruction.gameObject();
    EXPECT_EQ(object.transform().localScale(), (Vec2{235, 235}));
    ASSERT_NE(destruction.spriteRenderer, nullptr);
    EXPECT_EQ(destruction.spriteRenderer->sortingLayerName, "Smiles");

    const auto& outline = object.GetBehaviour<platform::PolygonCollider2D>()->points();
    ASSERT_EQ(outline.size(), 16u);
    // Sixteen steps of 0.3926991 radians make a full turn; point 4, for example, lies a quarter
    // turn on, at (0, 0.256).
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const float angle = static_cast<float>(i) * 0.3926991f;
        EXPECT_NEAR(outline[i].x, 0.256f * std::cos(angle), 1e-5f);
        EXPECT_NEAR(outline[i].y, 0.256f * std::sin(angle), 1e-5f);
    }

    const auto& pieces = object.GetBehaviour<platform::SpriteFracture>()->pieces();
    // A polygon of 16 corners cut into triangles without added points gives 16 − 2 = 14.
    ASSERT_EQ(pieces.size(), 14u);
    for (GameObject* piece : pieces) {
        EXPECT_EQ(piece->name(), "Smile Destruction piece");
        EXPECT_FALSE(piece->activeInHierarchy());
        EXPECT_NE(piece->GetBehaviour<DestroyFragmentTimer>(), nullptr);
        EXPECT_EQ(piece->GetBehaviour<platform::SpritePieceRenderer>()->sortingLayerName, "Smiles");
    }
    const auto& body = *object.GetBehaviour<platform::Rigidbody2D>();
    EXPECT_EQ(body.gravityScale(), 0);
    EXPECT_EQ(body.mass(), 0.5f);
}

TEST_F(Shatter, PiecesBurstApartFallOntoTheFloorAndSettleThere) {
    MakeDestruction(scene, {540, 1500}).Explode();
    RunFor(0.1f);
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 14u);
    float left = 1e9f;
    float right = -1e9f;
    for (GameObject* piece : pieces) {
        left = std::min(left, piece->transform().position().x);
        right = std::max(right, piece->transform().position().x);
    }
    // Wider than the emoji they came from.
    EXPECT_GT(right - left, 140);

    // By 0.8 s after the burst the first landing has sounded. By 2 s the pieces lie still, short
    // of the three seconds after which they go, and the later ones to land have added no sound.
    RunFor(0.7f);
    EXPECT_EQ(Landings(), 1);
    RunFor(1.2f);
    for (GameObject* piece : Pieces()) {
        const float y = piece->transform().position().y;
        EXPECT_GT(y, kFloorTop);
        EXPECT_LT(y, kFloorTop + 60);
        const Vec2 v = piece->GetBehaviour<platform::Rigidbody2D>()->velocity();
        EXPECT_LT(std::hypot(v.x, v.y), 5);
    }
    EXPECT_EQ(Landings(), 1);
}

// Bursts come at 0 s, 1 s and 4.1 s. The second lands while pieces of the first still lie there,
// so it is silent; by 4.1 s both are gone, destroyEffect is down and the third sounds, bringing
// the total to 2.
TEST_F(Shatter, ALandingSoundsOnceUntilTheLastLandedPieceHasLivedItsLife) {
    MakeDestruction(scene, {300, 1500}).Explode();
    RunFor(1);
    MakeDestruction(scene, {700, 1500}).Explode();
    RunFor(1);
    EXPECT_EQ(Landings(), 1);
    EXPECT_TRUE(devider->destroyEffect);

    // The second burst's pieces are gone 3 s after it, and the quiet with them.
    RunFor(2.1f);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_FALSE(devider->destroyEffect);
    MakeDestruction(scene, {540, 1500}).Explode();
    RunFor(1);
    EXPECT_EQ(Landings(), 2);
}

// The divider splits in two: the copy, the canvas's second child, has the image and a solid
// collider, while the original keeps the Devider and a trigger. The solid box is 24 high, from 214
// to 238, and as wide as the screen.
TEST_F(Shatter, TheLineMakesAVisibleFloorOfItsCopyAndKeepsTheTriggerForItself) {
    GameObject& canvas = *line->parent();
    ASSERT_EQ(canvas.ChildCount(), 2u);
    GameObject& floor = canvas.Child(1);
    EXPECT_NE(floor.GetBehaviour<platform::Image>(), nullptr);
    EXPECT_EQ(floor.GetBehaviour<Devider>(), nullptr);
    EXPECT_EQ(line->GetBehaviour<platform::Image>(), nullptr);
    EXPECT_EQ(line->transform().position().y, floor.transform().position().y + 2);

    const auto* solid = floor.GetBehaviour<platform::BoxCollider2D>();
    const auto* trigger = line->GetBehaviour<platform::BoxCollider2D>();
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(solid->isTrigger());
    EXPECT_TRUE(trigger->isTrigger());
    const platform::Rect box = solid->WorldPieces().front().Bounds();
    EXPECT_NEAR(box.x, 0, 1e-3f);
    EXPECT_NEAR(box.width, 1080, 1e-3f);
    EXPECT_NEAR(box.y + box.height, kFloorTop, 1e-3f);
    EXPECT_NEAR(box.height, 24, 1e-3f);
}

// The whole game, with the survival screen up, as it runs on physics.
class FragmentLife : public testing_support::ScreenScene {
  protected:
    // The base class has built the scene by now; the destructor gives physics up before the base
    // takes that scene down.
    FragmentLife() { physics.emplace(*scene); }
    ~FragmentLife() override { physics.reset(); }

    std::size_t LivePieces() const {
        std::size_t count = 0;
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            count += scene->Root(i).name() == "Smile Destruction piece";
        }
        return count;
    }

    std::optional<platform::Physics2D> physics;
};

TEST_F(FragmentLife, PiecesGoAfterThreeSecondsOrAtOnceWhenTheGameIsLeft) {
    struct Case {
        const char* name;
        void (*leave)(platform::Scene&);
        // Frames after the explosion through which the pieces still live, and by the end of
        // which they are gone; three seconds of frames of 1/60 s add up to 3 give or take a
        // rounding.
        int alive;
        int goneBy;
    };
    const Case cases[] = {
        {"left alone, they live three seconds", [](platform::Scene&) {}, 179, 181},
        {"the game asks for them to go",
         [](platform::Scene&) { SurvivGameProbe::SetFragmentsGo(*SurvivGame::I, true); }, 0, 1},
        {"the game selection is on the screen",
         [](platform::Scene& scene) {
             scene.Find(DestroyFragmentTimer::kSelectGamePath)->SetActive(true);
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDestruction(*scene, {540, 1500}).Explode();
        c.leave(*scene);
        int frame = 0;
        // The first case checks for 14 pieces after each of 179 frames, then runs two more and
        // expects none, so nothing is asked of frame 180 itself. The others skip this loop: one
        // frame must clear everything.
        for (; frame < c.alive; ++frame) {
            scene->RunFrame(kStep);
            ASSERT_EQ(LivePieces(), 14u) << "frame " << frame;
        }
        for (; frame < c.goneBy; ++frame) {
            scene->RunFrame(kStep);
        }
        EXPECT_EQ(LivePieces(), 0u);
        // The cases share one game. Left set, the second case's request would clear the third
        // case's pieces whatever the selection screen did.
        SurvivGameProbe::SetFragmentsGo(*SurvivGame::I, false);
        scene->Find(DestroyFragmentTimer::kSelectGamePath)->SetActive(false);
    }
}

}  // namespace
}  // namespace trio
