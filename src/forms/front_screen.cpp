/*
 * Tells whether a screen is the front one, and whether the pause key applies to it. The scene's
 * objects are searched from every root for another screen on a higher sorting layer. Both sides
 * are judged by what was shown as the frame began, so a screen hidden during the frame still
 * counts.
 */
#include "forms/front_screen.h"

#include <algorithm>

#include "forms/back_key.h"
#include "forms/form.h"
#include "platform/input/input.h"
#include "platform/render/sorting_layers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace trio {
namespace {

// A screen draws on the layer of its canvas, named after its class.
int LayerOf(const Form& screen) {
    const auto* canvas = screen.gameObject().GetBehaviour<platform::Canvas>();
    return platform::SortingLayers::Index(canvas ? canvas->sortingLayerName
                                                 : screen.gameObject().name());
}

// Whether a screen shown as the frame began lies above `screen`, somewhere below `object`.
bool CoveredBelow(const platform::GameObject& object, const Form& screen, int layer) {
    // Strictly higher: with `screen` on layer 3, another on 3 does not cover it, one on 4 does.
    if (const auto* form = object.GetBehaviour<Form>();
        form && form != &screen && BackKey::WasShown(*form) && LayerOf(*form) > layer) {
        return true;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (CoveredBelow(object.Child(i), screen, layer)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool InFront(const Form& screen) {
    // A screen that was not shown is never in front, even with nothing above it.
    if (!BackKey::WasShown(screen)) {
        return false;
    }
    const platform::Scene& scene = screen.gameObject().scene();
    const int layer = LayerOf(screen);
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (CoveredBelow(scene.Root(i), screen, layer)) {
            return false;
        }
    }
    return true;
}

bool PausePressedOn(const Form& screen) {
    const auto& keys = platform::Input::keys();
    // The key is looked up first, so the scene is searched only when Pause is among the keys.
    return std::find(keys.begin(), keys.end(), platform::Input::Key::Pause) != keys.end() &&
           InFront(screen);
}

}  // namespace trio
