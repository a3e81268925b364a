/*
 * Feeds frames with time stamps to a FrameRecorder and reads the written animation back, to
 * compare its size, timing and pixels with what went in. Small pictures built here make the right
 * pixel at a given moment known in advance, while one test records a real headless run and
 * compares it with that run's own screenshot. A recorder gets its path first, then frames in
 * rising time, and the file is read only once Finish has returned true.
 */
#include "app/frame_recorder.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "app/options.h"
#include "core/messanger.h"
#include "support/apng_reader.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using testing_support::Animation;
using testing_support::FrameAt;
using testing_support::ReadAnimation;
using testing_support::TempDir;

using Pixel = std::array<std::uint8_t, 3>;

platform::FramePixels Filled(int width, int height, Pixel colour) {
    platform::FramePixels frame{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        frame.rgba.insert(frame.rgba.end(), {colour[0], colour[1], colour[2], 255});
    }
    return frame;
}

// Pixel (5, 3) of a frame 40 wide starts at byte (3 * 40 + 5) * 4 = 500. Three bytes are copied
// and alpha is left alone. The rectangle must lie inside the frame, since nothing is clipped.
void Paint(platform::FramePixels& frame, int left, int top, int width, int height, Pixel colour) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            std::copy(colour.begin(), colour.end(), &frame.rgba[(y * frame.width + x) * 4]);
        }
    }
}

double TotalSeconds(const Animation& animation) {
    double seconds = 0;
    for (const auto& frame : animation.frames) {
        seconds += frame.seconds;
    }
    return seconds;
}

// The mean difference of the colour channels of two pictures of one size.
double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Alpha is left out of both the sum and the divisor: 64 by 64 pixels are 16384 bytes but 12288
    // colour channels. The pictures must not be empty.
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            sum += std::abs(a[i + c] - b[i + c]);
        }
    }
    return sum / (a.size() / 4 * 3);
}

TEST(FrameRecorder, PlaysBackEachFrameAsTakenAndAStillLengthensTheFrameBefore) {
    TempDir dir;
    const Pixel sky{40, 120, 200}, sun{250, 200, 30}, grass{30, 160, 60};
    platform::FramePixels first = Filled(40, 30, sky);
    Paint(first, 0, 20, 40, 10, grass);
    platform::FramePixels second = first;
    Paint(second, 5, 3, 4, 3, sun);
    platform::FramePixels notDue = first;
    Paint(notDue, 0, 0, 40, 30, sun);

    // Tenths 0 and 1 show first, 2 to 4 show second and 5 shows first again, which makes three
    // frames of 0.2, 0.3 and 0.1 seconds. The frame of another size at 0.4 is left out, so second
    // stays until 0.5, and the last frame lasts one tenth.
    FrameRecorder recorder(dir / "run.png");
    recorder.Add(first, 0);
    recorder.Add(first, 0.1);
    recorder.Add(second, 0.2);
    recorder.Add(second, 0.3);
    recorder.Add(notDue, 0.35);              // within the tenth already taken
    recorder.Add(Filled(20, 10, sun), 0.4);  // another size: the screen changed
    recorder.Add(first, 0.5);
    ASSERT_TRUE(recorder.Finish());

    const Animation animation = ReadAnimation(dir / "run.png");
    EXPECT_EQ(animation.width, 40);
    EXPECT_EQ(animation.height, 30);
    EXPECT_EQ(animation.frames.size(), 3u);
    EXPECT_NEAR(TotalSeconds(animation), 0.6, 1e-9);
    const struct {
        double seconds;
        const platform::FramePixels& shown;
    } expected[] = {{0.05, first}, {0.15, first}, {0.25, second}, {0.45, second}, {0.55, first}};
    // Each moment lies inside a tenth and not on its edge, so rounding cannot pick the
    // neighbouring frame.
    for (const auto& [seconds, shown] : expected) {
        EXPECT_EQ(FrameAt(animation, seconds).rgba, shown.rgba) << "at " << seconds << " s";
    }
}

