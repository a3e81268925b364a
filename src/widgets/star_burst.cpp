#include "widgets/star_burst.h"

#include <algorithm>

#include "forms/ozpng_loader.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace trio {
namespace {

// The shape the screens are drawn for: a star is a tenth of the width of such a screen, so that
// on one wider than that (a tablet, a landscape window) it keeps its size beside the boards,
// which grow with the height.
constexpr float kPortraitAspect = 1080.0f / 1920.0f;

// -1 or +1, even odds.
float RandomSign() {
    return platform::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}

}  // namespace

void StarBurst::Start() {
    const auto width = static_cast<float>(platform::Screen::width());
    const auto height = static_cast<float>(platform::Screen::height());
    xspeed_ = RandomSign() * platform::Random::Range(0.1f * width, 0.5f * width);
    yspeed_ = RandomSign() * platform::Random::Range(0.1f * height, 0.5f * height);
    g_ = 0.5f * height / gt_;
    rspeed_ = platform::Random::Range(0.0f, 3600.0f);

    // A rectangle of its own, where the caller put the star.
    const platform::Vec3 placed = transform().position();
    platform::RectTransform& rect = gameObject().MakeRect();
    rect.SetPosition(placed);
    auto& image = gameObject().AddBehaviour<platform::Image>();
    image.sprite = OZPNGLoader::LoadOZPNG("star", 0);
    lifetime_ = platform::Random::Range(kShortestLife, kLongestLife);
    const float side = 0.1f * std::min(width, kPortraitAspect * height);
    rect.SetSizeDelta({side, side});

    auto& layer = gameObject().AddBehaviour<platform::Canvas>();
    layer.overrideSorting = true;
    layer.sortingLayerName = kSortingLayer;
}

void StarBurst::Frame() {
    // The player left the screen (saved and went to the lobby): its celebration goes with it.
    if (celebrated && !celebrated->activeInHierarchy()) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    const float dt = platform::Time::deltaTime();
    elapsed_ += dt;
    const float v = yspeed_;
    yspeed_ -= dt * g_;
    transform().Rotate(dt * rspeed_);
    const platform::Vec3 at = transform().position();
    transform().SetPosition({at.x + dt * xspeed_, at.y + dt * v, 0});
    if (elapsed_ >= lifetime_) {
        gameObject().scene().Destroy(gameObject());
    }
}

}  // namespace trio
