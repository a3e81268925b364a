/*
 * Checks background music by running frames and reading the journal lines that playing and
 * stopping leave behind. A test writes short track files, puts a playlist index and the plays due
 * of a track into the store, adds a MusicServer and compares the tracks played with an expected
 * list. Files and stored values have to be in place before the player is added, because its first
 * track is chosen from them. The last two tests call the playlist functions directly, without a
 * player.
 */
#include "core/music_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio_player_fixture.h"
#include "core/helper.h"
#include "core/music_playlist.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"

namespace trio {
namespace {

using Tracks = std::vector<std::string>;

constexpr char kMusicPlay[] = "play Audio/music/";

class MusicServerTest : public AudioPlayerTest {
  protected:
    // The tracks played from the journal's line `from` on, in order.
    Tracks Played(std::size_t from = 0) const {
        Tracks tracks;
        for (auto line = journal().begin() + from; line != journal().end(); ++line) {
            if (line->starts_with(kMusicPlay)) {
                // sizeof counts the terminating null, hence the minus one. "play
                // Audio/music/looped_sound1 once 1" becomes "looped_sound1 once 1" here, and the
                // cut at the first space leaves "looped_sound1".
                const std::string rest = line->substr(sizeof(kMusicPlay) - 1);
                tracks.push_back(rest.substr(0, rest.find(' ')));
            }
        }
        return tracks;
    }
    // Runs frames until `track` is played, for at most `seconds`.
    void PlayUntil(std::string_view track, double seconds) {
        const double end = platform::Time::time() + seconds;
        // Before the first play the list is empty, so that is tested ahead of back(). When the
        // track never comes the time limit ends the wait, so a caller has to check the last track
        // itself.
        while ((Played().empty() || Played().back() != track) && platform::Time::time() < end) {
            RunFrame();
        }
    }
    // A fresh install again, for the next case of a table.
    void ForgetProgress() {
        for (const auto& entry : store_.Entries()) {
            store_.DeleteKey(entry.key);
        }
    }
};

TEST_F(MusicServerTest, StartPlaysTheStoredTrackOnceAndThePlaylistGoesOnFromIt) {
    const struct {
        const char* name;
        int index;
        // Plays still owed, stored under the track's own name. The play at start is not taken from
        // them, so 2 due of looped_sound4 gives three plays in a row before looped_sound5.
        std::map<std::string, int> due;
        Tracks played;
    } cases[] = {
        {"fresh install", 0, {}, {"looped_sound1", "looped_sound2"}},
        {"plays due come first, the one at start aside",
         3,
         {{"looped_sound4", 2}},
         {"looped_sound4", "looped_sound4", "looped_sound4", "looped_sound5"}},
        {"a track that drew no plays moves on",
         3,
         {{"looped_sound4", -1}},
         {"looped_sound4", "looped_sound5"}},
        {"the one-off track plays once, then the playlist wraps",
         8,
         {},
         {"looped_sound9", "nolooped_sound1", "looped_sound1"}},
        {"an index outside the playlist starts it again",
         42,
         {},
         {"looped_sound1", "looped_sound1"}},
    };
    WriteTracks(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetProgress();
        // The index counts from zero, so 3 is looped_sound4. With 42 the player falls back to
        // looped_sound1, and the next step stores 0, which is looped_sound1 again.
        store_.SetInt("IndexGameMusics", c.index);
        for (const auto& [track, due] : c.due) {
            store_.SetInt(track, due);
        }
        // The cases share one journal, so each reads only the lines written after this point.
        const std::size_t from = journal().size();
        platform::GameObject& player = AddPlayer<MusicServer>().gameObject();
        // Stops once enough tracks were heard, whatever is still due of the last one. The limit
        // lets a silent player fail the comparison below instead of hanging the test.
        while (Played(from).size() < c.played.size() && platform::Time::time() < 100) {
            RunFrame();
        }
        EXPECT_EQ(Played(from), c.played);
        EXPECT_EQ(journal()[from], kMusicPlay + c.played.front() + " once 1")
            << "the music source never loops by itself";
        // The object goes with the next frame. Without that frame the old player would still be
        // there when the next case adds its own.
        scene_.Destroy(player);
        RunFrame();
    }
}

TEST_F(MusicServerTest, ALoopedTrackOf30SecondsPlaysTwoToSixTimesInARow) {
    WriteTracks(1);
    WriteTrack("looped_sound2", 30);
    AddPlayer<MusicServer>();
    // Its turn comes after the track at start and lasts until the next track's.
    PlayUntil("looped_sound3", 1 + 6 * 30 + 1);
    const Tracks played = Played();
    ASSERT_EQ(played.back(), "looped_sound3");
    const auto times = std::count(played.begin(), played.end(), "looped_sound2");
    // The two others are looped_sound1 at the start and looped_sound3 at the end, so nothing else
    // came in between.
    EXPECT_EQ(played.size(), static_cast<std::size_t>(times) + 2);
    EXPECT_GE(times, 2);
    EXPECT_LE(times, 6);
    // The default of -1 tells a count used up to 0 from a key that was never written.
    EXPECT_EQ(store_.GetInt("looped_sound2", -1), 0);
}

TEST_F(MusicServerTest, MusicOffAtStartPlaysNothingUntilTurnedOnThenTakesAPlaylistStep) {
    const struct {
        int due;
        const char* next;
    } cases[] = {{1, "looped_sound4"}, {0, "looped_sound5"}};
    WriteTracks(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        // Set again for each case, because the message further down stores the switch as on.
        Helper::SetMusicActive(false);
        store_.SetInt("IndexGameMusics", 3);
        store_.SetInt("looped_sound4", c.due);
        const std::size_t from = journal().size();
        MusicServer& player = AddPlayer<MusicServer>();
        Advance(3);
        EXPECT_EQ(journal().size(), from);

        Messanger::SendMessage(Events::SetMusicActive, true);
        EXPECT_TRUE(Helper::IsMusicActive());
        EXPECT_EQ(journal().size(), from) << "the source has no track to play yet";
        // This frame takes the playlist step: with 1 play due it spends it on looped_sound4, with
        // 0 it goes on to looped_sound5.
        RunFrame();
        EXPECT_EQ(Played(from), Tracks{c.next});

        scene_.Destroy(player.gameObject());
        RunFrame();
    }
}

TEST_F(MusicServerTest, TurningMusicOffAndOnRestartsTheCurrentTrack) {
    WriteTracks(2);
    AddPlayer<MusicServer>();
    Advance(0.5);
    Messanger::SendMessage(Events::SetMusicActive, false);
    EXPECT_FALSE(Helper::IsMusicActive());
    Advance(3);  // quiet, and no playlist step while music is off
    Messanger::SendMessage(Events::SetMusicActive, true);
    EXPECT_EQ(journal(),
              (Journal{"play Audio/music/looped_sound1 once 1", "stop Audio/music/looped_sound1",
                       "play Audio/music/looped_sound1 once 1"}));
    // Now 1.5 seconds into a track of 2. A third play here would mean that the track had ended or
    // a step was taken.
    Advance(1.5);
    EXPECT_EQ(Played().size(), 2u) << "it plays on, so no playlist step comes";
}

TEST_F(MusicServerTest, AMissingTrackIsLoggedOnceAndTheNextFrameMovesOn) {
    WriteTracks(1);
    std::filesystem::remove(resources_.root() / "Audio/music/looped_sound5.wav");
    store_.SetInt("IndexGameMusics", 3);
    platform::LogCapture log;
    AddPlayer<MusicServer>();
    // The stored index leaves 3 in the frame that tries looped_sound5, so the loop ends just
    // before the frame that moves on to looped_sound6.
    while (Helper::GetIndexGameMusics() == 3 && platform::Time::time() < 5) {
        RunFrame();
    }
    EXPECT_EQ(Played(), Tracks{"looped_sound4"});
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_NE(log.ErrorLines()[0].find("\"Audio/music/looped_sound5\" not loaded"),
              std::string::npos)
        << log.ErrorLines()[0];
    EXPECT_EQ(store_.GetInt("looped_sound5", -1), 0) << "nothing is due of a missing track";

    RunFrame();
    EXPECT_EQ(Played(), (Tracks{"looped_sound4", "looped_sound6"}));
    EXPECT_EQ(log.ErrorLines().size(), 1u);
}

TEST(MusicPlaylist, ALoopedTrackDrawsPlaysToFillOneToThreeMinutes) {
    const struct {
        double seconds;
        int fewest;
        int most;
    } cases[] = {
        {30, 2, 6},
        {60, 1, 3},
        {45.5, 1, 3},
        {90, 0, 2},
        {181, 0, 0},
        // A clip without samples is over at once and is not held on.
        {0, 1, 1},
    };
    // A fixed seed gives the same draws on each run.
    platform::Random::Seed(8);
    for (const auto& c : cases) {
        std::set<int> drawn;
        // The bounds are 60 and 180 seconds divided by the length, fractions dropped: 45.5 gives
        // 1.3 and 3.9, so 1 to 3. Comparing whole sets needs enough draws for both ends of the
        // range to turn up.
        for (int i = 0; i < 300; ++i) {
            drawn.insert(DrawLoopedPlays(c.seconds));
        }
        std::set<int> expected;
        for (int plays = c.fewest; plays <= c.most; ++plays) {
            expected.insert(plays);
        }
        EXPECT_EQ(drawn, expected) << c.seconds << " seconds";
    }
}

// The name has to begin with "looped", in lower case; "nolooped_sound1" holds the word but not at
// its start.
TEST(MusicPlaylist, TracksNamedLoopedRepeat) {
    for (std::string_view name : SoundClips::GameMusics) {
        EXPECT_EQ(IsLoopedTrack(name), name != "nolooped_sound1") << name;
    }
    EXPECT_TRUE(IsLoopedTrack("looped"));
    EXPECT_FALSE(IsLoopedTrack("loope"));
    EXPECT_FALSE(IsLoopedTrack("Looped_sound1"));
}

}  // namespace
}  // namespace trio
