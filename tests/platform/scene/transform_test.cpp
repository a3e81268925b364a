/*
 * Checks how a transform combines its local values with those of its parents, and how it works
 * back from a world value to a local one. Both tests build a small tree of objects, set local
 * values and compare the world values that result.
 */
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace platform {
namespace {

TEST(Transform, WorldValuesFollowTheParentChain) {
    Scene scene;
    GameObject& board = scene.CreateObject("Board");
    board.transform().SetLocalPosition({100, 200, 1});
    board.transform().SetLocalRotation(90);
    board.transform().SetLocalScale({2, 2});
    GameObject& card = scene.CreateObject("Card", &board);
    card.transform().SetLocalPosition({10, 0, 2});
    card.transform().SetLocalRotation(45);

    // Turned 90 degrees and doubled: 10 along x becomes 20 along y.
    EXPECT_NEAR(card.transform().position().x, 100, 1e-3);
    EXPECT_NEAR(card.transform().position().y, 220, 1e-3);
    EXPECT_NEAR(card.transform().position().z, 3, 1e-6);
    EXPECT_NEAR(card.transform().rotation(), 135, 1e-3);
    EXPECT_EQ(card.transform().lossyScale(), (Vec2{2, 2}));

    // The target is the parent's own origin, so the local x and y must come out as zero whatever
    // its turn and scale.
    card.transform().SetPosition({100, 200, 0});
    EXPECT_NEAR(card.transform().localPosition().x, 0, 1e-3);
    EXPECT_NEAR(card.transform().localPosition().y, 0, 1e-3);
}

TEST(Transform, ReparentingWithOrWithoutKeepingTheWorldPosition) {
    Scene scene;
    GameObject& from = scene.CreateObject("From");
    from.transform().SetLocalPosition({50, 50});
    GameObject& to = scene.CreateObject("To");
    to.transform().SetLocalPosition({-30, 10});
    to.transform().SetLocalScale({0.5f, 0.5f});

    GameObject& piece = scene.CreateObject("Piece", &from);
    piece.transform().SetLocalPosition({10, 10});

    // Keeping the world position (60, 60) under the new parent takes a local x of (60 + 30) / 0.5
    // = 180 and a local scale of 2.
    piece.SetParent(&to, true);
    EXPECT_NEAR(piece.transform().position().x, 60, 1e-3);
    EXPECT_NEAR(piece.transform().position().y, 60, 1e-3);
    EXPECT_NEAR(piece.transform().lossyScale().x, 1, 1e-6);

    // Without keeping it, the local x of 180 stays as it is and now counts from 50.
    piece.SetParent(&from, false);
    EXPECT_NEAR(piece.transform().position().x, 50 + 180, 1e-3);
    EXPECT_EQ(&from.Child(0), &piece);
    EXPECT_EQ(to.ChildCount(), 0u);
}

}  // namespace
}  // namespace platform
