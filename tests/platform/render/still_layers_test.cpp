/*
 * Checks how StillLayers finds the lowest batches that stand still between two frames, keeps them
 * as layers and tells what of them must be painted again. Follow takes the present frame, the one
 * before and the screen's area, and answers with a repaint of everything or of a list of areas,
 * which may be empty. What it answers depends on the layers kept by earlier calls, so the order of
 * calls in each test matters. Rest counts the frames without movement.
 */
#include "platform/render/still_layers.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

constexpr int kLayerQuad[] = {0, 1, 2, 0, 2, 3};
constexpr float kLayersScreenArea = 200 * 100;

std::shared_ptr<Texture> LayerPicture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 30, 60, 90, 255));
    return Texture::FromSurface(surface, "layer");
}

std::vector<Vertex> LayerQuad(Rect rect) {
    return {{{rect.x, rect.y}, {0, 1}, Color::White()},
            {{rect.x + rect.width, rect.y}, {1, 1}, Color::White()},
            {{rect.x + rect.width, rect.y + rect.height}, {1, 0}, Color::White()},
            {{rect.x, rect.y + rect.height}, {0, 0}, Color::White()}};
}

// A screen of 200 × 100: a background, a board, a small bar, then a star flying over them.
struct LayeredScreen {
    // The four pictures look alike but are separate textures, so each rectangle is recorded as a
    // batch of its own.
    std::shared_ptr<Texture> background = LayerPicture();
    std::shared_ptr<Texture> board = LayerPicture();
    std::shared_ptr<Texture> bar = LayerPicture();
    std::shared_ptr<Texture> star = LayerPicture();

    // By default only the star's place differs between two frames, which leaves the three batches
    // under it still.
    FrameRecord Frame(float starX, float barWidth = 80, Rect boardAt = {20, 10, 160, 60}) const {
        FrameRecord frame;
        frame.Begin(Color::Black());
        frame.Add(*background, LayerQuad({0, 0, 200, 100}), kLayerQuad);
        frame.Add(*board, LayerQuad(boardAt), kLayerQuad);
        frame.Add(*bar, LayerQuad({10, 85, barWidth, 5}), kLayerQuad);
        frame.Add(*star, LayerQuad({starX, 40, 40, 40}), kLayerQuad);
        return frame;
    }
};

TEST(StillLayersTest, KeepsTheLayersUnderTheMovingPartsAndPaintsThemOnlyOnce) {
    const LayeredScreen screen;
    StillLayers layers;
    const StillLayers::Repaint first =
        layers.Follow(screen.Frame(60), screen.Frame(0), kLayersScreenArea);
    // Nothing was kept before the first call, so all three layers must be painted, whatever the
    // two frames have in common.
    EXPECT_TRUE(first.whole);
    EXPECT_EQ(layers.count(), 3u);
    const StillLayers::Repaint next =
        layers.Follow(screen.Frame(120), screen.Frame(60), kLayersScreenArea);
    EXPECT_FALSE(next.whole);
    EXPECT_TRUE(next.areas.empty());
    EXPECT_EQ(layers.count(), 3u);
}

TEST(StillLayersTest, AStillLayerThatChangesIsPaintedAgainWhereItChanged) {
    const LayeredScreen screen;
    StillLayers layers;
    layers.Follow(screen.Frame(60), screen.Frame(0), kLayersScreenArea);
    // The bar shrinks under the flying star: only its own area is painted again.
    const StillLayers::Repaint shrunk =
        layers.Follow(screen.Frame(120, 70), screen.Frame(60), kLayersScreenArea);
    EXPECT_FALSE(shrunk.whole);
    // The bar went from 80 wide to 70, but the area keeps the old 80: the strip from 80 to 90 must
    // show the background again.
    ASSERT_EQ(shrunk.areas.size(), 1u);
    EXPECT_FLOAT_EQ(shrunk.areas[0].x, 10);
    EXPECT_FLOAT_EQ(shrunk.areas[0].width, 80);
    EXPECT_FLOAT_EQ(shrunk.areas[0].y, 85);
    EXPECT_FLOAT_EQ(shrunk.areas[0].height, 5);
    // Held at its new width, it is not painted again the next frame.
    EXPECT_TRUE(layers.Follow(screen.Frame(160, 70), screen.Frame(120, 70), kLayersScreenArea)
                    .areas.empty());
}

TEST(StillLayersTest, TheLayersArePaintedAgainWholeWhenWhatIsUnderThemChangesMuchOrIsReplaced) {
    const LayeredScreen screen;
    // This board takes 200 × 90 = 18,000 of the screen's 20,000 pixels, against 160 × 60 = 9,600
    // before.
    const Rect grownBoard{0, 0, 200, 90};
    LayeredScreen newBoard = screen;
    // The copy shares the other three textures with `screen`. The new board has the same pixels as
    // the old one, so it is the texture itself that tells them apart.
    newBoard.board = LayerPicture();
    const struct {
        const char* name;
        FrameRecord now;
        FrameRecord before;
    } cases[] = {
        {"the board grew over most of the screen", screen.Frame(120, 80, grownBoard),
         screen.Frame(90, 80, grownBoard)},
        {"another picture in place of the board", newBoard.Frame(120), newBoard.Frame(90)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StillLayers layers;
        layers.Follow(screen.Frame(60), screen.Frame(0), kLayersScreenArea);
        // Between `before` and `now` only the star moves. The full repaint therefore comes from
        // comparing with the layers kept by the first Follow, not from comparing these two frames.
        const StillLayers::Repaint repaint = layers.Follow(c.now, c.before, kLayersScreenArea);
        EXPECT_TRUE(repaint.whole);
        EXPECT_EQ(layers.count(), 3u);
    }
}

TEST(StillLayersTest, NothingIsKeptWhenTooLittleStandsStillAndTheTextureGoesAtRest) {
    const LayeredScreen screen;
    StillLayers layers;
    // Only the background stands still when the board moves far each frame.
    layers.Follow(screen.Frame(60, 80, {0, 0, 150, 90}), screen.Frame(0, 80, {50, 10, 150, 90}),
                  kLayersScreenArea);
    // The bar has not moved either, but it is drawn over the moving board and cannot be kept
    // beneath it. That leaves one still batch at the bottom, and for that no layer is kept.
    EXPECT_EQ(layers.count(), 0u);

    layers.Follow(screen.Frame(60), screen.Frame(0), kLayersScreenArea);
    // Starts at 1, so Rest answers false kRestFrames - 1 times and true at the next call.
    for (int frame = 1; frame < StillLayers::kRestFrames; ++frame) {
        EXPECT_FALSE(layers.Rest());
    }
    EXPECT_TRUE(layers.Rest());
    // A busy frame in between starts the count again.
    layers.Follow(screen.Frame(120), screen.Frame(60), kLayersScreenArea);
    EXPECT_FALSE(layers.Rest());
}

}  // namespace
}  // namespace platform
