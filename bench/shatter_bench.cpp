#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "forms/ozpng_loader.h"
#include "games/survival/devider.h"
#include "games/survival/smile_destruction.h"
#include "games/survival/surviv_game.h"
#include "games/survival/surviv_game_probe.h"
#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "screens/lobby.h"
#include "support/drawn_frames.h"
#include "support/game_after_splash.h"

namespace {

using namespace platform;

constexpr float kStep = 1.0f / 60.0f;
// Three emoji of 14 pieces each: the pieces of a row's overhang and a thorn's bite at once.
constexpr int kBursts = 3;
// Bursts are renewed this often, so that the pieces measured are in the air or tumbling.
constexpr int kFramesPerVolley = 50;

// The game built as it starts, on physics as the game runs it, with the survival screen shown
// in place of the lobby.
struct SurvivalOnShow : bench_support::GameAfterSplash {
    SurvivalOnShow(int width, int height) : GameAfterSplash({.width = width, .height = height}) {
        trio::Lobby::I->gameObject().SetActive(false);
        GameObject& line = trio::SurvivGame::I->GetObject("devider");
        if (!line.GetBehaviour<trio::Devider>()) {
            line.AddBehaviour<trio::Devider>();
        }
        trio::SurvivGame::I->gameObject().SetActive(true);
        scene->RunFrame(kStep);
        sprite = trio::OZPNGLoader::LoadOZPNG("emoji_shadow", 0);
    }

    // A destruction object where an emoji stood, `slot` cells from the playfield's top and
    // `column` cells from its left edge, with its pieces made.
    trio::SmileDestruction& Prepare(int slot, float column) {
        const float cell =
            trio::SurvivGame::I->GetObject("gameContainer").rectTransform()->size().y / 11;
        const auto corners =
            trio::SurvivGame::I->GetObject("gameContainer").rectTransform()->WorldCorners();
        auto& destruction =
            scene->CreateObject("Smile Destruction").AddBehaviour<trio::SmileDestruction>();
        destruction.InitSmileDestruction(sprite);
        destruction.transform().SetPosition(
            {corners[1].x + cell * (column + 0.5f), corners[1].y - cell * (slot + 0.5f), 0});
        return destruction;
    }

    void Volley() {
        for (int i = 0; i < kBursts; ++i) {
            Prepare(i, 2.0f + 2.5f * static_cast<float>(i)).Explode();
        }
    }

    std::shared_ptr<const Sprite> sprite;
};

// One shatter as the game does it for each broken emoji: the silhouette set up, its outline,
// its triangles and its pieces built.
void BM_OneShatter(benchmark::State& state) {
    SurvivalOnShow game(1080, 1920);
    std::vector<GameObject*> made;
    for (auto _ : state) {
        made.push_back(&game.Prepare(0, 3).gameObject());
        // Cleared now and then, so that the scene does not grow with the objects measured.
        if (made.size() == 50) {
            state.PauseTiming();
            for (GameObject* object : made) {
                game.scene->Destroy(*object);
            }
            made.clear();
            game.scene->RunFrame(kStep);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_OneShatter)->Unit(benchmark::kMicrosecond);

// A frame of the survival screen at 1080 × 1920 with 42 pieces falling, landing and tumbling:
// its physics step, its behaviours and its drawing at full size (one pixel is read back, so the
// frame is really drawn). A fresh volley replaces the pieces outside the time measured.
void BM_FrameOfFortyFallingPieces(benchmark::State& state) {
    SurvivalOnShow game(1080, 1920);
    game.Volley();
    bench_support::TimeRefreshedFrames(
        state, *game.scene, game.renderer(), kFramesPerVolley, [&game] {
            trio::SurvivGameProbe::SetFragmentsGo(*trio::SurvivGame::I, true);
            game.scene->RunFrame(kStep);
            trio::SurvivGameProbe::SetFragmentsGo(*trio::SurvivGame::I, false);
            game.Volley();
        });
}
BENCHMARK(BM_FrameOfFortyFallingPieces)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// For developers: with EMOJI_TRIO_SHATTER_LOOK set to a folder, pictures of a volley at the
// three screen shapes, from the blast to the pieces lying on the floor, go there.
void BM_ShatterPictures(benchmark::State& state) {
    const char* folder = std::getenv("EMOJI_TRIO_SHATTER_LOOK");
    for (auto _ : state) {
        if (!folder) {
            continue;
        }
        for (const auto& [width, height] : {std::pair{1080, 1920}, {1080, 2340}, {1536, 2048}}) {
            SurvivalOnShow game(width, height);
            game.Volley();
            int frame = 0;
            for (const int shot : {1, 6, 12, 24, 40, 90, 170}) {
                while (frame < shot) {
                    game.scene->RunFrame(kStep);
                    ++frame;
                }
                game.renderer().Screenshot(std::filesystem::path(folder) /
                                           (std::to_string(width) + "x" + std::to_string(height) +
                                            "-" + std::to_string(shot) + ".png"));
            }
        }
    }
}
BENCHMARK(BM_ShatterPictures)->Iterations(1);

}  // namespace
