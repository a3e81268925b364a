/*
 * Runs SocialManager in a scene against a leaderboard table held in memory, and checks how local
 * best scores and board scores are brought together. The fixture installs a fresh store and games
 * service, and each test sets up scores or failures before its first RunFor, which creates the
 * manager and steps frames. The outcome is then read from the manager's cached scores, the stored
 * bests, the log, and the table's record of fetches and reports.
 */
#include "services/social_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "core/helper.h"
#include "core/messanger.h"
#include "core/progress_store.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/sdk/games_services.h"
#include "platform/store/key_value_store.h"
#include "support/frame_step.h"

namespace trio {
namespace {

using testing_support::kStep;

// A games-services platform whose leaderboards are a table here, which counts what is asked of
// it and fails when told to.
class TableLeaderboards final : public platform::LeaderboardBackend {
  public:
    // Kept apart from the backend because the service owns that through a unique_ptr, while the
    // tests still need to set failures and read counts. Tests write to it without the lock only
    // before their first RunFor; later changes and the counts are taken under the mutex.
    struct Table {
        std::mutex mutex;
        std::map<std::string, std::int64_t> scores;
        bool signInFails = false;
        bool fetchFails = false;
        bool reportFails = false;
        int fetches = 0;
        std::vector<std::pair<std::string, std::int64_t>> reports;
    };

    explicit TableLeaderboards(Table& table) : table_(table) {}

    std::string Kind() const override { return "table"; }
    void SignIn() override {
        std::lock_guard lock(table_.mutex);
        if (table_.signInFails) {
            throw platform::LeaderboardError("no network");
        }
    }
    std::optional<std::int64_t> PlayerScore(const std::string& board) override {
        std::lock_guard lock(table_.mutex);
        // Counted before the failure is thrown, so failed attempts show in the count too.
        ++table_.fetches;
        if (table_.fetchFails) {
            throw platform::LeaderboardError("no network");
        }
        const auto found = table_.scores.find(board);
        // A player without an entry gets nullopt, which is distinct from a stored 0.
        return found != table_.scores.end() ? std::optional(found->second) : std::nullopt;
    }
    void Report(const std::string& board, std::int64_t value) override {
        std::lock_guard lock(table_.mutex);
        // Recorded before the failure is thrown, so a report sent again appears twice.
        table_.reports.emplace_back(board, value);
        if (table_.reportFails) {
            throw platform::LeaderboardError("no network");
        }
        // A board keeps the highest value: 1200 reported over 300 leaves 1200, and a lower report
        // changes nothing. A missing board starts from 0.
        table_.scores[board] = std::max(table_.scores[board], value);
    }
    platform::LeaderboardPage Page(const std::string& board, int) override { return {board}; }

  private:
    Table& table_;
};

class SocialManagerTest : public testing::Test {
  protected:
    // Handlers left by an earlier test are cleared first, and the store and service are in place
    // before any manager exists.
    SocialManagerTest() {
        Messanger::Clear();
        ProgressStore::Use(&store_);
        platform::GamesServices::Use(&services_);
        reloads_.emplace(Messanger::Subscribe(Events::ReloadScore,
                                              Handler::Of<&SocialManagerTest::OnReload>(this)));
    }
    // The scene goes first, so the manager is destroyed while the store and the service it works
    // with are still installed.
    ~SocialManagerTest() override {
        scene_.reset();
        platform::GamesServices::Use(nullptr);
        ProgressStore::Use(nullptr);
        Messanger::Clear();
    }

    void OnReload(const MessageArg&) { ++reloadCount_; }

    // Created on first use, so that a test can fill the table and the stored bests beforehand. The
    // scene owns the object; the pointer is only borrowed.
    SocialManager& Manager() {
        if (!manager_) {
            manager_ = &scene_->CreateObject("Leaderboards").AddBehaviour<SocialManager>();
        }
        return *manager_;
    }
    // Steps whole frames until the time is reached. The 1e-9 keeps rounding in the summed steps
    // from adding one more frame.
    void RunFor(double seconds) {
        Manager();
        const double end = platform::Time::time() + seconds;
        while (platform::Time::time() + 1e-9 < end) {
            scene_->RunFrame(kStep);
        }
    }
    int Fetches() {
        std::lock_guard lock(table_.mutex);
        return table_.fetches;
    }
    std::vector<std::pair<std::string, std::int64_t>> Reports() {
        std::lock_guard lock(table_.mutex);
        return table_.reports;
    }

