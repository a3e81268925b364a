/*
 * Tests a skeletal animation from its data files to pixels. The fixture writes a one-box skeleton,
 * its atlas and its picture into a temporary folder and makes that the resource root; Build loads
 * them under the name "box" and puts an armature into the scene. Tests then play the animation,
 * run frames of chosen length and look at the drawn picture, the wake-ups asked for or the sort
 * key. The resource root, the sorting layers and the factory's data outlive a test, so the
 * destructor resets them.
 */
#include "platform/animation/armature_component.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <limits>

#include "platform/animation/animation_factory.h"
#include "platform/render/draw_order.h"
#include "platform/render/sorting_layers.h"
#include "platform/resources/data_error.h"
#include "platform/resources/resources.h"
#include "platform/scene/frame_wakeups.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// A box on a bone, red at rest; "animation0" moves it 30 units right over one second (ten frames
// at ten a second) and turns it green halfway.
const char* kSkeleton = R"({"frameRate": 10, "armatures": [{"name": "box",
    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 20, "y": 20}],
    "slots": [{"name": "box", "bone": "body", "picture": "red"}],
    "animations": [{"name": "animation0", "duration": 10, "playTimes": 1,
        "bones": [{"name": "body", "translate": [{"frame": 0}, {"frame": 10, "x": 30}]}],
        "slots": [{"name": "box", "picture": [{"frame": 0, "value": "red"},
                                              {"frame": 5, "value": "green"}]}]}]}]})";

// Four pixels per unit at half a pixel per unit: each picture is 8 units square.
const char* kAtlas = R"({"imagePath": "box_tex.png", "width": 8, "height": 4, "scale": 0.5,
    "regions": [{"name": "red", "x": 0, "y": 0, "width": 4, "height": 4},
                {"name": "green", "x": 4, "y": 0, "width": 4, "height": 4}]})";

class AnimationArmatureTest : public ::testing::Test {
  protected:
    AnimationArmatureTest() {
        previousRoot_ = Resources::Root();
        std::filesystem::create_directories(dir / "Animations/box");
        dir.Write("Animations/box/box_ske.json", kSkeleton);
        dir.Write("Animations/box/box_tex.json", kAtlas);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 4, 4};
        SDL_Rect right{4, 0, 4, 4};
        // The left half is red and the right half green, matching the atlas regions at x 0 and x
        // 4.
        SDL_FillRect(picture, &left, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
        SDL_FillRect(picture, &right, SDL_MapRGBA(picture->format, 0, 255, 0, 255));
        IMG_SavePNG(picture, (dir / "Animations/box/box_tex.png").c_str());
        SDL_FreeSurface(picture);
        Resources::SetRoot(dir.path());
        // "Smiles" gets index 1, the layer the sort keys below are expected to hold.
        SortingLayers::Configure({"Default", "Smiles"});
    }
    ~AnimationArmatureTest() override {
        AnimationFactory::Clear();
        SortingLayers::Configure({"Default"});
        Resources::SetRoot(previousRoot_);
    }

    // Both files are loaded under one name before the build, which finds them by it. Errors in the
    // data come out of here as exceptions.
    ArmatureComponent& Build() {
        AnimationFactory::LoadSkeletonData("Animations/box/box_ske", "box", 1);
        AnimationFactory::LoadTextureAtlasData("Animations/box/box_tex", "box", 1);
        return AnimationFactory::BuildArmatureComponent("box");
    }

