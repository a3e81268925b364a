/*
 * Checks when a trigger overlap is announced and to whom. EnterLog listeners write into a shared
 * Journal; a test moves, hides or reparents objects, runs frames and compares the journal with the
 * notes it expects. An overlap is noted on entry and not again while it lasts, and the collider
 * that met the trigger hears of it as well as the trigger. The order of notes is part of the
 * check: the thorn's come before the emoji's.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/trigger_listener.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "support/frame_step.h"

namespace platform {
namespace {

using testing_support::kStep;

using Journal = std::vector<std::string>;

// Notes each enter as "Object<Other", then does what the test asks of it.
class EnterLog : public Behaviour, public TriggerListener {
  public:
    explicit EnterLog(Journal& journal, std::function<void()> then = {})
        : journal_(journal), then_(std::move(then)) {}

    void OnTriggerEnter2D(Collider2D& other) override {
        // Written before the callback runs, so a listener that throws has still left its note.
        journal_.push_back(gameObject().name() + "<" + other.gameObject().name());
        // Calling an empty std::function throws, hence the test.
        if (then_) {
            then_();
        }
    }

  private:
    // Held by reference: the journal belongs to the test and must still exist whenever an enter is
    // announced.
    Journal& journal_;
    std::function<void()> then_;
};

// A kinematic thorn trigger at the origin and an emoji without a body that the game moves by
// its transform, far off to start with.
struct ThornAndEmoji {
    Scene scene;
    Physics2D physics{scene};
    Journal journal;
    GameObject& thorn = scene.CreateObject("Thorn");
    GameObject& emoji = scene.CreateObject("Emoji");

    ThornAndEmoji() {
        thorn.AddBehaviour<Rigidbody2D>(BodyType::Kinematic);
        // The edges lie at -20 and 20; with the emoji's radius of 30, contact begins at a distance
        // of 50.
        thorn.AddBehaviour<BoxCollider2D>(Vec2{40, 40}).SetTrigger(true);
        thorn.AddBehaviour<EnterLog>(journal);
        emoji.transform().SetLocalPosition({500, 0});
        emoji.AddBehaviour<CircleCollider2D>(30.0f);
        emoji.AddBehaviour<EnterLog>(journal);
    }

    void MoveEmojiTo(float x) {
        // Moving the transform announces nothing by itself here; the frame that follows lets the
        // physics see the new place.
        emoji.transform().SetPosition({x, 0});
        scene.RunFrame(kStep);
    }
};

TEST(Trigger, EntersOnceAndAgainOnlyAfterLeaving) {
    ThornAndEmoji game;
    game.MoveEmojiTo(200);
    EXPECT_TRUE(game.journal.empty());

    game.MoveEmojiTo(45);  // the circle reaches 15, inside the thorn's edge at 20
    EXPECT_EQ(game.journal, (Journal{"Thorn<Emoji", "Emoji<Thorn"}));
    game.MoveEmojiTo(10);
    game.MoveEmojiTo(-30);
    EXPECT_EQ(game.journal.size(), 2u);

    // The circle's right side is at -51 + 30 = -21, just short of the thorn's edge at -20. Back at
    // -45 it reaches -15, which is a new overlap.
    game.MoveEmojiTo(-51);  // apart by a pixel
    game.MoveEmojiTo(-45);
    EXPECT_EQ(game.journal, (Journal{"Thorn<Emoji", "Emoji<Thorn", "Thorn<Emoji", "Emoji<Thorn"}));
}

// Both objects listen, so an entry adds two notes: the journal grows from 2 to 4 to 6.
TEST(Trigger, HidingEndsTheOverlapAndShowingMayEnterAgain) {
    ThornAndEmoji game;
    game.MoveEmojiTo(0);
    ASSERT_EQ(game.journal.size(), 2u);

    game.emoji.SetActive(false);
    game.scene.RunFrame(kStep);
    game.emoji.SetActive(true);
    game.scene.RunFrame(kStep);
    EXPECT_EQ(game.journal.size(), 4u);

    // Hidden and shown again between two steps is still a new overlap.
    game.thorn.SetActive(false);
    game.thorn.SetActive(true);
    game.scene.RunFrame(kStep);
    EXPECT_EQ(game.journal.size(), 6u);
}

// The circles overlap from the start, so the bodies alone decide. A static body does not count as
// moving, and colliders that share one body do not enter each other, even if it is kinematic. Only
// the zone listens, so an entry leaves a single note.
TEST(Trigger, NeedsAMovingBodyOnEitherSide) {
    struct Case {
        const char* name;
        std::function<void(GameObject& zone, GameObject& emoji)> bodies;
        bool enters;
    };
    const Case cases[] = {
        {"neither has a body", [](GameObject&, GameObject&) {}, false},
        {"the trigger's body is static",
         [](GameObject& zone, GameObject&) { zone.AddBehaviour<Rigidbody2D>(BodyType::Static); },
         false},
        {"the other one is dynamic",
         [](GameObject&, GameObject& emoji) {
             emoji.AddBehaviour<Rigidbody2D>().SetGravityScale(0);
         },
         true},
        {"both on one body",
         [](GameObject& zone, GameObject& emoji) {
             emoji.SetParent(&zone);
             zone.AddBehaviour<Rigidbody2D>(BodyType::Kinematic);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Physics2D physics(scene);
        Journal journal;
        GameObject& zone = scene.CreateObject("Zone");
        zone.AddBehaviour<CircleCollider2D>(100.0f).SetTrigger(true);
        zone.AddBehaviour<EnterLog>(journal);
        GameObject& emoji = scene.CreateObject("Emoji");
        emoji.AddBehaviour<CircleCollider2D>(10.0f);
        c.bodies(zone, emoji);
        scene.RunFrame(kStep);
        EXPECT_EQ(journal.size(), c.enters ? 1u : 0u);
    }
}

TEST(Trigger, ABodyFallingIntoAZoneEntersIt) {
    Scene scene;
    Physics2D physics(scene);
    Journal journal;
    GameObject& zone = scene.CreateObject("Zone");
    // The zone reaches from y = -50 to 50 and has no body; the falling emoji supplies the moving
    // one. The emoji hears of the entry although its own collider is no trigger.
    zone.AddBehaviour<BoxCollider2D>(Vec2{1000, 100}).SetTrigger(true);
    GameObject& emoji = scene.CreateObject("Emoji");
    emoji.transform().SetLocalPosition({0, 400});
    emoji.AddBehaviour<CircleCollider2D>(20.0f);
    emoji.AddBehaviour<Rigidbody2D>();
    emoji.AddBehaviour<EnterLog>(journal);

    for (int frame = 0; frame < 60; ++frame) {
        scene.RunFrame(kStep);
    }
    EXPECT_EQ(journal, (Journal{"Emoji<Zone"}));
    // A trigger blocks nothing: the emoji fell through.
    EXPECT_LT(emoji.transform().position().y, -500);
}

TEST(Trigger, ListenersAreGuardedAndOnesDestroyedMeanwhileHearNothing) {
    ThornAndEmoji game;
    LogCapture log;
    // With the plain listener from the constructor the thorn now has three. The exception is
    // logged and keeps neither of the others from its note, while the emoji, destroyed during the
    // announcements, never gets to write "Emoji<Thorn".
    game.thorn.AddBehaviour<EnterLog>(game.journal, [] { throw std::runtime_error("prick"); });
    game.thorn.AddBehaviour<EnterLog>(game.journal, [&game] { game.scene.Destroy(game.emoji); });
    game.MoveEmojiTo(0);

    EXPECT_EQ(game.journal, (Journal{"Thorn<Emoji", "Thorn<Emoji", "Thorn<Emoji"}));
    EXPECT_TRUE(log.Contains("OnTriggerEnter2D of /Thorn"));
    EXPECT_TRUE(log.Contains("prick"));
}

}  // namespace
}  // namespace platform