    platform::KeyValueStore store_{platform::KeyValueStore::kInMemory};
    // Declared before services_, whose backend holds a reference to it, and therefore destroyed
    // after it.
    TableLeaderboards::Table table_;
    platform::GamesServices services_{std::make_unique<TableLeaderboards>(table_), true};
    std::optional<platform::Scene> scene_{std::in_place};
    SocialManager* manager_ = nullptr;
    std::optional<Subscription> reloads_;
    int reloadCount_ = 0;
};

TEST_F(SocialManagerTest, AHigherLeaderboardScoreIsAdoptedWithTheBestLevelUnchanged) {
    Helper::Game::SetBestScore("spara", 0, 3);
    table_.scores["spara"] = 5400;
    platform::LogCapture log;
    RunFor(0.5);

    EXPECT_EQ(Helper::Game::GetBestScore("spara"), 5400);
    EXPECT_EQ(Helper::Game::GetBestLevel("spara"), 3);
    // Adopting the board's score is announced once, not on every frame that follows.
    EXPECT_EQ(reloadCount_, 1);
    EXPECT_EQ(Manager().sparaScore, 5400);
    for (const char* line : {"AUTHENTICATE true", "SPARA SCORE 5400", "LEADERBOARD REWRITE SPARA",
                             "LEADERBOARD GOT SPARA", "SUDOKU SCORE 0", "LEADERBOARD GOT SURVIV"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    EXPECT_FALSE(log.Contains("LEADERBOARD REWRITE SUDOKU"));
    // Nothing higher is known locally than on the board, so nothing is reported.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(SocialManagerTest, ARisenLocalBestIsReportedOnceAndAgainOnlyWhenItRisesFurther) {
    table_.scores["surviv"] = 300;
    Helper::Game::SetBestScore("surviv", 1200, 4);
    platform::LogCapture log;
    RunFor(1);
    EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, std::int64_t>>{{"surviv", 1200}}));
    EXPECT_EQ(Manager().survivScore, 1200);
    EXPECT_TRUE(log.Contains("LEADERBOARD SENT SURVIV true"));
    // The local best was already the higher one, so there is no new score to announce.
    EXPECT_EQ(reloadCount_, 0);

    RunFor(1);
    EXPECT_EQ(Reports().size(), 1u);
    Helper::Game::SetBestScore("surviv", 1500, 5);
    RunFor(1);
    EXPECT_EQ(Reports().back(), (std::pair<std::string, std::int64_t>{"surviv", 1500}));
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(SocialManagerTest, NoRequestIsMadeWhileEveryCachedValueIsCurrent) {
    RunFor(0.5);
    // A player with no score anywhere knows a score of 0 on each board, fetched once.
    EXPECT_EQ(Fetches(), 3);
    EXPECT_EQ(Manager().sudokuScore, 0);
    EXPECT_EQ(Manager().survivScore, 0);
    EXPECT_EQ(Manager().sparaScore, 0);
    RunFor(5);
    EXPECT_EQ(Fetches(), 3);
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(Manager().isSudokuLoading || Manager().isSurvivLoading ||
                 Manager().isSparaLoading);
}

TEST_F(SocialManagerTest, AFailedFetchIsTriedAgainAfterADelayThatDoubles) {
    table_.fetchFails = true;
    RunFor(0.1);
    EXPECT_EQ(Fetches(), 3);
    // -1 marks a score not yet known, unlike the 0 of a player known to have none.
    EXPECT_EQ(Manager().sparaScore, -1);
    RunFor(1.8);
    EXPECT_EQ(Fetches(), 3);
    RunFor(0.2);  // 2 s after the first failure
    EXPECT_EQ(Fetches(), 6);
    RunFor(3.8);
    EXPECT_EQ(Fetches(), 6);
    RunFor(0.3);  // 4 s after the second
    EXPECT_EQ(Fetches(), 9);

    {
        std::lock_guard lock(table_.mutex);
        table_.fetchFails = false;
        table_.scores["sudoku"] = 70;
    }
    // The third failure came about 6 s in, so the next try is due 8 s later, near 14 s; this run
    // ends at about 14.3 s.
    RunFor(8.1);
    EXPECT_EQ(Manager().sudokuScore, 70);
    EXPECT_EQ(Helper::Game::GetBestScore("sudoku"), 70);
}

TEST_F(SocialManagerTest, AFailedReportIsSentAgainAfterADelay) {
    Helper::Game::SetBestScore("sudoku", 900, 2);
    table_.reportFails = true;
    RunFor(0.5);
    EXPECT_EQ(Reports().size(), 1u);
    // The board still holds 0, and the manager knows it.
    EXPECT_EQ(Manager().sudokuScore, 0);
    {
        std::lock_guard lock(table_.mutex);
        table_.reportFails = false;
    }
    RunFor(2);
    // The failed report and its repeat are both in the record. The 5 s that follow show that
    // success ends the repeats.
    EXPECT_EQ(Reports().size(), 2u);
    EXPECT_EQ(Manager().sudokuScore, 900);
    RunFor(5);
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(SocialManagerTest, APlayerWhoCannotSignInPlaysOnWithoutLeaderboards) {
    table_.signInFails = true;
    Helper::Game::SetBestScore("spara", 1200, 2);
    platform::LogCapture log;
    RunFor(2);
    EXPECT_TRUE(log.Contains("AUTHENTICATE false"));
    EXPECT_FALSE(services_.IsAuthenticated());
    EXPECT_EQ(Fetches(), 0);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Manager().sparaScore, -1);
    EXPECT_EQ(Helper::Game::GetBestScore("spara"), 1200);
}

}  // namespace
}  // namespace trio
