/*
 * Holds pointers to the games' records in one list for the whole program and answers each lookup
 * by walking it from the front, so the first match wins. Screens are not remembered here: Of,
 * Shown and BuiltScreen ask the record for its screen at each call.
 */
#include "widgets/game_registry.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/form.h"

namespace trio {
namespace {

std::vector<const GameRecord*>& Records() {
    static std::vector<const GameRecord*> records;
    return records;
}

}  // namespace

Form& BuiltScreen(const GameRecord& game) {
    Form* screen = game.screen();
    if (!screen) {
        throw std::logic_error(std::string(game.className) + " was not built");
    }
    return *screen;
}

void GameRegistry::Register(const GameRecord& game) {
    auto& records = Records();
    // A known name keeps its slot and only the pointer changes, so registering again does not
    // alter the order of the games.
    const auto known = std::find_if(records.begin(), records.end(),
                                    [&game](const GameRecord* r) { return r->name == game.name; });
    if (known == records.end()) {
        records.push_back(&game);
    } else {
        *known = &game;
    }
}

void GameRegistry::Clear() {
    Records().clear();
}

std::span<const GameRecord* const> GameRegistry::All() {
    // The span looks into the list itself, so it must not be kept across a later Register or
    // Clear.
    return Records();
}

const GameRecord* GameRegistry::Find(std::string_view name) {
    for (const GameRecord* game : Records()) {
        if (game->name == name) {
            return game;
        }
    }
    return nullptr;
}

const GameRecord* GameRegistry::Of(const Form* screen) {
    for (const GameRecord* game : Records()) {
        // Without the null check, a null `screen` would match the first game whose screen is not
        // built.
        if (screen && game->screen() == screen) {
            return game;
        }
    }
    return nullptr;
}

const GameRecord* GameRegistry::Shown() {
    for (const GameRecord* game : Records()) {
        if (trio::Shown(game->screen())) {
            return game;
        }
    }
    return nullptr;
}

}  // namespace trio
