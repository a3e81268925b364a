/*
 * Cuts a sprite's object into hidden triangular children ahead of time and later swaps the object
 * for them. PreGenerate builds the children from the collider's outline and lists them in pieces_;
 * Explode detaches, configures and shows what is listed, then destroys the object. Explode does
 * not cut anything itself, so without an earlier PreGenerate the object just disappears.
 */
#include "platform/physics/sprite_fracture.h"

#include <algorithm>

#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/sprite_piece_renderer.h"
#include "platform/physics/triangulate.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// Where a point of the object's local units falls on the sprite that the renderer draws, as
// fractions of the sprite's rectangle.
Vec2 SpritePoint(const SpriteRenderer& renderer, Vec2 local) {
    const Sprite& sprite = *renderer.sprite;
    const Vec2 size = sprite.WorldSize();
    // The reverse of PolygonCollider2D::SpritePath: on a 40 by 20 sprite with pivot (0.5, 0),
    // local (10, 5) gives (0.75, 0.25), and flipX turns that into (0.25, 0.25).
    Vec2 point{local.x / size.x + sprite.pivot.x, local.y / size.y + sprite.pivot.y};
    if (renderer.flipX) {
        point.x = 1 - point.x;
    }
    if (renderer.flipY) {
        point.y = 1 - point.y;
    }
    return point;
}

}  // namespace

Rigidbody2D& SpriteFracture::body() {
    if (Rigidbody2D* body = gameObject().GetBehaviour<Rigidbody2D>()) {
        return *body;
    }
    return gameObject().AddBehaviour<Rigidbody2D>();
}

void SpriteFracture::PreGenerate() {
    // Comes before the checks, so a failed call leaves no pieces from an earlier outline.
    DropPieces();
    GameObject& source = gameObject();
    const auto* renderer = source.GetBehaviour<SpriteRenderer>();
    const auto* outline = source.GetBehaviour<PolygonCollider2D>();
    if (!renderer || !renderer->sprite || !outline) {
        // When both are missing, the line names the collider.
        Log::Error(source.Path() + " cannot break: it needs " +
                   (outline ? "a sprite renderer with a sprite" : "a polygon collider"));
        return;
    }
    const Vec2 size = renderer->sprite->WorldSize();
    // SpritePoint divides by both sides of this size.
    if (!(size.x > 0 && size.y > 0)) {
        Log::Error(source.Path() + " cannot break: its sprite has no size");
        return;
    }
    std::vector<Vec2> points = outline->points();
    for (Vec2& point : points) {
        // The offset is folded into the points, as the pieces' colliders are made without one.
        point = point + outline->offset();
    }
    for (const auto& triangle : TriangulateInRounds(points)) {
        const Vec2 centroid = (triangle[0] + triangle[1] + triangle[2]) * (1.0f / 3);
        GameObject& piece = source.scene().CreateObject(source.name() + " piece", &source);
        // Hidden before anything goes on it, so that nothing wakes until it is set loose.
        piece.SetActive(false);
        piece.transform().SetLocalPosition({centroid, 0});

        auto& look = piece.AddBehaviour<SpritePieceRenderer>();
        look.sprite = renderer->sprite;
        look.color = renderer->color;
        look.sortingLayerName = settings.sortingLayerName;
        look.sortingOrder = settings.sortingOrder;
        std::vector<Vec2> corners;
        for (int i = 0; i < 3; ++i) {
            // Corners are relative to the centroid, where the piece stands, but the sprite point
            // needs the uncut object's coordinates. Triangle (0, 0), (6, 0), (0, 3) has centroid
            // (2, 1) and corners (-2, -1), (4, -1), (-2, 2).
            look.corners[i] = {triangle[i] - centroid, SpritePoint(*renderer, triangle[i])};
            corners.push_back(triangle[i] - centroid);
        }
        piece.AddBehaviour<PolygonCollider2D>(std::move(corners)).SetFilter(settings.filter);
        piece.AddBehaviour<Rigidbody2D>();

        pieces_.push_back(&piece);
        if (onPieceMade) {
            onPieceMade(piece);
        }
    }
}

void SpriteFracture::Explode() {
    GameObject& source = gameObject();
    // Destruction waits for the end of the frame, so a second call can still arrive and must do
    // nothing.
    if (source.destroyPending()) {
        return;
    }
    const Rigidbody2D& sourceBody = body();
    // A mass of 6 over 4 pieces gives 1.5 each; the floor of 1 avoids dividing by zero when there
    // are none.
    const float mass =
        sourceBody.mass() / static_cast<float>(std::max<std::size_t>(pieces_.size(), 1));
    for (GameObject* piece : pieces_) {
        // The pieces are children of the object about to be destroyed, so they have to leave it
        // first.
        piece->SetParent(nullptr, true);
        // Relies on the rigid body that PreGenerate added still being on the piece.
        auto& pieceBody = *piece->GetBehaviour<Rigidbody2D>();
        pieceBody.SetGravityScale(settings.gravityScale);
        pieceBody.SetMass(mass);
        pieceBody.SetVelocity(sourceBody.velocity());
        // Shown last, so that the body enters the simulation with its mass, gravity scale and
        // velocity already set.
        piece->SetActive(true);
    }
    // Loose pieces are no longer this object's to destroy; left in the list, DropPieces would take
    // them.
    pieces_.clear();
    source.scene().Destroy(source);
}

void SpriteFracture::DropPieces() {
    for (GameObject* piece : pieces_) {
        gameObject().scene().Destroy(*piece);
    }
    pieces_.clear();
}

}  // namespace platform
