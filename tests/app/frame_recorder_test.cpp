#include "app/frame_recorder.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <map>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "app/options.h"
#include "core/messanger.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using testing_support::TempDir;

std::uint32_t Read32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

TEST(FrameRecorder, WritesTheRunAsAnAnimatedPngOfTwentyFramesASecond) {
    TempDir dir;
    Options options;
    options.headless = true;
    options.dataDir = dir.path();
    options.seconds = 1;
    options.record = dir / "run.png";
    ASSERT_EQ(RunGame(options, BuildGameScene), 0);
    trio::Messanger::Clear();

    std::ifstream file(*options.record, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    ASSERT_GT(bytes.size(), 8u);
    ASSERT_EQ(bytes.substr(1, 3), "PNG");
    std::map<std::string, int> chunks;
    std::uint32_t frames = 0;
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = Read32(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        ASSERT_LE(at + 12 + length, bytes.size()) << type;
        const auto* body = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        EXPECT_EQ(crc32(0, body, length + 4), Read32(bytes, at + 8 + length)) << type;
        if (type == "acTL") {
            frames = Read32(bytes, at + 8);
        }
        ++chunks[type];
        at += 12 + length;
    }
    // A second of game time from its first frame: frames at 0, 0.05, ... 0.95 and 1.
    EXPECT_GE(frames, 20u);
    EXPECT_LE(frames, 21u);
    EXPECT_EQ(chunks["fcTL"], static_cast<int>(frames));
    EXPECT_EQ(chunks["IDAT"], 1);
    EXPECT_EQ(chunks["fdAT"], static_cast<int>(frames) - 1);
    EXPECT_EQ(chunks["IEND"], 1);

    // A viewer without animation shows the first frame, at a third of the screen's size.
    SDL_Surface* first = IMG_Load(options.record->c_str());
    ASSERT_NE(first, nullptr) << IMG_GetError();
    EXPECT_EQ(first->w, 360);
    EXPECT_EQ(first->h, 640);
    SDL_FreeSurface(first);
}

TEST(FrameRecorder, AFileThatCannotBeWrittenIsAnErrorNotACrash) {
    TempDir dir;
    FrameRecorder recorder(dir.path());  // a folder
    EXPECT_FALSE(recorder.Finish());
}

}  // namespace
}  // namespace app
