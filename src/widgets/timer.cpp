#include "widgets/timer.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/audio_players.h"
#include "core/messanger.h"
#include "core/sound_clips.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/image.h"

namespace trio {
namespace {

// Far beyond any level, and small enough that the first guess of a piece converts to an integer.
constexpr std::int32_t kMaxPiece = 1 << 30;

}  // namespace

Timer& Timer::Of(platform::Scene& scene, std::string_view game) {
    platform::GameObject* object = scene.Find("/Timer");
    Timer* timer = object ? object->GetBehaviour<Timer>() : nullptr;
    if (!timer) {
        throw std::logic_error(std::string(game) + " finds no countdown bar at /Timer");
    }
    return *timer;
}

void Timer::Init(platform::RectTransform& rect, platform::Image& image, std::int32_t seconds,
                 std::function<void()> actionFail) {
    if (seconds < 1) {
        platform::Log::Error("Timer: " + std::to_string(seconds) +
                             " seconds leave no time to count down; counting down 1 second");
        seconds = 1;
    }
    rect_ = &rect;
    image_ = &image;
    actionFail_ = std::move(actionFail);
    seconds_ = static_cast<float>(seconds);
    pause_ = false;
    if (startedWidth_ == 0) {
        startedWidth_ = rect.size().x;
    }
    if (startedSeconds_ == 0) {
        startedSeconds_ = seconds_;
    }
    rect.SetSizeDelta({0, 0});
    image.SetColor(platform::Color::White());
    // Measured after the size delta is cleared, so the rate fits the full bar: 900 units over 90
    // seconds give 10 per second.
    deductibleWidth_ = rect.size().x / seconds_;
}

std::optional<float> Timer::width() const {
    if (!rect_) {
        return std::nullopt;
    }
    return rect_->size().x;
}

void Timer::Frame() {
    // Until a game hands over its bar there is nothing to run, whatever the pause says.
    if (pause_ || !rect_) {
        // Only a running bar starts the warning: once it is stopped there is nothing to stop.
        if (std::exchange(timeNearPlayed_, false)) {
            Messanger::SendMessage(Events::StopTimeNearEffect);
        }
        return;
    }
    const float deltaTime = platform::Time::deltaTime();
    platform::Vec2 offset = rect_->sizeDelta();
    offset.x -= deductibleWidth_ * deltaTime;
    rect_->SetSizeDelta(offset);
    const float width = rect_->size().x;
    Tint(width);
    seconds_ -= deltaTime;
    CountPieces();
    if (width <= 0) {
        TimeUp();
    }
}

void Timer::Tint(float width) {
    // The quarter is tested first because it also lies within the half.
    if (width <= 0.25f * startedWidth_) {
        image_->SetColor(NearEndColor);
        if (!timeNearPlayed_) {
            timeNearPlayed_ = true;
            Messanger::SendMessage(Events::PlayTimeNearEffect,
                                   SoundClips::Effect(SoundClips::TimeNear));
        }
    } else if (width <= 0.5f * startedWidth_) {
        image_->SetColor(HalfGoneColor);
    }
}

void Timer::CountPieces() {
    const float spent = startedSeconds_ - seconds_;
    // The upper end of a piece: with a base of 90 seconds, piece 2 ends at 20. With 25 seconds
    // spent the guess is ceil(2.5) = 3, and it stands because 20 < 25 <= 30.
    const auto end = [this](std::int32_t piece) {
        return static_cast<float>(piece) / Ninths * startedSeconds_;
    };
    // A guess from the quotient, settled by the comparisons themselves, so that a piece changes
    // exactly where the float products say.
    const float guess = std::ceil(spent / startedSeconds_ * Ninths);
    std::int32_t piece = 1;
    if (guess >= kMaxPiece) {
        piece = kMaxPiece;
    } else if (guess > 1) {
        piece = static_cast<std::int32_t>(guess);
    }
    while (piece > 1 && spent <= end(piece - 1)) {
        --piece;
    }
    while (piece < kMaxPiece && spent > end(piece)) {
        ++piece;
    }
    spentTimePiece_ = piece;
}

void Timer::TimeUp() {
    // Paused before the fail action runs, so an action that starts the timer again has the last
    // word.
    pause_ = true;
    Messanger::SendMessage(Events::StopTimeNearEffect);
    PlayEffect(SoundClips::TimeOver);
    if (actionFail_) {
        actionFail_();
    }
}

}  // namespace trio
