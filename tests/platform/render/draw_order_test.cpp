/*
 * Checks the order in which a scene's drawings are put on screen, the colours that result, and
 * whether a frame is recognised as the same as the one before. The fixture sets up the sorting
 * layers and an empty scene, which the tests fill with canvas boxes and plain coloured sprites.
 * The first test reads the sorted list directly; the other two draw through a headless Renderer
 * with BeginFrame, DrawScene and EndFrame in that order. One then reads pixels from a saved
 * picture, the other asks whether the frame changed.
 */
#include "platform/render/draw_order.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "support/ui_builders.h"

namespace platform {
namespace {

using testing_support::MakeBox;
using testing_support::MakeScreenCanvas;

class DrawOrderTest : public ::testing::Test {
  protected:
    // The layers are set through a static call and not on the scene, so they outlast a test; the
    // destructor puts back a single default layer for whatever runs next. The names are listed
    // from back to front.
    DrawOrderTest() { SortingLayers::Configure({"Background", "Lobby", "Smiles", "Foreground"}); }
    ~DrawOrderTest() override { SortingLayers::Configure({"Default"}); }

    Scene scene;
};

// A sprite renderer over a square texture of one colour, `side` pixels at 1 pixel per unit.
SpriteRenderer& MakeSprite(Scene& scene, const std::string& name, Color color, float side) {
    // Four by four pixels are enough for one flat colour, since the size on screen comes from
    // pixelsPerUnit below. The colour's parts run from 0 to 1 and are scaled to bytes by
    // truncation.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, static_cast<Uint8>(color.r * 255),
                             static_cast<Uint8>(color.g * 255), static_cast<Uint8>(color.b * 255),
                             static_cast<Uint8>(color.a * 255)));
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::FromSurface(surface, name);
    sprite->rect = {0, 0, 4, 4};
    // The texture's 4 pixels are spread over `side` units: for a side of 60 this is 1/15 pixel per
    // unit, and 4 / (1/15) = 60.
    sprite->pixelsPerUnit = 4 / side;
    auto& renderer = scene.CreateObject(name).AddBehaviour<SpriteRenderer>();
    renderer.sprite = sprite;
    return renderer;
}

TEST_F(DrawOrderTest, SortsByLayerThenOrderThenHierarchy) {
    // Objects are created in an order that disagrees with the expected one. Lobby comes before
    // Background, yet "sky" must be drawn first because of its layer; "under" comes after "smile",
    // yet its order of -1 puts it in front in the list. Only "first" and "second" are left to the
    // hierarchy.
    Canvas& lobby = MakeScreenCanvas(scene, "Lobby");
    lobby.sortingLayerName = "Lobby";
    Canvas& background = MakeScreenCanvas(scene, "Background");
    background.sortingLayerName = "Background";
    MakeBox(lobby.gameObject(), "first", {0, 0, 10, 10}, Color::White());
    MakeBox(lobby.gameObject(), "second", {0, 0, 10, 10}, Color::White());
    MakeBox(background.gameObject(), "sky", {0, 0, 10, 10}, Color::White());
    SpriteRenderer& smile = MakeSprite(scene, "smile", Color::White(), 10);
    smile.sortingLayerName = "Smiles";
    SpriteRenderer& under = MakeSprite(scene, "under", Color::White(), 10);
    under.sortingLayerName = "Smiles";
    under.sortingOrder = -1;
    GameObject& hidden =
        MakeBox(lobby.gameObject(), "hidden", {0, 0, 1, 1}, Color::White()).gameObject();
    // An inactive object must not appear in the list at all.
    hidden.SetActive(false);

    std::vector<std::string> names;
    for (const DrawItem& item : DrawOrder(scene)) {
        names.push_back(item.behaviour->gameObject().name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"sky", "first", "second", "under", "smile"}));
}

