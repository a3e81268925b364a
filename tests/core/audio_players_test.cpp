/*
 * Runs the set of sound players that AddAudioPlayers puts under one object against the fixture's
 * recording backend. One test compares each player's subscriptions in order, then destroys the
 * parent object and expects the bus to hold no entry for the events. The other sends arguments of
 * the wrong type and expects logged errors, with the journal and the stored switches unchanged.
 * Both write the music tracks before the players are added, so that the music has clips to play.
 */
#include "core/audio_players.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_player_fixture.h"
#include "core/effects.h"
#include "core/helper.h"
#include "core/looping_effect.h"
#include "core/music_server.h"
#include "platform/scene/log.h"

namespace trio {
namespace {

using EventList = std::vector<Events>;

// Lists a player's events in the order it subscribed. A missing child or behaviour records a
// failure and gives an empty list, so the caller's comparison fails too instead of following a
// null pointer.
template <class Player>
EventList EventsOf(platform::GameObject& audio, const char* name) {
    platform::GameObject* object = audio.Find(name);
    if (!object || !object->GetBehaviour<Player>()) {
        ADD_FAILURE() << "no player at " << name;
        return {};
    }
    EventList events;
    for (const Subscription& subscription : object->GetBehaviour<Player>()->subscriptions()) {
        events.push_back(static_cast<Events>(subscription.eventType()));
    }
    return events;
}

class AudioPlayersTest : public AudioPlayerTest {
  protected:
    // Runs one frame after adding the players, so that a test meets them already started. Tracks
    // have to be written before this call.
    platform::GameObject& AddAll() {
        platform::GameObject& audio = scene_.CreateObject("Audio");
        AddAudioPlayers(audio);
        RunFrame();
        return audio;
    }
};

TEST_F(AudioPlayersTest, EachPlayerSubscribesInItsOrderAndLeavesTheBusWhenDestroyed) {
    WriteTracks(5);
    platform::GameObject& audio = AddAll();
    EXPECT_EQ(EventsOf<MusicServer>(audio, "MusicServer"),
              (EventList{Events::SetMusicActive, Events::PlayMusic}));
    EXPECT_EQ(EventsOf<Effects>(audio, "Effects"),
              (EventList{Events::PlayEffect, Events::SetEffectsActive}));
    EXPECT_EQ(EventsOf<LoopingEffect>(audio, "TimeNear"),
              (EventList{Events::SetEffectsActive, Events::PlayTimeNearEffect,
                         Events::StopTimeNearEffect}));
    EXPECT_EQ(EventsOf<LoopingEffect>(audio, "WalkingEffect"),
              (EventList{Events::SetEffectsActive, Events::PlayWalkingEffect,
                         Events::StopWalkingEffect}));
    // Effects and the two looping players hold one handler each; MusicServer has none for this
    // event.
    EXPECT_EQ(Messanger::HandlerCount(EventId(Events::SetEffectsActive)), 3u);

    // The bus is checked after a further frame, once the destruction has been carried out.
    scene_.Destroy(audio);
    RunFrame();
    for (Events event :
         {Events::SetMusicActive, Events::PlayMusic, Events::PlayEffect, Events::SetEffectsActive,
          Events::PlayTimeNearEffect, Events::StopTimeNearEffect, Events::StopWalkingEffect,
          Events::PlayWalkingEffect}) {
        EXPECT_FALSE(Messanger::HasEntry(EventId(event))) << EventId(event);
    }
    EXPECT_EQ(journal().back(), "stop Audio/music/looped_sound1");
}

TEST_F(AudioPlayersTest, AnArgumentOfTheWrongKindFailsInTheHandlerAndIsLogged) {
    const struct {
        Events event;
        MessageArg arg;
        std::size_t handlers;
        std::string error;
    } cases[] = {
        {Events::SetMusicActive, "on", 1,
         "Err sending message: 3 with arg on: message argument: expected boolean, but it holds "
         "text"},
        {Events::SetEffectsActive, nullptr, 3,
         "Err sending message: 4 with arg null: message argument: expected boolean, but it "
         "holds null"},
        {Events::PlayMusic, true, 1,
         "Err sending message: 5 with arg true: message argument: expected text, but it holds "
         "boolean"},
        {Events::PlayEffect, false, 1,
         "Err sending message: 6 with arg false: message argument: expected text, but it holds "
         "boolean"},
        {Events::PlayTimeNearEffect, true, 1,
         "Err sending message: 7 with arg true: message argument: expected text, but it holds "
         "boolean"},
    };
    WriteTracks(5);
    AddAll();
    // Taken after the players have started, so comparing with it later shows that the failed
    // messages neither played nor stopped a sound.
    const Journal played = journal();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        platform::LogCapture log;
        Messanger::SendMessage(c.event, c.arg);
        // Each failing handler writes its message and then the stack.
        ASSERT_EQ(log.ErrorLines().size(), 2 * c.handlers);
        // Steps over the stack lines: three handlers give six lines, and indexes 0, 2 and 4 are
        // compared.
        for (std::size_t i = 0; i < log.ErrorLines().size(); i += 2) {
            EXPECT_EQ(log.ErrorLines()[i], c.error);
        }
    }
    EXPECT_EQ(journal(), played);
    EXPECT_TRUE(Helper::IsMusicActive());
    EXPECT_TRUE(Helper::IsEffectsActive());
}

}  // namespace
}  // namespace trio
