/*
 * Checks that a component puts the sprite named by its layout and index on the image beside it,
 * first when a frame of the scene starts it and later at once through an explicit call. The
 * fixture writes a two-record container into a temporary directory and points the resource root
 * there, so the component and the loader read the same data.
 */
#include "forms/ozpng_sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "forms/ozpng_fixtures.h"
#include "forms/ozpng_loader.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "support/frame_step.h"
#include "support/temp_dir.h"

namespace trio {
namespace {

using testing_support::kStep;
constexpr const char* kLayout = "sprite-test";

// One container, "sprite-test", with sprites 1 and 2, in a resource root of its own.
class OZPNGSpriteTest : public testing::Test {
  protected:
    void SetUp() override {
        // The root is shared by the whole program, so the value found here is kept for TearDown to
        // put back; otherwise later tests would look for resources in this fixture's directory.
        previous_ = platform::Resources::Root();
        platform::Resources::SetRoot(root_.path());
        std::filesystem::create_directories(root_ / "Sprites");
        const ozpng::Selection records[] = {{1, 0, 0, 10, 10}, {2, 10, 0, 20, 10}};
        const auto bytes = testing_support::Container(records);
        std::ofstream(root_ / "Sprites/sprite-test.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    }
    void TearDown() override { platform::Resources::SetRoot(previous_); }

    platform::Scene scene;
    platform::LogCapture log;

  private:
    testing_support::TempDir root_;
    std::filesystem::path previous_;
};

TEST_F(OZPNGSpriteTest, ShowsItsSpriteWhenItStartsAndAnotherAtOnceWhenSet) {
    platform::GameObject& object = scene.CreateObject("icon");
    object.MakeRect();
    auto& image = object.AddBehaviour<platform::Image>();
    auto& sprite = object.AddBehaviour<OZPNGSprite>();
    sprite.layout = kLayout;
    sprite.index = 1;
    EXPECT_EQ(image.sprite, nullptr) << "before the start";

    scene.RunFrame(kStep);
    // Sprites are compared by identity, so the loader has to hand out the same object for equal
    // arguments.
    EXPECT_EQ(image.sprite, OZPNGLoader::LoadOZPNG(kLayout, 1));

    sprite.SetSprite(kLayout, 2);
    EXPECT_EQ(image.sprite, OZPNGLoader::LoadOZPNG(kLayout, 2));
    EXPECT_EQ(sprite.layout, kLayout);
    EXPECT_EQ(sprite.index, 2);
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(OZPNGSpriteTest, AnEmptyLayoutLeavesTheImageAlone) {
    platform::GameObject& object = scene.CreateObject("icon");
    object.MakeRect();
    auto& image = object.AddBehaviour<platform::Image>();
    // A sprite made here and compared by identity shows that neither the start during the frame
    // nor the explicit call replaced it.
    const auto own = std::make_shared<platform::Sprite>();
    image.sprite = own;
    auto& sprite = object.AddBehaviour<OZPNGSprite>();

    scene.RunFrame(kStep);
    sprite.SetSprite("", 1);

    EXPECT_EQ(image.sprite, own);
}

}  // namespace
}  // namespace trio
