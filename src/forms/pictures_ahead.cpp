/*
 * Asks for the pictures a player may need next, and later lets go of the rest. A screen's first
 * armed frame of each showing works out which screens it replaced, asks for its own pictures and
 * those its roads lead to, and starts the delayed release. The road table and the opener records
 * are shared by all instances and keyed by screen name.
 */
#include "forms/pictures_ahead.h"

#include <algorithm>

#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/picture_prefetch.h"
#include "platform/ui/screen_root.h"

namespace trio {

void PicturesAhead::Frame() {
    if (!armed_ || done_) {
        return;
    }
    done_ = true;
    const std::vector<std::string> shown = ShownNames();
    std::vector<std::string>& opener = openers_[gameObject().name()];
    opener.clear();
    // Screens shown at the last arrival but no longer are the opener: after {Forms.Game}, an
    // arrival showing just {Forms.Pause} records Forms.Game, while a pause shown over the game
    // records nothing.
    for (const std::string& before : shownAtLastArrival_) {
        if (std::ranges::find(shown, before) == shown.end()) {
            opener.push_back(before);
        }
    }
    shownAtLastArrival_ = shown;
    AskAhead(gameObject());
    StartRoutine(LetGoOfTheRest());
}

std::vector<std::string> PicturesAhead::ShownNames() {
    std::vector<std::string> names;
    for (const platform::GameObject* screen : platform::ShownScreens(*platform::Scene::Active())) {
        names.push_back(screen->name());
    }
    return names;
}

void PicturesAhead::AskAhead(const platform::GameObject& screen) {
    platform::PrefetchPictures(screen);
    const auto found = roads_.find(screen.name());
    if (found == roads_.end()) {
        return;
    }
    for (const std::string& road : found->second) {
        if (road == kUnderneath) {
            if (const platform::GameObject* under = platform::Scene::Active()->Find(underneath_)) {
                platform::PrefetchPictures(*under);
            }
            continue;
        }
        for (const std::string& next :
             road == kOpener ? openers_[screen.name()] : std::vector<std::string>{road}) {
            if (const platform::GameObject* ahead =
                    platform::FindScreen(*platform::Scene::Active(), next)) {
                platform::PrefetchPictures(*ahead);
            }
        }
    }
}

platform::Routine PicturesAhead::LetGoOfTheRest() {
    co_await platform::WaitSeconds(kSettleSeconds);
    // What this frame draws is wanted too; the round ends once it is drawn.
    platform::Texture::BeginWantedRound();
    // Asked for inside the new round, and for each shown screen, since pictures near another one
    // must stay wanted too.
    for (const platform::GameObject* screen : platform::ShownScreens(*platform::Scene::Active())) {
        AskAhead(*screen);
    }
}

}  // namespace trio