    // The colour at a screen point (y up) of a 200 x 200 frame of the scene.
    std::array<int, 3> PixelAfterDrawing(int x, int y) {
        Renderer renderer({.headless = true, .width = 200, .height = 200});
        renderer.BeginFrame(Color::Black());
        DrawScene(scene, renderer);
        renderer.EndFrame();
        const auto path = dir / "frame.png";
        EXPECT_TRUE(renderer.Screenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        // Converting to RGBA32 fixes the bytes as red, green, blue, alpha, whatever format the
        // file was read in.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Picture rows run from the top, so screen height y is row 199 − y: y = 90 is row 109. A
        // row takes pitch bytes, a pixel four.
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (199 - y) * rgba->pitch + x * 4;
        const std::array<int, 3> colour{p[0], p[1], p[2]};
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return colour;
    }

    testing_support::TempDir dir;
    Scene scene;

  private:
    std::filesystem::path previousRoot_;
};

constexpr std::array<int, 3> kRed{255, 0, 0};
constexpr std::array<int, 3> kGreen{0, 255, 0};
constexpr std::array<int, 3> kBlack{0, 0, 0};

TEST_F(AnimationArmatureTest, DrawsItsSlotsThroughBonesAndObjectAsItPlays) {
    ArmatureComponent& armature = Build();
    EXPECT_EQ(armature.gameObject().name(), "box");
    // The box, 16 pixels square, sits on the bone at (50, 50) + 2 × (20, 20).
    armature.transform().SetLocalPosition({50, 50});
    armature.transform().SetLocalScale({2, 2});
    // The square covers 82 to 98 on both axes, so x = 99 falls just outside it.
    EXPECT_EQ(PixelAfterDrawing(90, 90), kRed);
    EXPECT_EQ(PixelAfterDrawing(99, 90), kBlack);

    // With −1 the animation still ends after one play, the data's playTimes. Twelve frames of 0.1
    // s go past its one second, and the 30 units of travel are doubled by the object's scale: 90 +
    // 60 = 150.
    armature.Play("animation0", -1);
    for (int frame = 0; frame < 12; ++frame) {
        scene.RunFrame(0.1f);
    }
    EXPECT_TRUE(armature.animation().isCompleted());
    EXPECT_EQ(PixelAfterDrawing(150, 90), kGreen) << "held at the end, 60 pixels to the right";
    EXPECT_EQ(PixelAfterDrawing(90, 90), kBlack);
}

TEST_F(AnimationArmatureTest, APlayingAnimationWakesTheWindowForItsNextWholeFrame) {
    ArmatureComponent& armature = Build();
    scene.RunFrame(0.01f);
    // Drops what building and the first frame asked for, so that the next reading comes from
    // playing alone.
    FrameWakeups::TakeSoonest();
    armature.Play("animation0", 1);
    scene.RunFrame(0.03f);
    // Ten frames a second: the next whole frame comes 0.07 s after 0.03.
    EXPECT_NEAR(FrameWakeups::TakeSoonest(), 0.07, 1e-4);
    // The animation goes from 0.03 to 0.05 s in the next frame, and the 0.05 s then left to its
    // whole frame pass at double speed in 0.025 s.
    armature.animation().timeScale = 2;
    scene.RunFrame(0.01f);
    EXPECT_NEAR(FrameWakeups::TakeSoonest(), 0.025, 1e-4);
    // Resting on a frame, or done, it changes nothing until told.
    armature.animation().timeScale = 0;
    scene.RunFrame(0.01f);
    EXPECT_EQ(FrameWakeups::TakeSoonest(), std::numeric_limits<double>::infinity());
    armature.animation().timeScale = 1;
    for (int frame = 0; frame < 12; ++frame) {
        scene.RunFrame(0.1f);
    }
    // Wake-ups asked for while it was still playing are dropped here; the frame after the end must
    // ask for none.
    FrameWakeups::TakeSoonest();
    scene.RunFrame(0.1f);
    EXPECT_EQ(FrameWakeups::TakeSoonest(), std::numeric_limits<double>::infinity());
}

TEST_F(AnimationArmatureTest, SortsByOrderOnlyWhenAskedTo) {
    ArmatureComponent& armature = Build();
    armature.sortingLayerName = "Smiles";
    armature.sortingOrder = 3;
    // Until sorting by order is chosen, the order 3 is ignored and the key holds 0.
    EXPECT_EQ(armature.OwnSortKey(), (SortKey{1, 0}));
    armature.sortingMode = ArmatureSorting::ByOrder;
    EXPECT_EQ(armature.OwnSortKey(), (SortKey{1, 3}));
}

TEST_F(AnimationArmatureTest, AnUnknownAnimationIsLoggedAndPlaysNothing) {
    ArmatureComponent& armature = Build();
    armature.Play("animation0");
    LogCapture log;
    // An unknown name also stops what was playing: animation0 had been started, yet isPlaying is
    // false afterwards.
    armature.Play("dance");
    EXPECT_TRUE(log.Contains("armature \"box\" has no animation \"dance\""));
    EXPECT_FALSE(armature.animation().isPlaying());
}

TEST_F(AnimationArmatureTest, BadDataBuildsNothing) {
    EXPECT_THROW(AnimationFactory::LoadSkeletonData("Animations/none/none_ske", "none", 1),
                 ResourceError);
    dir.Write("Animations/box/box_tex.json",
              R"({"imagePath": "box_tex.png", "width": 8, "height": 4,
                  "regions": [{"name": "red", "width": 4, "height": 4}]})");
    EXPECT_THROW(Build(), DataError) << "the atlas lacks the green picture";
    EXPECT_EQ(scene.RootCount(), 0u);

    // Forgets the data loaded under "box", so that the next Build starts from the atlas written
    // below.
    AnimationFactory::Clear();
    dir.Write("Animations/box/box_tex.json",
              R"({"imagePath": "box_tex.png", "width": 16, "height": 4, "regions": []})");
    // Caught by hand because the message is checked too. The atlas claims 16 x 4 for a picture of
    // 8 x 4, and that is reported rather than its lack of regions.
    try {
        Build();
        ADD_FAILURE() << "built on a picture of another size";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(),
                     "Animations/box/box_tex: width, height: the picture is 8 x 4, not the size "
                     "given");
    }
}

}  // namespace
}  // namespace platform
