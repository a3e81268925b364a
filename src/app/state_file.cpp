/*
 * Gathers the scene, the store and several services into one JSON object, which WriteState saves
 * as text. The ordered type keeps the keys in the order DescribeState adds them. The timer, game,
 * clipboard and notice sections appear only when there is something to tell; the other keys are
 * written on every call, so a reader can count on them.
 */
#include "app/state_file.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

#include "app/leaderboards_state.h"
#include "core/google_ads.h"
#include "forms/form.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/system/desktop.h"
#include "platform/ui/screen_root.h"
#include "platform/ui/text.h"
#include "screens/screen_focus.h"
#include "widgets/focus_ring.h"
#include "widgets/game_registry.h"
#include "widgets/notice.h"
#include "widgets/timer.h"

namespace app {
namespace {

// An inactive object ends the walk for its whole subtree, so a text below it is left out even if
// the text's own object is active.
void CollectTexts(const platform::GameObject& object, nlohmann::ordered_json& texts) {
    if (!object.activeSelf()) {
        return;
    }
    if (const auto* text = object.GetBehaviour<platform::Text>()) {
        // The key is the path without its first character, so "/Menu/Title" is stored as
        // "Menu/Title". Objects with the same path share one key, and the last one visited wins.
        texts[object.Path().substr(1)] = text->text();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectTexts(object.Child(i), texts);
    }
}

// A screen counts as a game when its object's name equals the class name of a registered game.
bool IsGameScreen(std::string_view name) {
    const auto games = trio::GameRegistry::All();
    return std::any_of(games.begin(), games.end(),
                       [name](const trio::GameRecord* game) { return game->className == name; });
}

// The level's clock; the width is null until a game has handed the timer its bar.
nlohmann::ordered_json DescribeTimer(const trio::Timer& timer) {
    nlohmann::ordered_json section;
    section["seconds"] = timer.seconds();
    section["spentTimePiece"] = timer.spentTimePiece();
    section["paused"] = timer.paused();
    const std::optional<float> width = timer.width();
    section["width"] = width ? nlohmann::ordered_json(*width) : nlohmann::ordered_json();
    return section;
}

// The name of the element the keys have in focus; null when none has it.
nlohmann::ordered_json DescribeFocus(const platform::Scene& scene) {
    // The refresh comes before the ring is read, so that the name reported reflects it. Describing
    // the state can therefore touch the scene's focus.
    if (trio::ScreenFocus* focus = trio::ScreenFocus::Of(scene)) {
        focus->Refresh();
    }
    const trio::FocusRing* ring = trio::FocusRing::Of(scene);
    const platform::GameObject* element = ring ? ring->element() : nullptr;
    return element ? nlohmann::ordered_json(element->name()) : nlohmann::ordered_json();
}

}  // namespace

nlohmann::ordered_json DescribeState(const platform::Scene& scene,
                                     const platform::KeyValueStore& store) {
    nlohmann::ordered_json state;
    // Made an array up front, so that with no screen shown the file has [] and not null. The empty
    // object for the texts does the same.
    state["shown"] = nlohmann::ordered_json::array();
    bool gameShown = false;
    for (const platform::GameObject* screen : platform::ShownScreens(scene)) {
        state["shown"].push_back(screen->name());
        gameShown = gameShown || IsGameScreen(screen->name());
    }
    state["focus"] = DescribeFocus(scene);
    state["texts"] = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        CollectTexts(scene.Root(i), state["texts"]);
    }
    // Looking a key up in an ordered object walks it; a sorted one takes every key at once.
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& entry : store.Entries()) {
        stored[entry.key] = entry.value;
    }
    // The stored keys come out sorted by name, whatever order the store lists them in.
    state["store"] = std::move(stored);
    // Needs both a game on screen and the timer object, so a menu shows no clock even while that
    // object exists.
    if (const platform::GameObject* object = scene.Find("/Timer"); gameShown && object) {
        if (const auto* timer = object->GetBehaviour<trio::Timer>()) {
            state["timer"] = DescribeTimer(*timer);
        }
    }
    // Each game shown describes its level as the player sees it.
    for (const trio::GameRecord* game : trio::GameRegistry::All()) {
        // The pointer is tested first because a registered game may have no screen.
        const trio::Form* screen = game->screen();
        if (screen && screen->gameObject().activeInHierarchy()) {
            // A game that returns null adds no key at all.
            if (nlohmann::ordered_json section = game->describe(); !section.is_null()) {
                state[std::string(game->section)] = std::move(section);
            }
        }
    }
    if (const auto& clipboard = platform::Desktop::clipboard()) {
        state["clipboard"] = *clipboard;
    }
    if (const std::string notice = trio::Notice::Shown(scene); !notice.empty()) {
        state["notice"] = notice;
    }
    state["leaderboards"] = DescribeLeaderboards();
    state["ads"] = trio::GoogleAds::Describe();
    // Read last, so that errors logged while the sections above were gathered are included.
    state["errors"] = platform::Log::Errors();
    return state;
}

// Indents by 2 and writes non-ASCII text as it is. The replace handler puts U+FFFD in place of
// invalid UTF-8, where the library's default would throw.
bool WriteState(const std::filesystem::path& path, const platform::Scene& scene,
                const platform::KeyValueStore& store) {
    std::ofstream file(path);
    // Texts come from data files: a broken byte must not stop the state from being written.
    file
        << DescribeState(scene, store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
        << '\n';
    // A file that could not be opened leaves the stream failed and the output above without
    // effect, so this one test covers opening as well as writing.
    if (!file) {
        platform::Log::Error("Cannot write the state file " + path.string());
        return false;
    }
    return true;
}

}  // namespace app
