#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/render/color.h"
#include "platform/scene/behaviour.h"

namespace platform {
class Image;
class RectTransform;
class Scene;
}  // namespace platform

namespace trio {

// The level countdown bar, one for the whole game on the scene's object "/Timer"; each game hands
// it its own bar when a level starts. Running, it shrinks the bar at a steady rate so that it is
// empty when the level's seconds are spent (towards the side of the bar's pivot), tints it at half
// and at three quarters gone, loops the time-near sound from three quarters on, counts the ninths
// of the time for the level's time bonus, and runs the game's fail action once when it is empty.
// Paused, it keeps the bar as it is and asks every frame for silence from the time-near sound.
//
// The full width and the time base of the ninths are taken at the first Init of the game's run
// and kept: a shorter level after a longer one starts some ninths in.
class Timer : public platform::Behaviour {
  public:
    static constexpr platform::Color HalfGoneColor = platform::Color::FromBytes(68, 213, 243);
    static constexpr platform::Color NearEndColor = platform::Color::FromBytes(237, 70, 176);
    static constexpr std::int32_t Ninths = 9;

    // The bar on "/Timer" of `scene`, which the screen `game` plays against. The scene is built
    // with it, so a game that finds none throws std::logic_error naming its screen.
    static Timer& Of(platform::Scene& scene, std::string_view game);

    // A new run of `rect`'s bar over `seconds`, left running. Fewer than 1 second is logged and
    // run as 1 second: an empty time gives no bar to shrink.
    void Init(platform::RectTransform& rect, platform::Image& image, std::int32_t seconds,
              std::function<void()> actionFail);
    void StartTimer() { pause_ = false; }
    void StopTimer() { pause_ = true; }
    void SetPause(bool pause) { pause_ = pause; }
    bool paused() const { return pause_; }

    // Seconds left in the level.
    float seconds() const { return seconds_; }
    void SetSeconds(float seconds) { seconds_ = seconds; }
    // The ninth of the time base in progress, from 1; above 9 once more than the base has passed.
    std::int32_t spentTimePiece() const { return spentTimePiece_; }
    void SetSpentTimePiece(std::int32_t piece) { spentTimePiece_ = piece; }
    // The bar's width now, in its rectangle's units; none before the first Init.
    std::optional<float> width() const;

  protected:
    void Frame() override;

  private:
    void Tint(float width);
    void CountPieces();
    void TimeUp();

    platform::RectTransform* rect_ = nullptr;
    platform::Image* image_ = nullptr;
    float seconds_ = 0;
    bool pause_ = true;
    // The time-near sound was asked for in this running stretch.
    bool timeNearPlayed_ = false;
    float startedWidth_ = 0;
    float startedSeconds_ = 0;
    // Width taken off per second.
    float deductibleWidth_ = 0;
    std::function<void()> actionFail_;
    std::int32_t spentTimePiece_ = 1;
};

}  // namespace trio
