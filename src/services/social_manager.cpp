/*
 * Brings three leaderboards and the local best scores together by looking at each of them every
 * frame and sending at most what is needed next. Each game is handled through a Board, a bundle of
 * references into the manager's fields, so the same UpdateScore, Fetch and Report serve all three
 * and write straight into the manager even through a const Board. A request raises the game's
 * loading flag and its callback lowers it; the callback also records the new score or sets the
 * time of the next try.
 */
#include "services/social_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/helper.h"
#include "core/messanger.h"
#include "core/progress_store.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/sdk/games_services.h"
#include "platform/store/key_value_store.h"

namespace trio {
namespace {

std::string Flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

void SocialManager::Start() {
    platform::GamesServices* services = platform::GamesServices::Current();
    if (!services) {
        platform::Log::Info("GAMES SERVICES none: the leaderboards are off");
        return;
    }
    services->InitializeInstance(
        platform::GamesServices::ClientConfigurationBuilder().RequestEmail().Build());
    services->DebugLogEnabled(true);
    services->Activate();
    platform::Log::Info("GAMES SERVICES activated: " + services->BackendKind() + " leaderboards");
    services->Authenticate(
        [](bool success) { platform::Log::Info("AUTHENTICATE " + Flag(success)); });
}

void SocialManager::Frame() {
    platform::GamesServices* services = platform::GamesServices::Current();
    if (!services) {
        return;
    }
    // Comes before the sign-in check, so it is called while the sign-in is still pending.
    services->DeliverCallbacks();
    if (services->IsAuthenticated()) {
        UpdateSudokuScore();
        UpdateSurvivScore();
        UpdateSparaScore();
    }
}

void SocialManager::OnDestroyed() {
    // This is the one lasting owner, and the callbacks hold weak pointers, so the reset is what
    // makes them see that the manager has gone.
    alive_.reset();
    // Cleared only when it still points here, so that a manager that woke later keeps its place.
    if (I == this) {
        I = nullptr;
    }
}

void SocialManager::ReadBests() {
    const platform::KeyValueStore& store = ProgressStore::Get();
    if (&store == bests_.store && store.changes() == bests_.changes) {
        return;
    }
    // Filled by position: the games must stand in the order of the fields of Bests.
    bests_ = {&store, store.changes(), Helper::Game::GetBestScore("sudoku"),
              Helper::Game::GetBestScore("surviv"), Helper::Game::GetBestScore("spara")};
}

void SocialManager::UpdateSudokuScore() {
    UpdateScore(SudokuBoard());
}

void SocialManager::UpdateSurvivScore() {
    UpdateScore(SurvivBoard());
}

void SocialManager::UpdateSparaScore() {
    UpdateScore(SparaBoard());
}

// A name other than "sudoku" or "surviv" is taken for spara, here and in BoardOf.
std::int64_t SocialManager::ScoreOf(std::string_view game) const {
    return game == "sudoku" ? sudokuScore : game == "surviv" ? survivScore : sparaScore;
}

SocialManager::Board SocialManager::BoardOf(std::string_view game) {
    return game == "sudoku" ? SudokuBoard() : game == "surviv" ? SurvivBoard() : SparaBoard();
}

// The score itself tells what is due: below 0 it has yet to be fetched, below the local best it
// has to be reported, otherwise there is nothing to do. From -1 a fetch may bring 1200; with a
// local best of 1500 the next call reports 1500.
void SocialManager::UpdateScore(const Board& board) {
    platform::GamesServices* services = platform::GamesServices::Current();
    if (board.loading || !services || platform::Time::time() < board.retry.at) {
        return;
    }
    if (board.score < 0) {
        Fetch(board, *services);
        return;
    }
    // The board's best refers to a field of bests_, so this refresh reaches the comparison below
    // although the board was made earlier.
    ReadBests();
    if (board.score < board.best) {
        Report(board, *services);
    }
}

void SocialManager::Fetch(const Board& board, platform::GamesServices& services) {
    // Raised before the request goes out, so that a callback run at once would still have the last
    // word on the flag.
    board.loading = true;
    // The board's fields live in this manager: the callback finds them again through it.
    services.LoadScores(
        Helper::GetLeaderboardId(board.game), [alive = std::weak_ptr(alive_), game = board.game](
                                                  const platform::GamesServices::ScoreData& data) {
            if (alive.expired()) {
                return;
            }
            SocialManager& manager = **alive.lock();
            const Board board = manager.BoardOf(game);
            const std::string tag(board.tag);
            if (data.ok) {
                board.retry = {};
                try {
                    board.score = data.playerScore.value_or(0);
                    platform::Log::Info(tag + " SCORE " + std::to_string(board.score));
                    // Asks the store directly, because bests_ is filled only once a score has been
                    // fetched.
                    if (Helper::Game::GetBestScore(game) < board.score) {
                        // Local bests are ints, so a leaderboard score of 3,000,000,000 is stored
                        // as 2,147,483,647. The known score keeps its full value and stays above
                        // the best, so nothing is reported back.
                        const auto score = static_cast<int>(std::min<std::int64_t>(
                            board.score, std::numeric_limits<std::int32_t>::max()));
                        // Only the score is raised: the best level is given as it stands.
                        Helper::Game::SetBestScore(game, score, Helper::Game::GetBestLevel(game));
                        Messanger::SendMessage(Events::ReloadScore);
                        platform::Log::Info("LEADERBOARD REWRITE " + tag);
                    }
                } catch (const std::exception&) {
                    // The score stays as it was when the error came; the next frame goes on.
                }
            } else {
                Failed(board.retry);
            }
            platform::Log::Info("LEADERBOARD GOT " + tag);
            // Reached after a caught exception and after a failure too; otherwise the game would
            // never send another request.
            board.loading = false;
        });
}

void SocialManager::Report(const Board& board, platform::GamesServices& services) {
    const std::int64_t known = board.score;
    // The best counts as known while the report is out, and ScoreOf already returns it. If the
    // report of 1500 over 1200 fails, the callback puts 1200 back, and the gap makes UpdateScore
    // send it again.
    board.score = board.best;
    board.loading = true;
    services.ReportScore(
        board.score, Helper::GetLeaderboardId(board.game),
        [alive = std::weak_ptr(alive_), game = board.game, known,
         sent = board.score](bool success) {
            if (alive.expired()) {
                return;
            }
            SocialManager& manager = **alive.lock();
            const Board board = manager.BoardOf(game);
            if (success) {
                // What the leaderboard now holds; a best that rose meanwhile goes next frame.
                board.score = sent;
                board.retry = {};
            } else {
                // The leaderboard still holds what it held: the best goes again after the wait.
                board.score = known;
                Failed(board.retry);
            }
            board.loading = false;
            platform::Log::Info("LEADERBOARD SENT " + std::string(board.tag) + " " + Flag(success));
        });
}

void SocialManager::Failed(Retry& retry) {
    // The count is read before it is raised, so the waits run 2, 4, 8 and so on to 256 seconds,
    // and from the ninth failure in a row 300. The limit on the exponent keeps the power small
    // however long the failures last.
    const double wait = std::min(kLongestRetrySeconds,
                                 kFirstRetrySeconds * std::pow(2.0, std::min(retry.failures, 16)));
    retry.failures += 1;
    retry.at = platform::Time::time() + wait;
}

}  // namespace trio