TEST_F(DrawOrderTest, TheScreenshotShowsTheColoursDrawn) {
    Renderer renderer({.headless = true, .width = 200, .height = 300});
    Canvas& canvas = MakeScreenCanvas(scene, "Canvas", 0, 200, 300);
    canvas.sortingLayerName = "Lobby";
    MakeBox(canvas.gameObject(), "red", {0, 0, 100, 100}, {1, 0, 0, 1});
    // This box starts at x = 50, so it covers the red one from 50 to 100 and lies on the black
    // background from 100 to 150. The two blended pixels below are taken from those two parts.
    MakeBox(canvas.gameObject(), "halfBlue", {50, 0, 100, 100}, {0, 0, 1, 0.5f});
    // A square turned 45 degrees about its centre at (100, 200): its corners point up and down.
    SpriteRenderer& diamond = MakeSprite(scene, "diamond", {0, 1, 0, 1}, 60);
    diamond.sortingLayerName = "Smiles";
    diamond.transform().SetLocalPosition({100, 200});
    diamond.transform().SetLocalRotation(45);

    renderer.BeginFrame(Color::Black());
    DrawScene(scene, renderer);
    renderer.EndFrame();
    const auto path = std::filesystem::temp_directory_path() / "emoji-trio-draw-test.png";
    ASSERT_TRUE(renderer.Screenshot(path));

    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr);
    // The loaded picture may come in another pixel layout; after conversion each pixel is four
    // bytes in the order red, green, blue, alpha, as the lambda below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows in the picture run from the top, while the scene's y runs from the bottom: y = 238 is
    // row 299 - 238 = 61. The pitch is used for the row length because rows may be padded.
    auto pixel = [&](int x, int yFromBottom) {
        const auto* row =
            static_cast<const Uint8*>(rgba->pixels) + (300 - 1 - yFromBottom) * rgba->pitch;
        const Uint8* p = row + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(20, 50), (std::array<int, 3>{255, 0, 0}));
    // Half of 255 rounds either way on different drivers.
    auto near = [](std::array<int, 3> actual, std::array<int, 3> expected) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(actual[i] - expected[i]) > 1) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(near(pixel(75, 50), {128, 0, 128})) << "half blue over red";
    EXPECT_TRUE(near(pixel(125, 50), {0, 0, 128})) << "half blue over black";
    // Half the diagonal of a square of side 60 is about 42.4, so the corner reaches up to about
    // 242 and a pixel at 238 is inside it. An unturned square would end at 230.
    EXPECT_EQ(pixel(100, 238), (std::array<int, 3>{0, 255, 0})) << "the top corner of the diamond";
    // This point is 25 across and 25 up from the centre. It would lie within an unturned square,
    // which reaches 30 each way, but 25 + 25 is more than 42.4, so the turned one leaves it black.
    EXPECT_EQ(pixel(125, 225), (std::array<int, 3>{0, 0, 0})) << "outside the turned square";
    EXPECT_EQ(pixel(190, 290), (std::array<int, 3>{0, 0, 0}));
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
    std::filesystem::remove(path);
}

TEST_F(DrawOrderTest, AFrameCountsAsChangedOnlyWhenSomethingOfItLooksDifferent) {
    Renderer renderer({.headless = true, .width = 200, .height = 300});
    Canvas& canvas = MakeScreenCanvas(scene, "Canvas", 0, 200, 300);
    canvas.sortingLayerName = "Lobby";
    Image& box = MakeBox(canvas.gameObject(), "box", {0, 0, 100, 100}, {1, 0, 0, 1});
    SpriteRenderer& smile = MakeSprite(scene, "smile", {0, 1, 0, 1}, 60);
    smile.sortingLayerName = "Smiles";
    // Each call draws a whole frame, which then becomes the one the next call is compared with.
    // The checks below therefore depend on their order, and each makes a single change since the
    // last frame.
    auto frameChanged = [&] {
        renderer.BeginFrame(Color::Black());
        DrawScene(scene, renderer);
        renderer.EndFrame();
        return renderer.lastFrameChanged();
    };
    ASSERT_TRUE(frameChanged()) << "the first frame";
    EXPECT_FALSE(frameChanged()) << "the same drawings again";

    box.SetColor({1, 0, 0, 0.5f});
    EXPECT_TRUE(frameChanged()) << "a colour";
    smile.transform().SetLocalPosition({1, 0});
    EXPECT_TRUE(frameChanged()) << "a position";
    // Copying the sprite keeps its rect and scale the same, so the texture is the one thing about
    // it that differs.
    auto same = std::make_shared<Sprite>(*smile.sprite);
    same->texture = MakeSprite(scene, "twin", {0, 1, 0, 1}, 60).sprite->texture;
    // The twin was made just to supply a texture of the same pixels. A drawing of its own would
    // make the frame differ for a reason other than the one being checked.
    scene.Destroy(*scene.Find("twin"));
    smile.sprite = same;
    EXPECT_TRUE(frameChanged()) << "another texture, even of the same pixels";
    EXPECT_FALSE(frameChanged());
    // Nothing in the scene has changed since the last frame, so the change reported next is due to
    // the request alone.
    renderer.RequestRepaint();
    EXPECT_TRUE(frameChanged()) << "the window asked to be painted again";
}

}  // namespace
}  // namespace platform
