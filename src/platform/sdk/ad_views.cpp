#include "platform/sdk/ad_views.h"

#include <cmath>
#include <string>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/time.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/ad_view_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

// Takes a full-screen card off the screen and tells `event`, one of its `events`: all of them are
// forgotten before it runs, so that it may show the card again.
void LeaveCard(GameObject& card, AdViewEvents& events, const std::function<void()>& event) {
    const std::function<void()> told = event;
    events = {};
    card.SetActive(false);
    if (told) {
        told();
    }
}

using namespace ad_parts;

// The rewarded video's picture breathes by this much, once every kBreathSeconds.
constexpr float kBreath = 0.06f;
constexpr float kBreathSeconds = 2.5f;
constexpr float kTwoPi = 6.2831853f;

// The strip is this many sprite pixels high, as far as the sliced borders go.
constexpr float kBorderHeight = 250;

// The word with its "{0}" replaced by `value`.
std::string Formatted(std::string word, int value) {
    if (const auto at = word.find("{0}"); at != std::string::npos) {
        word.replace(at, 3, std::to_string(value));
    }
    return word;
}

}  // namespace

// --- The banner.

void BannerStrip::Build() {
    GameObject& strip = gameObject();
    stripImage_ = &Picture(strip, Look("panel"), true);
    Clickable(strip, [this] { OnTapped(); });
    pictureRect_ = &Stretched(strip, "Picture", {0, 0.5f}, {0, 0.5f});
    picture_ = &Picture(pictureRect_->gameObject(), nullptr);
    picture_->raycastTarget = false;
    title_ = &Label(Stretched(strip, "Title", {0, 0.12f}, {1, 0.88f}).gameObject(), 10, kGrape);
    actionRect_ = &Stretched(strip, "Action", {1, 0.5f}, {1, 0.5f});
    pill_ = &Picture(actionRect_->gameObject(), Look("button"), true);
    pill_->raycastTarget = false;
    action_ = &Label(
        Stretched(actionRect_->gameObject(), "Label", {0.1f, 0.2f}, {0.9f, 0.85f}).gameObject(), 10,
        kWhite);
}

void BannerStrip::Present(const AdCampaign& campaign, Vec2 size, AdViewEvents events) {
    if (!picture_) {
        Build();
    }
    events_ = std::move(events);
    RectTransform& rect = *gameObject().rectTransform();
    rect.SetSizeDelta(size);
    // The sliced borders of the game's pictures fit the strip's height.
    stripImage_->pixelsPerUnitMultiplier = kBorderHeight / size.y;
    pill_->pixelsPerUnitMultiplier = kBorderHeight / size.y;
    const float side = size.y * 0.8f;
    const float margin = size.y * 0.1f;
    pictureRect_->SetSizeDelta({side, side});
    pictureRect_->SetAnchoredPosition({margin + side / 2, 0});
    const Vec2 actionSize{size.x * 0.28f, size.y * 0.72f};
    actionRect_->SetSizeDelta(actionSize);
    actionRect_->SetAnchoredPosition({-margin - actionSize.x / 2, 0});
    // The title lies between the picture and the button.
    RectTransform& titleRect = *title_->gameObject().rectTransform();
    titleRect.SetOffsetMin({2 * margin + side, titleRect.offsetMin().y});
    titleRect.SetOffsetMax({-2 * margin - actionSize.x, titleRect.offsetMax().y});
    title_->maxSize = static_cast<int>(size.y * 0.34f);
    title_->minSize = title_->maxSize / 2;
    action_->maxSize = static_cast<int>(size.y * 0.3f);
    action_->minSize = action_->maxSize / 2;

    const AdTexts& words = campaign.TextsIn(AdNetwork::Language());
    title_->SetText(words.title);
    action_->SetText(words.action);
    // The picture is drawn a few dozen pixels across: only that many are decoded and uploaded.
    const std::shared_ptr<const Sprite> picture = AdNetwork::Picture(campaign.picture);
    const int pixels = static_cast<int>(std::ceil(side));
    if (picture != shrunkFrom_ || pixels != shrunkSide_) {
        shrunkFrom_ = picture;
        shrunkSide_ = pixels;
        picture_->sprite = ShrunkTo(picture, pixels, pixels);
    }
}

void BannerStrip::OnTapped() {
    // The banner stays where it is: only what it promotes opens.
    if (events_.action) {
        events_.action();
    }
}

// --- The interstitial.

void InterstitialCard::Present(const AdCampaign& campaign, AdViewEvents events) {
    if (!card_) {
        card_ = AdCard::Build(
            gameObject(), kCloseName, [this] { Leave(events_.closed); },
            [this] { Leave(events_.action); });
        card_->progress->gameObject().parent()->SetActive(false);
    }
    events_ = std::move(events);
    card_->Fill(campaign);
    card_->caption->SetText(AdNetwork::settings().WordOf(AdNetwork::Language(), "advert"));
    card_->close->SetActive(false);
    shownSeconds_ = 0;
    gameObject().SetActive(true);
}

void InterstitialCard::Frame() {
    shownSeconds_ += Time::deltaTime();
    if (!card_ || shownSeconds_ < kCloseAfterSeconds) {
        return;
    }
    if (!card_->close->activeSelf()) {
        card_->close->SetActive(true);
    }
    // Once it may be closed, the back key closes it too.
    if (Input::backReleasedThisFrame()) {
        Leave(events_.closed);
    }
}

void InterstitialCard::Leave(const std::function<void()>& event) {
    LeaveCard(gameObject(), events_, event);
}

// --- The rewarded video.

void RewardedCard::Present(const AdCampaign& campaign, AdViewEvents events) {
    if (!card_) {
        card_ = AdCard::Build(
            gameObject(), kCloseName, [this] { Leave(events_.closed); },
            [this] { Leave(events_.action); });
    }
    events_ = std::move(events);
    card_->Fill(campaign);
    playedSeconds_ = 0;
    shownSecondsLeft_ = -1;
    rewarded_ = false;
    card_->SetProgress(0);
    ShowCountdown();
    gameObject().SetActive(true);
}

void RewardedCard::Frame() {
    if (!card_) {
        return;
    }
    if (Input::backReleasedThisFrame()) {
        Leave(events_.closed);
        return;
    }
    playedSeconds_ += Time::deltaTime();
    const float breath = 1 + kBreath * std::sin(playedSeconds_ / kBreathSeconds * kTwoPi);
    card_->picture->SetLocalScale({breath, breath});
    card_->SetProgress(playedSeconds_ / kSeconds);
    ShowCountdown();
    if (!rewarded_ && playedSeconds_ >= kSeconds) {
        rewarded_ = true;
        if (events_.rewarded) {
            events_.rewarded();
        }
    }
}

void RewardedCard::ShowCountdown() {
    const int left = std::max(0, static_cast<int>(std::ceil(kSeconds - playedSeconds_)));
    if (left == shownSecondsLeft_) {
        return;
    }
    shownSecondsLeft_ = left;
    const AdNetworkSettings& settings = AdNetwork::settings();
    const std::string language = AdNetwork::Language();
    card_->caption->SetText(left > 0 ? Formatted(settings.WordOf(language, "rewardIn"), left)
                                     : settings.WordOf(language, "rewarded"));
}

void RewardedCard::Leave(const std::function<void()>& event) {
    LeaveCard(gameObject(), events_, event);
}

}  // namespace platform
