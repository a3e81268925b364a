#pragma once

#include <set>
#include <utility>
#include <vector>

#include "platform/physics/shape_piece.h"
#include "platform/scene/vector.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

// The overlaps of trigger colliders found at the last physics step. They are tested on the
// shapes where their objects are, not taken from the engine's contacts, which miss pairs that
// the engine never collides (a kinematic trigger and a collider moved by game code).
class TriggerPairs {
  public:
    struct Candidate {
        Collider2D* collider;
        // The rigid body carrying it; null when none.
        const Rigidbody2D* body;
        // Whether that body moves (dynamic or kinematic).
        bool moves;
        // Its shape where its object is now, in world pixels.
        std::vector<ShapePiece> pieces;
    };
    using Pair = std::pair<Collider2D*, Collider2D*>;

    // Replaces the overlaps with those among `candidates` now and returns those that began, in
    // the candidates' order, each with its trigger (or the earlier of two triggers) first.
    std::vector<Pair> Update(const std::vector<Candidate>& candidates);
    // Ends every overlap of a collider that leaves physics.
    void Forget(const Collider2D& collider);

    // Tells the listeners of both colliders that the pair began to overlap, unless one of them
    // has left physics since.
    static void Deliver(const Pair& pair);

  private:
    using Key = std::pair<const Collider2D*, const Collider2D*>;
    static Key KeyOf(const Collider2D* a, const Collider2D* b);

    std::set<Key> overlapping_;
};

}  // namespace platform