TEST(FrameRecorder, ManyMoreColoursThanAPaletteHoldsStayCloseToTheirOwn) {
    TempDir dir;
    // Red follows x and green follows y, so there are 4096 different colours where a PNG palette
    // holds at most 256. The largest value is 252, which fits a byte.
    platform::FramePixels gradient{64, 64, {}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            gradient.rgba.insert(
                gradient.rgba.end(),
                {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                 static_cast<std::uint8_t>((x + y) * 2), 255});
        }
    }
    FrameRecorder recorder(dir / "run.png");
    recorder.Add(gradient, 0);
    ASSERT_TRUE(recorder.Finish());

    const Animation animation = ReadAnimation(dir / "run.png");
    ASSERT_EQ(animation.frames.size(), 1u);
    EXPECT_LT(MeanDifference(animation.frames[0].rgba, gradient.rgba), 4.0);
}

TEST(FrameRecorder, AStillLongerThanOneFrameCanShowKeepsItsLength) {
    TempDir dir;
    const platform::FramePixels before = Filled(8, 8, {10, 20, 30});
    const platform::FramePixels after = Filled(8, 8, {200, 20, 30});
    FrameRecorder recorder(dir / "run.png");
    recorder.Add(before, 0);
    recorder.Add(after, 7000);  // 70,000 tenths, beyond a frame's 16-bit delay
    ASSERT_TRUE(recorder.Finish());

    const Animation animation = ReadAnimation(dir / "run.png");
    // The second picture adds its own tenth to the 7000 seconds. A 16-bit count of tenths ends at
    // 6553.5 s, so the look at 6999.9 would reveal a delay that was cut or wrapped.
    EXPECT_NEAR(TotalSeconds(animation), 7000.1, 1e-6);
    EXPECT_EQ(FrameAt(animation, 6999.9).rgba, before.rgba);
    EXPECT_EQ(FrameAt(animation, 7000.05).rgba, after.rgba);
}

TEST(FrameRecorder, RecordsARunSmallAndAsTheScreenShowedIt) {
    TempDir dir;
    Options options;
    options.headless = true;
    options.dataDir = dir.path();
    options.seconds = 1;
    options.record = dir / "run.png";
    options.screenshot = dir / "last.png";
    ASSERT_EQ(RunGame(options, BuildGameScene), 0);
    trio::Messanger::Clear();

    const Animation animation = ReadAnimation(*options.record);
    // A second of game time from its first frame: a tenth from each of 0, 0.1, ... 1.
    EXPECT_NEAR(TotalSeconds(animation), 1.1, 1e-9);
    EXPECT_EQ(animation.width, 270);
    EXPECT_EQ(animation.height, 480);
    EXPECT_LT(animation.fileBytes, 200'000u);

    // The last frame is the screen's, shrunk four times over, within the palette's rounding.
    SDL_Surface* loaded = IMG_Load(options.screenshot->c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A fixed byte order of red, green, blue and alpha lets the channels be read by index,
    // whatever format the file was loaded in.
    SDL_Surface* screen = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(screen->w, 1080);
    std::vector<std::uint8_t> shrunk;
    // Each small pixel is the mean of a 4 by 4 block: pixel (269, 479) takes columns 1076 to 1079
    // and rows 1916 to 1919. Rows are found by pitch, as a surface may pad them.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 270; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy) {
                    const auto* row = static_cast<const std::uint8_t*>(screen->pixels) +
                                      (y * 4 + dy) * screen->pitch;
                    for (int dx = 0; dx < 4; ++dx) {
                        sum += row[(x * 4 + dx) * 4 + c];
                    }
                }
                shrunk.push_back(static_cast<std::uint8_t>(sum / 16));
            }
        }
    }
    SDL_FreeSurface(screen);
    EXPECT_LT(MeanDifference(animation.frames.back().rgba, shrunk), 3.0);

    // A viewer without animation shows the first frame.
    SDL_Surface* first = IMG_Load(options.record->c_str());
    ASSERT_NE(first, nullptr) << IMG_GetError();
    EXPECT_EQ(first->w, 270);
    SDL_FreeSurface(first);
}

TEST(FrameRecorder, AFileThatCannotBeWrittenOrARunWithoutFramesIsAnErrorNotACrash) {
    TempDir dir;
    // The path is a folder, so with a frame added it is the writing that fails and not a lack of
    // frames.
    FrameRecorder folder(dir.path());
    folder.Add(Filled(4, 4, {1, 2, 3}), 0);
    EXPECT_FALSE(folder.Finish());
    FrameRecorder empty(dir / "empty.png");
    EXPECT_FALSE(empty.Finish());
}

}  // namespace
}  // namespace app
