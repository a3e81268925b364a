#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/drawn_frames.h"

namespace {

using namespace platform;

// A round, soft-edged 128 px picture, like an emoji: alpha falls off towards its rim.
std::shared_ptr<Sprite> SoftDisc() {
    constexpr int kSide = 128;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(x - kSide / 2.0f, y - kSide / 2.0f) / (kSide / 2.0f);
            Uint8* p = pixels + y * surface->pitch + x * 4;
            p[0] = 250;
            p[1] = 200;
            p[2] = 40;
            p[3] = static_cast<Uint8>(std::clamp(1.2f - d, 0.0f, 1.0f) * 255);
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::FromSurface(surface, "disc");
    sprite->rect = {0, 0, kSide, kSide};
    sprite->pixelsPerUnit = 1;
    return sprite;
}

class Spinner : public Behaviour {
  public:
    explicit Spinner(float speed) : speed_(speed) {}

  protected:
    void Frame() override { transform().Rotate(speed_ * Time::deltaTime()); }

  private:
    float speed_;
};

// One frame, its steps and its drawing, of 200 turning, alpha-blended sprites under 30 labels.
void BM_FrameOfSpritesAndLabels(benchmark::State& state) {
    Renderer renderer({.headless = true, .width = 1080, .height = 1920});
    Scene scene;
    Random::Seed(3);
    const auto disc = SoftDisc();
    for (int i = 0; i < 200; ++i) {
        auto& sprite =
            scene.CreateObject("smile" + std::to_string(i)).AddBehaviour<SpriteRenderer>();
        sprite.sprite = disc;
        sprite.transform().SetLocalPosition(
            {Random::Range(0.0f, 1080.0f), Random::Range(0.0f, 1920.0f)});
        sprite.gameObject().AddBehaviour<Spinner>(Random::Range(-180.0f, 180.0f));
    }
    GameObject& canvasObject = CreateScreenCanvas(scene, "Canvas", {1080, 1920}).gameObject();
    for (int i = 0; i < 30; ++i) {
        GameObject& label = scene.CreateObject("txt" + std::to_string(i), &canvasObject);
        RectTransform& rect = label.MakeRect();
        rect.SetSizeDelta({500, 60});
        rect.SetAnchoredPosition({0, 900.0f - i * 62.0f});
        auto& text = label.AddBehaviour<Text>();
        text.SetText("Level " + std::to_string(i + 1) + " · score " + std::to_string(i * 150));
        text.fontSize = 40;
        text.alignment = TextAnchor::MiddleCenter;
    }
    bench_support::TimeDrawnFrames(state, scene, renderer);
}
BENCHMARK(BM_FrameOfSpritesAndLabels)->Unit(benchmark::kMillisecond);

}  // namespace
