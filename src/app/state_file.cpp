#include "app/state_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include "games/pairs/spara_card.h"
#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "games/survival/row_emoji.h"
#include "games/survival/surviv_game.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/system/desktop.h"
#include "platform/ui/screen_root.h"
#include "platform/ui/text.h"
#include "widgets/notice.h"
#include "widgets/timer.h"

namespace app {
namespace {

void CollectTexts(const platform::GameObject& object, nlohmann::ordered_json& texts) {
    if (!object.activeSelf()) {
        return;
    }
    if (const auto* text = object.GetBehaviour<platform::Text>()) {
        texts[object.Path().substr(1)] = text->text();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectTexts(object.Child(i), texts);
    }
}

bool IsGameScreen(std::string_view name) {
    constexpr std::array games = {trio::SudokuGame::className, trio::SparaGame::className,
                                  trio::SurvivGame::className};
    return std::find(games.begin(), games.end(), name) != games.end();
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

// The sudoku level in play, the field as the player sees it (-1 on a free cell).
nlohmann::ordered_json DescribeSudoku(const trio::Sudoku& sudoku) {
    nlohmann::ordered_json section;
    section["level"] = sudoku.Level();
    section["score"] = sudoku.Score();
    section["attempts"] = sudoku.Attempts();
    section["field"] = sudoku.Matrix();
    return section;
}

// What a player sees of the pairs board: a face-down card shows no kind.
nlohmann::ordered_json DescribePairs(const trio::SparaGame& game) {
    nlohmann::ordered_json section;
    section["level"] = game.level();
    section["score"] = game.score();
    section["errors"] = game.errors();
    section["cards"] = nlohmann::ordered_json::array();
    for (const trio::SparaCard* card : game.cards()) {
        using State = trio::SparaCard::State;
        const State state = card->state();
        nlohmann::ordered_json described;
        described["name"] = card->gameObject().name();
        described["state"] = state == State::Down ? "down" : state == State::Up ? "up" : "matched";
        described["kind"] = state == State::Down ? -1 : card->kind();
        section["cards"].push_back(described);
    }
    return section;
}

// The survival level as the player sees it: its rows bottom first (x from the playfield's left
// edge, width in pixels, emoji left), the moving row's direction and speed, the thorns' slots and
// the fragments of shattered emoji still falling or lying.
nlohmann::ordered_json DescribeSurvival(const trio::SurvivGame& game) {
    nlohmann::ordered_json section;
    section["level"] = game.Level();
    section["score"] = game.Score();
    section["rows"] = nlohmann::ordered_json::array();
    for (const platform::GameObject* row : game.Rows()) {
        const platform::RectTransform& rect = *row->rectTransform();
        section["rows"].push_back({{"x", rect.anchoredPosition().x},
                                   {"width", rect.size().x},
                                   {"count", trio::RowEmoji::Shown(*row).size()}});
    }
    section["direction"] = game.randDirection;
    section["speed"] = game.RandSpeed();
    section["thorns"] = game.NumbersRowThorns();
    section["fragments"] = game.LiveFragments();
    return section;
}

}  // namespace

nlohmann::ordered_json DescribeState(const platform::Scene& scene,
                                     const platform::KeyValueStore& store) {
    nlohmann::ordered_json state;
    state["shown"] = nlohmann::ordered_json::array();
    bool gameShown = false;
    for (const platform::GameObject* screen : platform::ShownScreens(scene)) {
        state["shown"].push_back(screen->name());
        gameShown = gameShown || IsGameScreen(screen->name());
    }
    state["texts"] = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        CollectTexts(scene.Root(i), state["texts"]);
    }
    // Looking a key up in an ordered object walks it; a sorted one takes every key at once.
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& entry : store.Entries()) {
        stored[entry.key] = entry.value;
    }
    state["store"] = std::move(stored);
    if (const platform::GameObject* object = scene.Find("/Timer"); gameShown && object) {
        if (const auto* timer = object->GetBehaviour<trio::Timer>()) {
            state["timer"] = DescribeTimer(*timer);
        }
    }
    if (const trio::SudokuGame* sudoku = trio::SudokuGame::I;
        sudoku && sudoku->gameObject().activeInHierarchy() && sudoku->Sudoku()) {
        state["sudoku"] = DescribeSudoku(*sudoku->Sudoku());
    }
    if (const trio::SparaGame* pairs = trio::SparaGame::I;
        pairs && pairs->gameObject().activeInHierarchy()) {
        state["pairs"] = DescribePairs(*pairs);
    }
    if (const trio::SurvivGame* game = trio::SurvivGame::I;
        game && game->gameObject().activeInHierarchy()) {
        state["survival"] = DescribeSurvival(*game);
    }
    if (const auto& clipboard = platform::Desktop::clipboard()) {
        state["clipboard"] = *clipboard;
    }
    if (const std::string notice = trio::Notice::Shown(scene); !notice.empty()) {
        state["notice"] = notice;
    }
    state["errors"] = platform::Log::Errors();
    return state;
}

bool WriteState(const std::filesystem::path& path, const platform::Scene& scene,
                const platform::KeyValueStore& store) {
    std::ofstream file(path);
    // Texts come from data files: a broken byte must not stop the state from being written.
    file
        << DescribeState(scene, store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
        << '\n';
    if (!file) {
        platform::Log::Error("Cannot write the state file " + path.string());
        return false;
    }
    return true;
}

}  // namespace app
