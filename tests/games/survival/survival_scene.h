#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/helper.h"
#include "games/survival/row_emoji.h"
#include "games/survival/surviv_game.h"
#include "games/survival/surviv_game_probe.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/random.h"
#include "screens/forms_helper.h"
#include "screens/level_complete.h"
#include "screens/level_failed.h"
#include "screens/lobby.h"
#include "support/game_scene_test.h"
#include "widgets/game_registry.h"
#include "widgets/timer.h"

namespace trio {

// The whole game in this process, with its physics, opened on the survival screen as the game
// selection opens it. Rows are placed by hand and tapped through the screen's tap.
class SurvivalScene : public testing_support::ScreenScene {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit SurvivalScene(int width = 1080, int height = 1920) : ScreenScene("en", width, height) {
        platform::Random::Seed(7);
        subscriptions.Subscribe(Events::PlayEffect, Handler::Of<&SurvivalScene::OnEffect>(this));
        subscriptions.Subscribe(Events::PlayWalkingEffect,
                                Handler::Of<&SurvivalScene::OnWalking>(this));
        subscriptions.Subscribe(Events::StopWalkingEffect,
                                Handler::Of<&SurvivalScene::OnWalkingStopped>(this));
    }

    // Opens `level` of a run in progress (a new run for level 1) with `smiles` emoji per row.
    void Open(int level = 1, int smiles = 5) {
        Helper::Game::SetLevel(SurvivGame::GameName, level);
        Helper::Game::SetWin(SurvivGame::GameName, level > 1);
        Helper::Game::SurvivSetStartedSmiles(smiles);
        Lobby::I->gameObject().SetActive(false);
        FormsHelper::ToGame(*GameRegistry::Find("surviv"));
        effects.clear();
    }

    SurvivGame& game() const { return *SurvivGame::I; }
    Timer& timer() const { return game().timer(); }
    std::size_t RowCount() const { return game().rows().size(); }
    platform::GameObject& Row(std::size_t i) const { return *game().rows().at(i); }
    platform::RectTransform& RowRect(std::size_t i) const { return *Row(i).rectTransform(); }
    float X(std::size_t i) const { return RowRect(i).anchoredPosition().x; }
    float Width(std::size_t i) const { return RowRect(i).size().x; }
    std::size_t Kept(std::size_t i) const { return RowEmoji::Shown(Row(i)).size(); }
    float Cell() const { return game().elementSize(); }
    static float ScreenWidth() { return static_cast<float>(platform::Screen::width()); }

    void SetX(std::size_t i, float x) const {
        RowRect(i).SetAnchoredPosition({x, RowRect(i).anchoredPosition().y});
    }
    // Stops the newest row at `x`.
    void TapAt(float x) const {
        SetX(RowCount() - 1, x);
        game().OnTapAction();
    }
    // Stacks rows exactly on the ones below until there are `rows`; a first row is stopped at
    // `firstX`.
    void StackTo(std::size_t rows, float firstX = 100) {
        if (RowCount() == 1) {
            TapAt(firstX);
        }
        while (RowCount() < rows) {
            const std::size_t before = RowCount();
            TapAt(X(before - 2));
            RunFor(kStep);
            ASSERT_EQ(RowCount(), before + 1) << "the next row did not come";
        }
    }
    // Runs frames until `done` holds, for at most `seconds`.
    template <class Done>
    bool RunUntilDone(Done done, double seconds) {
        const double until = platform::Time::time() + seconds;
        while (!done() && platform::Time::time() < until) {
            scene->RunFrame(kStep);
        }
        return done();
    }

    std::size_t EffectCount(std::string_view name) const {
        return static_cast<std::size_t>(
            std::count(effects.begin(), effects.end(), "effects/" + std::string(name)));
    }
    static bool Shown(const Form& screen) { return screen.gameObject().activeSelf(); }

    platform::Physics2D physics{*scene};
    std::vector<std::string> effects;
    // The rows' walking sound asked for, and asked to stop.
    int walking = 0;
    int walkingStopped = 0;
    Subscriptions subscriptions;

  private:
    void OnEffect(const MessageArg& path) { effects.push_back(path.AsText()); }
    void OnWalking(const MessageArg&) { ++walking; }
    void OnWalkingStopped(const MessageArg&) { ++walkingStopped; }
};

}  // namespace trio
