/*
 * Finds what the pointer lands on by walking the draw order backwards, so the first graphic that
 * passes every test is the topmost. ButtonOf then climbs from that graphic to the button that
 * answers for it.
 */
#include "platform/ui/hit_test.h"

#include "platform/render/draw_order.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen_root.h"

namespace platform {

Graphic* HitTest(const Scene& scene, Vec2 screenPoint) {
    const GameObject* cover = ScreenAt(scene, screenPoint);
    // Once a drawing of the covering screen has passed, what belongs to no screen lies under it.
    bool underCover = false;
    const auto items = DrawOrder(scene);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const GameObject* screen = ScreenOf(it->behaviour->gameObject());
        underCover = underCover || (cover && screen == cover);
        // With items A, S, B from bottom to top, where only S belongs to the covering screen, B
        // and S are reachable and A is not. With no covering screen, only graphics that belong to
        // no screen are.
        const bool reachable = screen == cover || (!screen && !underCover);
        auto* graphic = dynamic_cast<Graphic*>(it->behaviour);
        if (!reachable || !graphic || !graphic->raycastTarget || !graphic->Contains(screenPoint)) {
            continue;
        }
        const Canvas* canvas = Canvas::Of(graphic->gameObject());
        if (canvas && canvas->hitTesting) {
            return graphic;
        }
    }
    return nullptr;
}

Button* ButtonOf(const Graphic& graphic) {
    for (const GameObject* at = &graphic.gameObject(); at; at = at->parent()) {
        // A hidden button is passed over and the climb goes on to the ones above it.
        if (auto* button = at->GetBehaviour<Button>(); button && button->shown()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace platform
