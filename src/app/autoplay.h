#pragma once

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/vector.h"

namespace platform {
class KeyValueStore;
class Scene;
}  // namespace platform

namespace app {

// A player bot: it plays levels of the games from the lobby through the pointer, as a player
// would, seeing only what a player sees (the screens shown, their texts and buttons, and each
// game's level as the state file describes it), and takes the outcome screens' choices: the next
// level after a win; after a loss a save with keys when the balance covers it, a rewarded video
// when one is offered, else the run from its start. It logs one line for each level played,
// with what the store keeps once the choice is taken (see README: The player bot).
class Autoplay {
  public:
    // The state file's section of each game, as --autoplay names them, in the order "all" plays.
    static constexpr std::string_view kGames[] = {"sudoku", "pairs", "survival"};
    static constexpr std::string_view kAllGames = "all";

    // `game` is one of kGames or kAllGames; "all" shares the levels out among the games in
    // turns of up to ten levels, in the order of kGames.
    Autoplay(std::string_view game, int levels, platform::Scene& scene,
             const platform::KeyValueStore& store);

    // Hands the frame about to run the input of the gesture in progress.
    void BeforeFrame();
    // Looks at the drawn frame and decides what to do next.
    void AfterFrame();

    // Every level played and its line logged.
    bool finished() const { return finished_; }
    // Why the bot gave up (nothing it knows how to do changed the game for too long).
    const std::optional<std::string>& failure() const { return failure_; }
    // What each game's levels came to, one line a game and a line of totals.
    std::string Summary() const;

  private:
    // One step of a gesture: each is handed to a frame of its own.
    struct Step {
        enum class Kind { Down, Move, Up, Back };
        Kind kind;
        platform::Vec2 at{};
    };
    // A level's end as the outcome screen showed it; its line waits for the choice taken.
    struct Outcome {
        std::string game;
        int level = 0;
        int score = 0;
        bool won = false;
        double seconds = 0;
        // The button taken on the outcome screen, as the line names it ("next", "restart").
        std::string choice{};
    };
    struct Tally {
        int played = 0;
        int won = 0;
        double seconds = 0;
    };

    // The section of the game being played and its share of levels.
    struct Turn {
        std::string game;
        int levels = 0;
    };

    const Turn* CurrentTurn() const;
    bool TurnDone() const;

    void Decide(const std::string& screen);
    // Watches a rewarded video to its end, or an interstitial until it can be closed, and
    // closes it, as a player does.
    void WatchAdvert(const std::string& screen);
    void OnOutcome(bool won);
    void LogOutcome();
    void PlaySudoku(const nlohmann::ordered_json& level);
    void PlayPairs(const nlohmann::ordered_json& level);
    void PlaySurvival(const nlohmann::ordered_json& level);

    bool Tap(const std::string& element);
    // Takes a choice of the outcome screen, noted for the level's line.
    void Choose(const std::string& button, std::string_view choice);
    void TapAt(platform::Vec2 at);
    void Drag(platform::Vec2 from, platform::Vec2 to);
    void Pause(double seconds);
    void PressBack();
    // Decides again once the shown screens change, or after `seconds` at the latest.
    void AwaitChange(double seconds);
    // A number shown on `element` of the topmost screens ("x 5" reads 5); none when not shown.
    std::optional<int> ShownNumber(const std::string& element) const;
    bool ButtonOffered(const std::string& element) const;
    std::string ShownScreensKey() const;

    platform::Scene& scene_;
    const platform::KeyValueStore& store_;
    std::vector<Turn> turns_;
    std::size_t turn_ = 0;
    int playedInTurn_ = 0;

    std::deque<Step> steps_;
    double pauseUntil_ = 0;
    std::optional<std::string> awaitedScreens_;
    double awaitUntil_ = 0;
    // A game's own wait (a drop to be judged, a card to turn) ends by this time at the latest.
    double deadline_ = 0;

    // When the advert on show was first seen.
    std::optional<double> advertSince_;
    std::optional<double> levelStart_;
    nlohmann::ordered_json lastSeen_;
    std::optional<Outcome> outcome_;
    std::map<std::string, Tally> tallies_;
    double lastProgress_ = 0;

    // The sudoku: the drop in flight and the drops refused on this level.
    std::optional<std::pair<int, int>> drop_;
    nlohmann::ordered_json fieldBeforeDrop_;
    std::set<std::pair<int, int>> refusedDrops_;
    int sudokuLevel_ = -1;
    // The pairs: the kind of each card seen face up, by the card's name.
    std::map<std::string, int> seenKinds_;
    std::optional<std::string> flipping_;
    // The survival game: the number of rows when the last tap went in.
    std::optional<std::size_t> rowsAtTap_;

    bool finished_ = false;
    std::optional<std::string> failure_;
};

}  // namespace app
