/*
 * Finds which trigger colliders overlap at a step and reports the pairs that were not overlapping
 * at the step before. Update compares the fresh set of pairs with the remembered one and then
 * replaces it; Forget removes pairs of a collider from that memory. Deliver keeps no state: it
 * takes a pair that Update returned and calls the listeners on both objects.
 */
#include "platform/physics/trigger_pairs.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "platform/physics/box2d_bridge.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/trigger_listener.h"
#include "platform/scene/exception_barrier.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

// Rectangles that merely share an edge also meet, so the exact test still gets to decide them.
bool BoundsMeet(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}

bool Touch(const std::vector<ShapePiece>& a, const std::vector<ShapePiece>& b) {
    for (const ShapePiece& pieceA : a) {
        for (const ShapePiece& pieceB : b) {
            // The bounds test comes first to spare the exact shape test for pieces that are far
            // apart.
            if (BoundsMeet(pieceA.Bounds(), pieceB.Bounds()) && Overlap(pieceA, pieceB)) {
                return true;
            }
        }
    }
    return false;
}

void TellListeners(Collider2D& self, Collider2D& other) {
    GameObject& object = self.gameObject();
    // Behaviours added by a listener hear of the next overlap, not this one.
    const std::size_t count = object.BehaviourCount();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour& behaviour = object.BehaviourAt(i);
        auto* listener = dynamic_cast<TriggerListener*>(&behaviour);
        // An earlier listener may have hidden or destroyed this one.
        if (!listener || !behaviour.shown() || behaviour.destroyPending()) {
            continue;
        }
        RunGuarded(&object, &behaviour, "OnTriggerEnter2D",
                   [&] { listener->OnTriggerEnter2D(other); });
    }
}

}  // namespace

std::vector<TriggerPairs::Pair> TriggerPairs::Update(const std::vector<Candidate>& candidates) {
    std::set<Key> now;
    std::vector<Pair> began;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& trigger = candidates[i];
        if (!trigger.collider->isTrigger()) {
            continue;
        }
        for (std::size_t j = 0; j < candidates.size(); ++j) {
            // With triggers at 1 and 3, the pair is tested at i = 1, j = 3 and skipped at i = 3, j
            // = 1. A plain collider is never the outer one, so a trigger must look at it even when
            // it stands earlier.
            const Candidate& other = candidates[j];
            // A pair of triggers is met once, from the earlier one.
            if (j == i || (other.collider->isTrigger() && j < i)) {
                continue;
            }
            // Colliders of the same body never form a pair; the null check keeps two colliders
            // without a body from counting as sharing one.
            if (!(trigger.moves || other.moves) || (trigger.body && trigger.body == other.body)) {
                continue;
            }
            if (!Touch(trigger.pieces, other.pieces)) {
                continue;
            }
            const Key key = KeyOf(trigger.collider, other.collider);
            now.insert(key);
            // `overlapping_` still holds the previous step here; it may be replaced only after the
            // loops, or no pair could be told from an old one.
            if (!overlapping_.contains(key)) {
                began.emplace_back(trigger.collider, other.collider);
            }
        }
    }
    overlapping_ = std::move(now);
    return began;
}

// If the collider comes back and overlaps again, the pair counts as newly begun. The comparison is
// by address, so its keys should go before that address can serve another collider.
void TriggerPairs::Forget(const Collider2D& collider) {
    std::erase_if(overlapping_, [&](const Key& key) {
        return key.first == &collider || key.second == &collider;
    });
}

void TriggerPairs::Deliver(const Pair& pair) {
    auto& [trigger, other] = pair;
    // Checked at delivery, since listeners of an earlier pair may have changed either collider
    // after Update returned.
    if (!trigger->counts() || !other->counts()) {
        return;
    }
    TellListeners(*trigger, *other);
    TellListeners(*other, *trigger);
}

TriggerPairs::Key TriggerPairs::KeyOf(const Collider2D* a, const Collider2D* b) {
    // The smaller address goes first, so both orders of a pair give one key. std::less orders
    // unrelated pointers consistently, which the plain operator does not promise.
    return std::less<>{}(a, b) ? Key{a, b} : Key{b, a};
}

}  // namespace platform
