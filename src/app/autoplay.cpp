/*
 * Plays the games for a set number of levels by feeding pointer and back input to the app's own
 * screens. Around each frame the caller runs BeforeFrame, which sends one queued input step, and
 * AfterFrame, which looks at the shown screens once the queue is empty and lets Decide queue the
 * next action. On a level, Decide hands the game's description to the player of that game;
 * elsewhere it taps the button that leads on. A result screen is counted when first seen, and
 * logged when it has gone, which also moves the run to its next turn. The run ends with finished_
 * after the last turn, or with failure_ when no level ends for too long.
 */
#include "app/autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "app/shown_elements.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/sdk/ad_views.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_root.h"
#include "platform/ui/text.h"
#include "widgets/game_registry.h"

namespace app {
namespace {

// A player's pause between two moves, long enough to follow in a window.
constexpr double kThinkSeconds = 0.15;
// A drag takes this many frames from its press to its release.
constexpr int kDragFrames = 12;
// How long a screen may take to answer a tap before the bot looks again.
constexpr double kScreenAnswerSeconds = 1.5;
// How long a drop or a turned card may take to show on the level.
constexpr double kLevelAnswerSeconds = 1.0;
// The longest turn of one game when the bot plays them all.
constexpr int kTurnLevels = 10;
// A bot that finished no level in this much game time is stuck.
constexpr double kStuckSeconds = 240;

// Compared with the object names of the shown screens, so they must match those names exactly.
constexpr std::string_view kLobby = "Forms.Lobby";
constexpr std::string_view kSelectGame = "Forms.SelectGame";
constexpr std::string_view kGameDescription = "Forms.GameDescription";
constexpr std::string_view kLevelComplete = "Forms.LevelComplete";
constexpr std::string_view kLevelFailed = "Forms.LevelFailed";
constexpr std::string_view kPauseMenu = "Forms.PauseMenu";

// The button of the game selection that opens each game.
std::string SelectButton(std::string_view game) {
    if (game == "sudoku") {
        return "btnSudoku";
    }
    return game == "pairs" ? "btnSpara" : "btnSurviv";
}

// Finds a game by its section, the name that turns and tallies use; null when none is registered
// under it.
const trio::GameRecord* RecordOf(std::string_view section) {
    for (const trio::GameRecord* game : trio::GameRegistry::All()) {
        if (game->section == section) {
            return game;
        }
    }
    return nullptr;
}

// Finds the game whose level screen carries this name; null tells Decide that the screen is no
// level.
const trio::GameRecord* RecordOfScreen(std::string_view className) {
    for (const trio::GameRecord* game : trio::GameRegistry::All()) {
        if (game->className == className) {
            return game;
        }
    }
    return nullptr;
}

// --- the sudoku, as a player solves it from the field in sight

constexpr int kSide = 4;
using Field = std::array<std::array<int, kSide>, kSide>;

// Whether the value is still missing from the cell's row, column and 2 × 2 block. The cell must be
// free, or its own value would count against it.
bool Fits(const Field& field, int row, int column, int value) {
    for (int i = 0; i < kSide; ++i) {
        if (field[row][i] == value || field[i][column] == value) {
            return false;
        }
    }
    // Whole division finds the block's first row and column: row 3 gives 2, column 1 gives 0.
    const int top = row / 2 * 2;
    const int left = column / 2 * 2;
    for (int r = top; r < top + 2; ++r) {
        for (int c = left; c < left + 2; ++c) {
            if (field[r][c] == value) {
                return false;
            }
        }
    }
    return true;
}

// Every way to fill the free cells (-1), without the drops the level has refused.
void Solutions(Field& field, const std::set<std::pair<int, int>>& refused,
               std::vector<Field>& found) {
    // Takes only the first free cell, tries its values and recurses for the rest, so each filling
    // is found once. An empty field has 288 of them, few enough to list in full.
    for (int cell = 0; cell < kSide * kSide; ++cell) {
        const int row = cell / kSide;
        const int column = cell % kSide;
        if (field[row][column] != -1) {
            continue;
        }
        for (int value = 0; value < kSide; ++value) {
            if (!refused.contains({cell, value}) && Fits(field, row, column, value)) {
                field[row][column] = value;
                Solutions(field, refused, found);
                // Freed again, so that the next value is tried on the same field and the caller
                // gets its field back unchanged.
                field[row][column] = -1;
            }
        }
        // A cell that no value fits ends this branch here, with nothing added.
        return;
    }
    // Reached only when no cell is free.
    found.push_back(field);
}

// The drop the solutions agree on most: a free cell and its value, most often a sure one.
std::optional<std::pair<int, int>> BestDrop(Field field,
                                            const std::set<std::pair<int, int>>& refused) {
    // Every solution votes for its value in each free cell. With two solutions that differ in cell
    // 0 but both put 3 in cell 5, cell 0 gets one vote for each value and cell 5 gets two for 3,
    // so the drop is {5, 3}.
    std::vector<Field> solutions;
    Solutions(field, refused, solutions);
    std::optional<std::pair<int, int>> best;
    int bestVotes = 0;
    for (int cell = 0; cell < kSide * kSide; ++cell) {
        const int row = cell / kSide;
        const int column = cell % kSide;
        if (field[row][column] != -1) {
            continue;
        }
        std::array<int, kSide> votes{};
        for (const Field& solution : solutions) {
            ++votes[solution[row][column]];
        }
        const auto most = std::max_element(votes.begin(), votes.end());
        // Strictly more, so a tie keeps the earlier cell. Without solutions all votes are 0 and
        // the result stays empty, as it does for a full field.
        if (*most > bestVotes) {
            bestVotes = *most;
            best = std::pair{cell, static_cast<int>(most - votes.begin())};
        }
    }
    return best;
}

// Reads the 4 × 4 field from a level's description, with -1 for a free cell; empty when the field
// is missing or has another shape.
std::optional<Field> FieldOf(const nlohmann::ordered_json& level) {
    const auto& rows = level.value("field", nlohmann::ordered_json());
    if (!rows.is_array() || rows.size() != kSide) {
        return std::nullopt;
    }
    Field field{};
    for (int r = 0; r < kSide; ++r) {
        if (!rows[r].is_array() || rows[r].size() != kSide) {
            return std::nullopt;
        }
        for (int c = 0; c < kSide; ++c) {
            field[r][c] = rows[r][c].get<int>();
        }
    }
    return field;
}

}  // namespace

Autoplay::Autoplay(std::string_view game, int levels, platform::Scene& scene,
                   const platform::KeyValueStore& store)
    : scene_(scene), store_(store) {
    if (game == kAllGames) {
        // The games take turns of a few levels each, so that a long run keeps coming back to
        // every one of them.
        const int count = static_cast<int>(std::size(kGames));
        // Rounds the share of each game up, then keeps it within 1 to kTurnLevels. With three
        // games, 25 levels make turns of 9, 9 and 7, and 100 levels make ten turns of 10.
        const int turnLevels = std::clamp((levels + count - 1) / count, 1, kTurnLevels);
        for (int left = levels, i = 0; left > 0; left -= turnLevels, ++i) {
            turns_.push_back({std::string(kGames[i % count]), std::min(left, turnLevels)});
        }
    } else if (levels > 0) {
        turns_.push_back({std::string(game), levels});
    }
    // With no levels asked for there are no turns, and the run is over before its first frame.
    finished_ = turns_.empty();
}

// Null once the last turn is over, which is how the end of the run is known.
const Autoplay::Turn* Autoplay::CurrentTurn() const {
    return turn_ < turns_.size() ? &turns_[turn_] : nullptr;
}

bool Autoplay::TurnDone() const {
    const Turn* turn = CurrentTurn();
    return !turn || playedInTurn_ >= turn->levels;
}

// Sends at most one step a frame, so that a press and its release reach the app in different
// frames.
void Autoplay::BeforeFrame() {
    if (steps_.empty() || finished_ || failure_) {
        return;
    }
    const Step step = steps_.front();
    steps_.pop_front();
    switch (step.kind) {
        case Step::Kind::Down:
            platform::Input::PointerDown(step.at);
            break;
        case Step::Kind::Move:
            platform::Input::PointerMove(step.at);
            break;
        case Step::Kind::Up:
            platform::Input::PointerUp(step.at);
            break;
        case Step::Kind::Back:
            platform::Input::BackReleased();
            break;
    }
}

void Autoplay::AfterFrame() {
    // Nothing is decided while steps wait, so an action is sent whole before the next look.
    if (finished_ || failure_ || !steps_.empty()) {
        return;
    }
    const double now = platform::Time::time();
    // The clock restarts at each result, a loss included, so this catches a screen or a level that
    // the bot cannot get past.
    if (now - lastProgress_ > kStuckSeconds) {
        failure_ = "the bot finished no level in " +
                   std::to_string(static_cast<int>(kStuckSeconds)) + " seconds";
        return;
    }
    if (now < pauseUntil_) {
        return;
    }
    const std::string shown = ShownScreensKey();
    if (awaitedScreens_) {
        // Holds off until the screens change, so that a button already tapped is not tapped again.
        // When the time is up the same screen is decided on afresh, which repeats a tap that had
        // no effect.
        if (shown == *awaitedScreens_ && now < awaitUntil_) {
            return;
        }
        awaitedScreens_.reset();
    }
    const auto screens = platform::ShownScreens(scene_);
    if (screens.empty()) {
        return;
    }
    if (outcome_) {
        // Looks through all the shown screens, not only the first, as the result may be up beneath
        // another one.
        const bool outcomeShown = std::any_of(screens.begin(), screens.end(), [](const auto* s) {
            return s->name() == kLevelComplete || s->name() == kLevelFailed;
        });
        if (!outcomeShown) {
            // Logging waits until the result screen has gone: by then the choice made on it is
            // known. It may end the run, hence the check after it.
            LogOutcome();
            if (finished_) {
                return;
            }
        }
    }
    Decide(screens.front()->name());
}

void Autoplay::Decide(const std::string& screen) {
    const Turn* turn = CurrentTurn();
    if (!turn) {
        return;
    }
    if (screen == kLobby) {
        Tap("btnPlay");
    } else if (screen == kSelectGame) {
        Tap(SelectButton(turn->game));
    } else if (screen == kGameDescription) {
        Tap("btnStartGame");
    } else if (screen == kLevelComplete) {
        // The same result can be decided on several times while its button is slow to answer;
        // outcome_ stays set until it is logged, so the level counts once. OnOutcome comes before
        // TurnDone, which must count this level too.
        if (!outcome_) {
            OnOutcome(true);
        }
        TurnDone() ? Choose("btnSaveAndExit", "save and exit") : Choose("btnNext", "next");
    } else if (screen == kLevelFailed) {
        if (!outcome_) {
            OnOutcome(false);
        }
        // Saving with keys needs both numbers readable on the screen and a balance that covers the
        // price: 30 keys against a price of 25 will do, 20 will not. Next comes the video, and a
        // restart when neither is offered.
        const auto balance = ShownNumber("keysCount");
        const auto price = ShownNumber("txtSaveMePrice");
        if (TurnDone()) {
            Choose("btnToSelectGame", "another game");
        } else if (balance && price && *balance >= *price && ButtonOffered("btnSaveMe")) {
            Choose("btnSaveMe", "save with keys");
        } else if (ButtonOffered("btnFreeSaveMe")) {
            Choose("btnFreeSaveMe", "video");
        } else {
            Choose("btnRestart", "restart");
        }
    } else if (screen == kPauseMenu) {
        const trio::GameRecord* shownGame = trio::GameRegistry::Shown();
        // The pause menu may belong to a game of an earlier turn; only the game of this turn is
        // resumed.
        Tap(shownGame && shownGame->section == turn->game ? "btnResume" : "btnToHome");
    } else if (const trio::GameRecord* game = RecordOfScreen(screen)) {
        if (game->section != turn->game) {
            // A run of another game, left in progress: the pause menu leads home.
            PressBack();
            AwaitChange(kScreenAnswerSeconds);
            return;
        }
        if (!levelStart_) {
            // Set at the first sight of the level and kept until its result, so time spent in the
            // pause menu counts as well.
            levelStart_ = platform::Time::time();
        }
        const nlohmann::ordered_json level = game->describe();
        if (level.is_null()) {
            return;
        }
        // Kept for OnOutcome, which falls back on it when the game no longer describes a level.
        lastSeen_ = level;
        if (turn->game == "sudoku") {
            PlaySudoku(level);
        } else if (turn->game == "pairs") {
            PlayPairs(level);
        } else {
            PlaySurvival(level);
        }
        // Leaves without AwaitChange: moves on a level do not change the shown screens, and each
        // would wait out the full answer time.
        return;
    } else if (screen == platform::RewardedCard::kName ||
               screen == platform::InterstitialCard::kName) {
        WatchAdvert(screen);
        return;
    } else {
        // A screen the bot does not know (a menu, a covering screen): a player would go back.
        PressBack();
    }
    // Holds even when no button was found to tap, which gives a screen still being built time to
    // finish.
    AwaitChange(kScreenAnswerSeconds);
}

// Waits until the card can be closed, then taps its close button. The first call notes the time
// and pauses for the whole length, and a later call taps.
void Autoplay::WatchAdvert(const std::string& screen) {
    const bool rewarded = screen == platform::RewardedCard::kName;
    // A tenth of a second more, for the card's own last frame.
    const double length = (rewarded ? platform::RewardedCard::kSeconds
                                    : platform::InterstitialCard::kCloseAfterSeconds) +
                          0.1;
    const double now = platform::Time::time();
    if (!advertSince_) {
        advertSince_ = now;
    }
    if (now - *advertSince_ < length) {
        Pause(length - (now - *advertSince_));
        return;
    }
    // Forgotten before the tap, so that the next card is timed from its own start.
    advertSince_.reset();
    Tap(rewarded ? platform::RewardedCard::kCloseName : platform::InterstitialCard::kCloseName);
    AwaitChange(kScreenAnswerSeconds);
}

// Records a result and clears what was learnt on the level. Needs a current turn. Each result
// screen counts as a level played, so one that is lost, saved and then won adds two.
void Autoplay::OnOutcome(bool won) {
    const Turn& turn = *CurrentTurn();
    Outcome outcome{.game = turn.game, .won = won};
    nlohmann::ordered_json level = lastSeen_;
    if (const trio::GameRecord* game = RecordOf(turn.game); game && game->screen()) {
        // A fresh description is preferred, as the last one seen may be older than the move that
        // ended the level.
        if (nlohmann::ordered_json fresh = game->describe(); !fresh.is_null()) {
            level = std::move(fresh);
        }
    }
    outcome.level = level.value("level", 0);
    outcome.score = level.value("score", 0);
    const double now = platform::Time::time();
    outcome.seconds = levelStart_ ? now - *levelStart_ : 0;
    outcome_ = outcome;
    ++playedInTurn_;
    Tally& tally = tallies_[turn.game];
    ++tally.played;
    tally.won += won ? 1 : 0;
    tally.seconds += outcome.seconds;
    lastProgress_ = now;
    levelStart_.reset();
    lastSeen_ = nullptr;
    drop_.reset();
    refusedDrops_.clear();
    // A new board may put other kinds under the same card names, so nothing remembered may outlive
    // the level.
    seenKinds_.clear();
    flipping_.reset();
    rowsAtTap_.reset();
}

// Writes one line, such as "Autoplay: sudoku level 3 won, score 40, 12.5 s, then next; stored:"
// followed by the stored values, then closes the result and, if it was the turn's last, the turn.
void Autoplay::LogOutcome() {
    const Outcome& outcome = *outcome_;
    std::ostringstream line;
    line << "Autoplay: " << outcome.game << " level " << outcome.level << ' '
         << (outcome.won ? "won" : "lost") << ", score " << outcome.score << ", " << std::fixed
         << std::setprecision(1) << outcome.seconds << " s, then " << outcome.choice << "; stored:";
    std::vector<std::string> keys;
    if (const trio::GameRecord* game = RecordOf(outcome.game)) {
        for (const char* suffix : {"_level", "_score", "_best_level", "_best_score"}) {
            // Stored keys begin with the game's name, not with the section that turns and tallies
            // use.
            keys.push_back(std::string(game->name) + suffix);
        }
    }
    keys.emplace_back("balance");
    // Only what the store holds: a value never written is no promise.
    for (const std::string& key : keys) {
        if (store_.HasKey(key)) {
            line << ' ' << key << '=' << store_.GetInt(key, 0);
        }
    }
    platform::Log::Info(line.str());
    // Must follow the last use of outcome, which refers into it.
    outcome_.reset();
    if (TurnDone()) {
        ++turn_;
        playedInTurn_ = 0;
        finished_ = !CurrentTurn();
    }
}

// Makes one drop at a time: a call either judges the drop under way or starts a new one.
void Autoplay::PlaySudoku(const nlohmann::ordered_json& level) {
    const std::optional<Field> field = FieldOf(level);
    if (!field) {
        return;
    }
    const int number = level.value("level", 0);
    if (number != sudokuLevel_) {
        sudokuLevel_ = number;
        // A refusal holds only for the field of its own level.
        refusedDrops_.clear();
    }
    if (drop_) {
        const auto [cell, value] = *drop_;
        const bool free = (*field)[cell / kSide][cell % kSide] == -1;
        // Still waiting: the cell is free, nothing else has changed and time is left.
        if (free && level["field"] == fieldBeforeDrop_ && platform::Time::time() < deadline_) {
            return;
        }
        // A cell still free after a change or the deadline means that the drop was not taken. It
        // is ruled out, so the next search cannot offer it again.
        if (free) {
            refusedDrops_.insert(*drop_);
        }
        drop_.reset();
        Pause(kThinkSeconds);
        return;
    }
    const auto drop = BestDrop(*field, refusedDrops_);
    // No filling is left, or the field is full; the bot only watches until the level changes or
    // the run counts as stuck.
    if (!drop) {
        return;
    }
    const auto [cell, value] = *drop;
    // Values and places start at 0 here and at 1 in the element names: value 0 is "Emoji1", and
    // cell 6 (row 1, column 2) is "matrix23".
    const auto from = ElementCentre(scene_, "Emoji" + std::to_string(value + 1));
    const auto to = ElementCentre(
        scene_, "matrix" + std::to_string(cell / kSide + 1) + std::to_string(cell % kSide + 1));
    if (!from || !to) {
        return;
    }
    Drag(*from, *to);
    drop_ = drop;
    fieldBeforeDrop_ = level["field"];
    deadline_ = platform::Time::time() + kLevelAnswerSeconds;
}

// Turns one card at a time and plays from memory: a kind is noted only while its card is face up.
// Cards in any other state are left out of both lists.
void Autoplay::PlayPairs(const nlohmann::ordered_json& level) {
    const auto& cards = level.value("cards", nlohmann::ordered_json::array());
    std::vector<std::string> up;
    std::vector<std::string> down;
    for (const auto& card : cards) {
        const std::string name = card.value("name", "");
        const std::string state = card.value("state", "");
        if (state == "up") {
            seenKinds_[name] = card.value("kind", -1);
            up.push_back(name);
        } else if (state == "down") {
            down.push_back(name);
        }
    }
    if (flipping_) {
        // The card counts as turned once it is no longer among those face down; one that stays
        // down until the deadline may be chosen again.
        const bool turned = std::find(down.begin(), down.end(), *flipping_) == down.end();
        if (!turned && platform::Time::time() < deadline_) {
            return;
        }
        flipping_.reset();
        Pause(kThinkSeconds);
        return;
    }
    // Two faces up (a pair being judged) or the whole board on show: nothing to do but look.
    if (down.empty() || up.size() >= 2) {
        return;
    }
    // Gives -1 for a card not seen yet, so a kind of -1 must not be taken for a match between two
    // cards.
    auto kindOf = [&](const std::string& name) {
        const auto seen = seenKinds_.find(name);
        return seen == seenKinds_.end() ? -1 : seen->second;
    };
    std::optional<std::string> pick;
    if (up.size() == 1) {
        // The open card was noted in the loop above, so its kind is known and its twin is found if
        // it has been seen.
        const int wanted = kindOf(up.front());
        for (const std::string& name : down) {
            if (kindOf(name) == wanted) {
                pick = name;
                break;
            }
        }
    } else {
        // A pair known among the cards face down.
        for (std::size_t i = 0; i < down.size() && !pick; ++i) {
            for (std::size_t j = i + 1; j < down.size(); ++j) {
                // With A and C known as kind 2 and B unseen, A is picked now; the next choice
                // finds A face up and picks C.
                if (kindOf(down[i]) != -1 && kindOf(down[i]) == kindOf(down[j])) {
                    pick = down[i];
                    break;
                }
            }
        }
    }
    // Otherwise a card never seen, or any card at all.
    for (const std::string& name : down) {
        // Only the first unseen card is taken, as pick is set from then on. After one open card
        // without a known twin this also serves as the guess.
        if (!pick && kindOf(name) == -1) {
            pick = name;
        }
    }
    if (!pick) {
        pick = down.front();
    }
    if (Tap(*pick)) {
        flipping_ = pick;
        deadline_ = platform::Time::time() + kLevelAnswerSeconds;
    }
}

// Taps when the moving row, the last of the list, will stand over the row below it. The aim is
// worked out anew after each frame, and at most one tap is under way.
void Autoplay::PlaySurvival(const nlohmann::ordered_json& level) {
    const auto& rows = level.value("rows", nlohmann::ordered_json::array());
    if (rows.empty()) {
        return;
    }
    if (rowsAtTap_) {
        // The tapped row slides into line and the next one comes in; a tap refused is tried again.
        if (rows.size() == *rowsAtTap_ && platform::Time::time() < deadline_) {
            return;
        }
        rowsAtTap_.reset();
    }
    const auto& top = rows.back();
    const float x = top.value("x", 0.0f);
    const float width = top.value("width", 0.0f);
    const int count = top.value("count", 0);
    const auto screenWidth = static_cast<float>(platform::Screen::width());
    // Aims only while the whole row is inside the screen. The check on count also keeps the
    // division below from dividing by zero.
    if (count <= 0 || x < 0 || x + width >= screenWidth) {
        return;
    }
    const float cell = width / static_cast<float>(count);
    // How far the row moves in a frame, negative when it runs to the left.
    const float step = level.value("speed", 0.0f) * platform::Time::deltaTime() *
                       static_cast<float>(level.value("direction", 1));
    // The tap lands on the release, a frame after the press, when the row has moved a step on.
    const float atRelease = x + step;
    // The first row has none below it and is aimed at the middle: 320 wide on a screen of 1080
    // gives x = 380.
    const float target =
        rows.size() == 1 ? (screenWidth - width) / 2 : rows[rows.size() - 2].value("x", 0.0f);
    const float miss = std::fabs(atRelease - target);
    // Three tenths of a cell, or a whole step where the row is faster and could jump over that
    // range, but under half a cell, so that the row stays nearest to its column. For a cell of 80
    // a step of 10 allows 24, a step of 30 allows 30 and a step of 50 allows 39.2.
    const float tolerance = std::min(std::max(0.3f * cell, std::fabs(step)), 0.49f * cell);
    // Waits while the next frame would come closer. With target 400, x 370 and step 12 the miss is
    // 18 now and 6 a frame later, so it waits; from x 382 both are 6, and it taps.
    if (miss > tolerance || std::fabs(atRelease + step - target) < miss) {
        return;
    }
    if (Tap("background")) {
        rowsAtTap_ = rows.size();
        deadline_ = platform::Time::time() + 3 * kLevelAnswerSeconds;
    }
}

// True means that the tap was queued, not that the element took it; false means that no place for
// it was found on the screen.
bool Autoplay::Tap(const std::string& element) {
    const auto centre = ElementCentre(scene_, element);
    if (!centre) {
        return false;
    }
    TapAt(*centre);
    return true;
}

// Notes the choice for the log only if its button could be tapped. outcome_ must be set, which
// Decide sees to first.
void Autoplay::Choose(const std::string& button, std::string_view choice) {
    if (Tap(button)) {
        outcome_->choice = choice;
    }
}

void Autoplay::TapAt(platform::Vec2 at) {
    steps_.push_back({Step::Kind::Down, at});
    steps_.push_back({Step::Kind::Up, at});
}

// Fourteen steps in all: the press, twelve moves and the release. From x 100 to 340 the moves go
// 120, 140 and so on, the last one already at the goal before the release.
void Autoplay::Drag(platform::Vec2 from, platform::Vec2 to) {
    steps_.push_back({Step::Kind::Down, from});
    for (int i = 1; i <= kDragFrames; ++i) {
        const float t = static_cast<float>(i) / kDragFrames;
        steps_.push_back({Step::Kind::Move, from + (to - from) * t});
    }
    steps_.push_back({Step::Kind::Up, to});
}

void Autoplay::Pause(double seconds) {
    pauseUntil_ = platform::Time::time() + seconds;
}

void Autoplay::PressBack() {
    steps_.push_back({Step::Kind::Back});
}

// Remembers the screens as they are before the queued steps are sent, so any change from then on
// counts as the answer.
void Autoplay::AwaitChange(double seconds) {
    awaitedScreens_ = ShownScreensKey();
    awaitUntil_ = platform::Time::time() + seconds;
}

// Reads the first run of digits in an element's text: "x 250" gives 250, "1 200" gives 1. Empty
// when the element is not shown, has no text or holds no digit.
std::optional<int> Autoplay::ShownNumber(const std::string& element) const {
    const platform::GameObject* object = FindShownElement(scene_, element);
    const auto* text = object ? object->GetBehaviour<platform::Text>() : nullptr;
    if (!text) {
        return std::nullopt;
    }
    const std::string& shown = text->text();
    const auto digit =
        std::find_if(shown.begin(), shown.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digit == shown.end()) {
        return std::nullopt;
    }
    int value = 0;
    // The bound stops the reading at seven significant digits, 9,999,999 at most, so the int
    // cannot overflow.
    for (auto c = digit; c != shown.end() && *c >= '0' && *c <= '9' && value < 1'000'000; ++c) {
        value = value * 10 + (*c - '0');
    }
    return value;
}

// A button that is shown but cannot be pressed does not count as offered.
bool Autoplay::ButtonOffered(const std::string& element) const {
    const platform::GameObject* object = FindShownElement(scene_, element);
    const auto* button = object ? object->GetBehaviour<platform::Button>() : nullptr;
    return button && button->interactable();
}

// Joins the names in the order shown, each with a space after it; a change of order alone gives
// another key.
std::string Autoplay::ShownScreensKey() const {
    std::string key;
    for (const platform::GameObject* screen : platform::ShownScreens(scene_)) {
        key += screen->name();
        key += ' ';
    }
    return key;
}

// One line for each game played, in the order of kGames, such as "sudoku: 5 levels played, 4 won,
// 1 lost, 63 s of game time", then the sum, which is written even when nothing was played.
std::string Autoplay::Summary() const {
    std::ostringstream summary;
    summary << std::fixed << std::setprecision(0);
    auto add = [&summary](std::string_view name, const Tally& tally) {
        summary << name << ": " << tally.played << (tally.played == 1 ? " level" : " levels")
                << " played, " << tally.won << " won, " << tally.played - tally.won << " lost, "
                << tally.seconds << " s of game time\n";
    };
    Tally total;
    for (const std::string_view game : kGames) {
        const auto found = tallies_.find(std::string(game));
        if (found == tallies_.end()) {
            continue;
        }
        const Tally& tally = found->second;
        add(game, tally);
        total.played += tally.played;
        total.won += tally.won;
        total.seconds += tally.seconds;
    }
    add("all", total);
    return summary.str();
}

}  // namespace app
