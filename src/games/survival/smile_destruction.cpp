#include "games/survival/smile_destruction.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/helper.h"
#include "games/survival/destroy_fragment_timer.h"
#include "platform/physics/explosion_force.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/sprite_fracture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"

namespace trio {
namespace {

// The silhouette is drawn this many times its sprite's own size, times the emoji scaling, so
// that it covers the emoji it replaces.
constexpr float kScale = 235;
constexpr float kMass = 0.5f;
// Pieces fall at 2.5 times the scene's gravity, 7.5 g at the physics' 100 pixels a metre: a
// piece from the top slot reaches the floor in about 0.6 s on a phone, so that a cut reads as
// pieces dropping rather than floating.
constexpr float kPieceGravityScale = 2.5f;
// The burst, in pixels at the reference screen height (scaled with the emoji): it reaches
// every piece of the silhouette, and throws the pieces beside its centre up and out at a few
// hundred pixels a second.
constexpr float kBlastRadius = 240;
constexpr float kBlastForce = 700;
constexpr float kBlastBelow = 30;

}  // namespace

platform::SpriteRenderer& SmileDestruction::Renderer() {
    if (!spriteRenderer) {
        spriteRenderer = gameObject().GetBehaviour<platform::SpriteRenderer>();
    }
    if (!spriteRenderer) {
        spriteRenderer = &gameObject().AddBehaviour<platform::SpriteRenderer>();
    }
    return *spriteRenderer;
}

void SmileDestruction::InitSmileDestruction(std::shared_ptr<const platform::Sprite> sprite) {
    platform::SpriteRenderer& renderer = Renderer();
    renderer.sortingLayerName = "Smiles";
    renderer.sprite = std::move(sprite);

    const float s = Helper::EmojiScalingWithHeight();
    platform::Transform& place = transform();
    place.SetLocalScale({kScale * s, kScale * s});
    place.SetPosition({0, 0, 0});
    place.SetRotation(0);

    SetOutline();
    auto* fracture = gameObject().GetBehaviour<platform::SpriteFracture>();
    if (!fracture) {
        fracture = &gameObject().AddBehaviour<platform::SpriteFracture>();
    }
    fracture->settings.sortingLayerName = "Smiles";
    fracture->settings.gravityScale = kPieceGravityScale * s;
    fracture->settings.filter = {.category = kPieceCategory, .mask = kFloorCategory};
    fracture->onPieceMade = [](platform::GameObject& piece) {
        piece.AddBehaviour<DestroyFragmentTimer>();
    };
    fracture->PreGenerate();

    platform::Rigidbody2D& body = fracture->body();
    body.SetGravityScale(0);
    body.SetMass(kMass);
    auto* blast = gameObject().GetBehaviour<platform::ExplosionForce>();
    if (!blast) {
        blast = &gameObject().AddBehaviour<platform::ExplosionForce>();
    }
    blast->radius = kBlastRadius * s;
    blast->force = kBlastForce * s;
    blast->upwardsModifier = kBlastBelow * s;
}

void SmileDestruction::SetOutline() {
    auto* outline = gameObject().GetBehaviour<platform::PolygonCollider2D>();
    if (!outline) {
        outline = &gameObject().AddBehaviour<platform::PolygonCollider2D>();
    }
    if (!spriteRenderer->sprite) {
        outline->SetPoints({});
        return;
    }
    // The first path follows the sprite's shape; the silhouette is the ellipse that fits it.
    const std::vector<platform::Vec2> path =
        platform::PolygonCollider2D::SpritePath(*spriteRenderer->sprite);
    platform::Vec2 low = path.front();
    platform::Vec2 high = path.front();
    platform::Vec2 sum;
    for (platform::Vec2 point : path) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        sum = sum + point;
    }
    const platform::Vec2 centre = sum * (1.0f / static_cast<float>(path.size()));
    const platform::Vec2 half = (high - low) * 0.5f;
    std::vector<platform::Vec2> ellipse;
    for (int i = 0; i < kOutlinePoints; ++i) {
        const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kOutlinePoints;
        ellipse.push_back(
            {centre.x + half.x * std::cos(angle), centre.y + half.y * std::sin(angle)});
    }
    outline->SetPoints(std::move(ellipse));
}

void SmileDestruction::Explode() {
    const platform::Vec2 at = transform().position().xy();
    const auto* blast = gameObject().GetBehaviour<platform::ExplosionForce>();
    if (auto* fracture = gameObject().GetBehaviour<platform::SpriteFracture>()) {
        fracture->Explode();
    } else {
        gameObject().scene().Destroy(gameObject());
    }
    // After the pieces are loose, so that the blast finds their bodies.
    if (blast) {
        blast->Explode(at);
    }
}

}  // namespace trio
