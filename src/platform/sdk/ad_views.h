#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/render/sprite.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/vector.h"
#include "platform/sdk/ad_campaign.h"
#include "platform/sdk/ad_card.h"
#include "platform/ui/screen_root.h"

namespace platform {

class Text;

// What the player does with an advert on screen, told to the advert that showed it. A view
// forgets its events when it leaves the screen, or when its advert is gone.
struct AdViewEvents {
    std::function<void()> closed;
    // The call to action was tapped; the view has left the screen.
    std::function<void()> action;
    // The rewarded video was watched to its end (the view stays until it is closed).
    std::function<void()> rewarded;
};

// The banner: a strip along the bottom edge of the screen, its whole width a call to action
// ("adBanner"). Shown only while its advert has loaded and a screen wants it.
class BannerStrip : public Behaviour {
  public:
    static constexpr const char* kName = "adBanner";

    // Puts the campaign on the strip, `size` screen pixels (the width at most the screen's).
    void Present(const AdCampaign& campaign, Vec2 size, AdViewEvents events);
    void Forget() { events_ = {}; }

  private:
    void Build();
    void OnTapped();

    AdViewEvents events_;
    Image* stripImage_ = nullptr;
    Image* pill_ = nullptr;
    Image* picture_ = nullptr;
    Text* title_ = nullptr;
    Text* action_ = nullptr;
    RectTransform* pictureRect_ = nullptr;
    RectTransform* actionRect_ = nullptr;
    // The campaign's picture and the side it was shrunk to for the strip.
    std::shared_ptr<const Sprite> shrunkFrom_;
    int shrunkSide_ = 0;
};

// The interstitial: a full-screen card whose close button ("adInterstitialClose") comes after
// kCloseAfterSeconds; the back key closes it from then on. Like the full-screen rewarded video it
// counts as a screen of its own, the topmost while it is shown, and takes every press.
class InterstitialCard : public Behaviour, public ScreenRoot {
  public:
    static constexpr const char* kName = "adInterstitial";
    static constexpr const char* kCloseName = "adInterstitialClose";
    static constexpr float kCloseAfterSeconds = 3;

    void Present(const AdCampaign& campaign, AdViewEvents events);
    void Forget() { events_ = {}; }

  protected:
    void Frame() override;

  private:
    void Leave(const std::function<void()>& event);

    std::optional<AdCard> card_;
    AdViewEvents events_;
    float shownSeconds_ = 0;
};

// The rewarded video: a full-screen card that plays for kSeconds, its picture moving and its
// countdown on show, with a close button ("adRewardedClose") from the start, which the back key
// presses too. Closed before the end it grants nothing; at the end it tells `rewarded` once and
// waits to be closed.
class RewardedCard : public Behaviour, public ScreenRoot {
  public:
    static constexpr const char* kName = "adRewarded";
    static constexpr const char* kCloseName = "adRewardedClose";
    static constexpr float kSeconds = 15;

    void Present(const AdCampaign& campaign, AdViewEvents events);
    void Forget() { events_ = {}; }

  protected:
    void Frame() override;

  private:
    void Leave(const std::function<void()>& event);
    void ShowCountdown();

    std::optional<AdCard> card_;
    AdViewEvents events_;
    float playedSeconds_ = 0;
    int shownSecondsLeft_ = -1;
    bool rewarded_ = false;
};

}  // namespace platform
