/*
 * Checks what the one-shot and the looping effect players make the recording backend do. A test
 * starts players with a frame, sends events, lets game time pass and compares the journal of plays
 * and stops. Where nothing should sound, the captured log also tells whether a clip was looked
 * for. The effects switch lives in the store, which all cases of one test share, so each case
 * turns it on first and destroys its players at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio_player_fixture.h"
#include "core/effects.h"
#include "core/helper.h"
#include "core/looping_effect.h"
#include "platform/scene/log.h"

namespace trio {
namespace {

// In seconds. The tests express their waits as multiples of it, so that it's clear whether a clip
// is still sounding.
constexpr double kEffectLength = 0.5;

class EffectPlayersTest : public AudioPlayerTest {
  protected:
    void SetUp() override {
        // This override replaces the fixture's SetUp, which clears the bus and installs the store
        // and the backend, so it has to be called explicitly.
        AudioPlayerTest::SetUp();
        for (std::string_view name : {SoundClips::Click, SoundClips::GetPoints,
                                      SoundClips::TimeNear, SoundClips::SmilesRow}) {
            WriteEffect(name, kEffectLength);
        }
    }

    // A started player, as the game has it.
    template <class Player>
    Player& StartPlayer() {
        Player& player = AddPlayer<Player>();
        RunFrame();
        return player;
    }
};

TEST_F(EffectPlayersTest, ANewEffectCutsOffTheOneBefore) {
    StartPlayer<Effects>();
    Messanger::SendMessage(Events::PlayEffect, SoundClips::Effect(SoundClips::Click));
    // Waits for 0.25 s, which takes three frames of 0.1 s. At 0.3 s the 0.5 s clip is still
    // sounding, so the next effect has something to cut off.
    Advance(kEffectLength / 2);
    Messanger::SendMessage(Events::PlayEffect, SoundClips::Effect(SoundClips::GetPoints));
    // After a full second the second clip has run out by itself. The journal has no stop line for
    // it, and the third effect starts without one.
    Advance(kEffectLength * 2);
    Messanger::SendMessage(Events::PlayEffect, SoundClips::Effect(SoundClips::Click));
    EXPECT_EQ(journal(),
              (Journal{"play Audio/effects/click once 1", "stop Audio/effects/click",
                       "play Audio/effects/get_points once 1", "play Audio/effects/click once 1"}));
}

TEST_F(EffectPlayersTest, WithEffectsOffAnEffectLoadsAndPlaysNothing) {
    const struct {
        const char* name;
        std::function<void()> beforeStart;
        std::function<void()> afterStart;
    } cases[] = {
        {"switched off", [] {}, [] { Messanger::SendMessage(Events::SetEffectsActive, false); }},
        {"stored off at start", [] { Helper::SetEffectsActive(false); }, [] {}},
        {"stored off since", [] {}, [] { Helper::SetEffectsActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Helper::SetEffectsActive(true);
        // Runs before the player exists, so the stored value is already off when it starts;
        // afterStart covers a change made while it is running.
        c.beforeStart();
        Effects& player = StartPlayer<Effects>();
        c.afterStart();
        EXPECT_FALSE(Helper::IsEffectsActive());
        platform::LogCapture log;
        Messanger::SendMessage(Events::PlayEffect, SoundClips::Effect(SoundClips::Click));
        // A clip that were loaded would be logged as missing.
        Messanger::SendMessage(Events::PlayEffect, "effects/missing");
        EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
        EXPECT_TRUE(journal().empty());
        // Without this the player would stay on the bus and answer the next case's messages too.
        scene_.Destroy(player.gameObject());
        RunFrame();
    }
}

// Two sends give one error line, so a clip that failed to load is not reported again on the next
// request.
TEST_F(EffectPlayersTest, AMissingEffectPlaysNothingAndIsLoggedOnce) {
    StartPlayer<Effects>();
    platform::LogCapture log;
    Messanger::SendMessage(Events::PlayEffect, "effects/missing");
    Messanger::SendMessage(Events::PlayEffect, "effects/missing");
    EXPECT_TRUE(journal().empty());
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_NE(log.ErrorLines()[0].find("\"Audio/effects/missing\" not loaded"), std::string::npos)
        << log.ErrorLines()[0];
}

// The countdown's time-near sound and the survival rows' sound. The effects player beside them
// keeps the switch.
TEST_F(EffectPlayersTest, ALoopingEffectPlaysUntilItsStopEvenWithEffectsSwitchedOff) {
    const struct {
        const char* name;
        LoopingEffect::Settings settings;
        MessageArg path;
        std::string clip;
    } cases[] = {
        {"time near", LoopingEffect::TimeNear, SoundClips::Effect(SoundClips::TimeNear),
         "Audio/effects/time_near"},
        {"walking", LoopingEffect::Walking, nullptr, "Audio/effects/smiles_row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Helper::SetEffectsActive(true);
        platform::GameObject& effects = AddPlayer<Effects>().gameObject();
        platform::GameObject& player = AddPlayer<LoopingEffect>(c.settings).gameObject();
        RunFrame();
        // The journal keeps growing through both cases, so the comparison below starts from this
        // point.
        const std::size_t from = journal().size();

        Messanger::SendMessage(c.settings.play, c.path);
        // Three clip lengths pass, but a loop is noted as one play, not as one for each round.
        Advance(kEffectLength * 3);
        Messanger::SendMessage(Events::SetEffectsActive, false);
        EXPECT_FALSE(Helper::IsEffectsActive());
        Advance(kEffectLength * 3);
        Messanger::SendMessage(c.settings.play, c.path);  // off: no new start
        // The stop must still work with effects off, or a loop begun earlier would never end. The
        // walking case sends no path and still plays its own clip, so that clip does not come from
        // the message.
        Messanger::SendMessage(c.settings.stop);
        EXPECT_EQ(Journal(journal().begin() + from, journal().end()),
                  (Journal{"play " + c.clip + " loop 1", "stop " + c.clip}));
        scene_.Destroy(player);
        scene_.Destroy(effects);
        RunFrame();
    }
}

}  // namespace
}  // namespace trio
