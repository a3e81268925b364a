#include "core/idle_turns.h"

#include <algorithm>

namespace trio {

void IdleTurns::Join(const Smile& smile, const platform::Scene& scene, double now) {
    Line& line = lines_[&scene];
    if (line.waiting.empty()) {
        line.nextTurnAt = std::max(line.nextTurnAt, now + kFirstTurn);
    }
    if (std::ranges::find(line.waiting, &smile) == line.waiting.end()) {
        line.waiting.push_back(&smile);
    }
}

void IdleTurns::Leave(const Smile& smile, const platform::Scene& scene) {
    const auto found = lines_.find(&scene);
    if (found == lines_.end()) {
        return;
    }
    Line& line = found->second;
    std::erase(line.waiting, &smile);
    if (line.chosen == &smile) {
        line.chosen = nullptr;
    }
    if (line.waiting.empty()) {
        lines_.erase(found);
    }
}

bool IdleTurns::TakeTurn(const Smile& smile, const platform::Scene& scene, double now) {
    const auto found = lines_.find(&scene);
    if (found == lines_.end() || now < found->second.nextTurnAt) {
        return false;
    }
    Line& line = found->second;
    if (!line.chosen) {
        // A small fixed sequence of draws (a linear congruential one), apart from the game's
        // shared generator, so that the emoji's turns never change what a seeded run deals.
        line.draws = line.draws * 1664525u + 1013904223u;
        const std::size_t among = std::min(kChosenAmong, line.waiting.size());
        line.chosen = line.waiting[(line.draws >> 16) % among];
    }
    if (line.chosen != &smile) {
        return false;
    }
    std::erase(line.waiting, &smile);
    line.chosen = nullptr;
    line.nextTurnAt = now + kBetweenTurns;
    return true;
}

}  // namespace trio
