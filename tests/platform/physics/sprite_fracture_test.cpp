/*
 * Checks how an outline is cut into triangles, how the triangles become hidden physics pieces and
 * how a blast throws bodies apart. PreGenerate makes one child object per triangle; Explode then
 * sets the children loose and marks the source for destruction. The pieces can be read between
 * those two calls, and since Explode empties the list, the test that follows them further copies
 * it first. Breakable supplies the sprite, renderer, collider and fracture for the tests in which
 * something really breaks.
 */
#include "platform/physics/sprite_fracture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/physics/explosion_force.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/sprite_piece_renderer.h"
#include "platform/physics/triangulate.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "support/frame_step.h"

namespace platform {
namespace {

using testing_support::kStep;

// Shoelace sum, twice the signed area: positive for a counter-clockwise ring, negative for a
// clockwise one. The modulo closes the ring from the last corner to the first. The clockwise
// square of side 10 below gives -200, and an empty ring gives 0.
float DoubleArea(std::span<const Vec2> ring) {
    float sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec2 a = ring[i];
        const Vec2 b = ring[(i + 1) % ring.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    return sum;
}

// Corners run counter-clockwise from (half.x, 0), and the first is not repeated at the end. Equal
// arguments give equal floats, which lets the fan test look corners up by exact comparison.
std::vector<Vec2> Ellipse(int points, Vec2 half) {
    std::vector<Vec2> ring;
    for (int i = 0; i < points; ++i) {
        const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / points;
        ring.push_back({half.x * std::cos(angle), half.y * std::sin(angle)});
    }
    return ring;
}

// The checks work together: n corners must give n - 2 triangles, so 16 give 14, each with a
// positive area, and the areas must add up to the outline's. The L, for one, has to come to 600 in
// double area.
TEST(TriangulateInRounds, CoversTheOutlineWithCounterClockwiseTrianglesOfAllItsCorners) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
    };
    const Case cases[] = {
        {"the sixteen points of an emoji's ellipse", Ellipse(16, {60, 50})},
        {"an odd ring", Ellipse(7, {40, 40})},
        {"a square, clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        {"an L, whose reflex corner is no ear",
         {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}},
        {"a triangle", {{0, 0}, {10, 0}, {0, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto triangles = TriangulateInRounds(c.outline);
        EXPECT_EQ(triangles.size(), c.outline.size() - 2);
        float covered = 0;
        for (const auto& t : triangles) {
            EXPECT_GT(DoubleArea(t), 0);
            covered += DoubleArea(t);
            for (Vec2 corner : t) {
                EXPECT_NE(std::find(c.outline.begin(), c.outline.end(), corner), c.outline.end());
            }
        }
        // The clockwise square has a double area of -200 while its triangles add up to +200, hence
        // the absolute value.
        EXPECT_NEAR(covered, std::abs(DoubleArea(c.outline)), 1e-3f * covered);
    }
}

TEST(TriangulateInRounds, BreaksARoundOutlineIntoRimPiecesRatherThanAFan) {
    // A fan from one corner would touch it with all fourteen triangles.
    const auto triangles = TriangulateInRounds(Ellipse(16, {60, 60}));
    std::size_t mostAtOneCorner = 0;
    for (Vec2 corner : Ellipse(16, {60, 60})) {
        std::size_t at = 0;
        for (const auto& t : triangles) {
            // The comparison yields 0 or 1, so this counts the triangles that touch the corner.
            at += std::find(t.begin(), t.end(), corner) != t.end();
        }
        mostAtOneCorner = std::max(mostAtOneCorner, at);
    }
    EXPECT_LE(mostAtOneCorner, 6u);
}

// A sprite of 200 × 100 texture pixels at 100 a unit, pivoted off its centre, drawn by a sprite
// renderer at 50 times its size: 100 × 50 world units, and a polygon collider of its outline.
struct Breakable {
    Scene scene;
    Physics2D physics{scene};
    GameObject& source = scene.CreateObject("Emoji");
    SpriteRenderer& renderer = source.AddBehaviour<SpriteRenderer>();
    SpriteFracture* fracture = nullptr;

    Breakable() {
        auto sprite = std::make_shared<Sprite>();
        sprite->rect = {40, 20, 200, 100};
        // In local units the sprite is 2 × 1 with its pivot a quarter in from the left, so x runs
        // from -0.5 to 1.5 and y from -0.5 to 0.5.
        sprite->pivot = {0.25f, 0.5f};
        renderer.sprite = sprite;
        source.transform().SetLocalPosition({500, 800});
        source.transform().SetLocalScale({50, 50});
        source.AddBehaviour<PolygonCollider2D>(PolygonCollider2D::SpritePath(*sprite));
        fracture = &source.AddBehaviour<SpriteFracture>();
        fracture->settings.sortingLayerName = "Smiles";
        fracture->settings.gravityScale = 3;
    }
};

TEST(SpriteFracture, MakesOneHiddenPieceAChildPerTriangleWithItsPartOfTheSprite) {
    Breakable b;
    std::vector<std::string> told;
    b.fracture->onPieceMade = [&](GameObject& piece) {
        told.push_back(piece.name());
        EXPECT_FALSE(piece.activeSelf());
    };
    // Breakable adds no Rigidbody2D of its own, so this one must have come with the
    // SpriteFracture.
    ASSERT_NE(b.source.GetBehaviour<Rigidbody2D>(), nullptr);
    b.fracture->PreGenerate();

    ASSERT_EQ(b.fracture->pieces().size(), 2u);
    EXPECT_EQ(told, (std::vector<std::string>{"Emoji piece", "Emoji piece"}));
    EXPECT_EQ(b.source.ChildCount(), 2u);
    for (GameObject* piece : b.fracture->pieces()) {
        EXPECT_EQ(piece->parent(), &b.source);
        EXPECT_FALSE(piece->activeSelf());
        const auto* look = piece->GetBehaviour<SpritePieceRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->sprite, b.renderer.sprite);
        EXPECT_EQ(look->sortingLayerName, "Smiles");
        const auto* outline = piece->GetBehaviour<PolygonCollider2D>();
        ASSERT_NE(outline, nullptr);
        ASSERT_NE(piece->GetBehaviour<Rigidbody2D>(), nullptr);
        for (int i = 0; i < 3; ++i) {
            const SpritePieceRenderer::Corner corner = look->corners[i];
            EXPECT_EQ(outline->points()[i], corner.position);
            // The corner's point of the sprite is the point the whole sprite shows there.
            const Vec2 local = piece->transform().localPosition().xy() + corner.position;
            // Undoes the pivot: over a width of 2 units, a local x of -0.5 gives 0 and 1.5 gives
            // 1. The next line does the same over a height of 1.
            EXPECT_NEAR(corner.spritePoint.x, local.x / 2 + 0.25f, 1e-5f);
            EXPECT_NEAR(corner.spritePoint.y, local.y / 1 + 0.5f, 1e-5f);
            EXPECT_GE(corner.spritePoint.x, 0);
            EXPECT_LE(corner.spritePoint.x, 1);
            EXPECT_GE(corner.spritePoint.y, 0);
            EXPECT_LE(corner.spritePoint.y, 1);
        }
    }
}

TEST(SpriteFracture, ExplodingSetsThePiecesLooseWhereTheyStoodAndDestroysTheSource) {
    Breakable b;
    b.fracture->PreGenerate();
    // The source's mass is shared out: 0.5 over two equal triangles leaves 0.25 for each, even
    // though the pieces were made before the mass was set.
    b.fracture->body().SetMass(0.5f);
    const std::vector<GameObject*> pieces = b.fracture->pieces();
    std::vector<Vec2> before;
    for (GameObject* piece : pieces) {
        before.push_back(piece->transform().position().xy());
    }
    b.fracture->Explode();

    EXPECT_TRUE(b.fracture->pieces().empty());
    EXPECT_TRUE(b.source.destroyPending());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        GameObject& piece = *pieces[i];
        // Without a parent, the piece must hold by itself the world position and the scale of 50
        // it had through the source.
        EXPECT_EQ(piece.parent(), nullptr);
        EXPECT_TRUE(piece.activeInHierarchy());
        EXPECT_EQ(piece.transform().position().xy(), before[i]);
        EXPECT_EQ(piece.transform().lossyScale(), (Vec2{50, 50}));
        const auto& body = *piece.GetBehaviour<Rigidbody2D>();
        EXPECT_TRUE(body.simulated());
        EXPECT_EQ(body.gravityScale(), 3);
        EXPECT_FLOAT_EQ(body.mass(), 0.25f);
    }
    // Destruction is carried out in this frame, which leaves the two pieces as the scene's roots.
    // After the next one gravity must have moved them down.
    b.scene.RunFrame(kStep);
    EXPECT_EQ(b.scene.RootCount(), 2u);
    b.scene.RunFrame(kStep);
    EXPECT_LT(pieces[0]->transform().position().y, before[0].y);
}

// A missing sprite or outline is logged, not thrown, and Explode still marks the object for
// destruction, so a source that cannot break disappears all the same.
TEST(SpriteFracture, WithoutASpriteOrAnOutlineItSaysSoAndMakesNoPieces) {
    LogCapture log;
    Scene scene;
    GameObject& bare = scene.CreateObject("Bare");
    bare.AddBehaviour<SpriteRenderer>();
    auto& fracture = bare.AddBehaviour<SpriteFracture>();
    fracture.PreGenerate();
    EXPECT_TRUE(fracture.pieces().empty());
    EXPECT_TRUE(log.Contains("/Bare cannot break"));
    fracture.Explode();
    EXPECT_TRUE(bare.destroyPending());
}

TEST(ExplosionForce, PushesTheBodiesWithinItsRadiusAwayFromTheBlastOnly) {
    Scene scene;
    Physics2D physics(scene);
    // Without gravity the blast is the one source of velocity, so a body out of reach can be
    // compared with exactly zero.
    physics.SetGravity({0, 0});
    auto body = [&](Vec2 at) -> Rigidbody2D& {
        GameObject& object = scene.CreateObject("Piece");
        object.transform().SetLocalPosition({at, 0});
        object.AddBehaviour<PolygonCollider2D>(
            std::vector<Vec2>{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}});
        return object.AddBehaviour<Rigidbody2D>();
    };
    const Vec2 blast{500, 500};
    // Distances from the blast are 60, 60, 30 and 150. With a radius of 100 the first three are
    // reached, at 1 - 60 / 100 = 0.4 and 1 - 30 / 100 = 0.7 of the force, and the last is not.
    Rigidbody2D& right = body({560, 500});
    Rigidbody2D& below = body({500, 440});
    Rigidbody2D& nearer = body({470, 500});
    Rigidbody2D& outside = body({500, 650});
    scene.RunFrame(kStep);

    GameObject& host = scene.CreateObject("Blast");
    auto& explosion = host.AddBehaviour<ExplosionForce>();
    explosion.radius = 100;
    explosion.force = 600;
    explosion.Explode(blast);
    scene.RunFrame(kStep);

    EXPECT_GT(right.velocity().x, 0);
    EXPECT_NEAR(right.velocity().y, 0, 1e-3f);
    EXPECT_LT(below.velocity().y, 0);
    EXPECT_LT(nearer.velocity().x, 0);
    // Stronger nearer the blast: 70 % of the force against 40 %.
    EXPECT_NEAR(-nearer.velocity().x / right.velocity().x, 0.7f / 0.4f, 1e-2f);
    EXPECT_EQ(outside.velocity(), (Vec2{0, 0}));

    // From a spot below the blast, what lies beside it is thrown up as well.
    explosion.upwardsModifier = 60;
    const Vec2 before = right.velocity();
    explosion.Explode(blast);
    scene.RunFrame(kStep);
    EXPECT_GT(right.velocity().x, before.x);
    EXPECT_GT(right.velocity().y, 0);
}

}  // namespace
}  // namespace platform
