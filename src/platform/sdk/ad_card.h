#pragma once

#include <functional>
#include <string>

namespace platform {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
struct AdCampaign;

// The full-screen advert card shared by the interstitial and the rewarded video: a veil over the
// whole screen that takes every press, a cream panel with the campaign's title, picture and
// words, a call to action ("adCallToAction") and a round close button at the panel's corner
// (named `closeName`). Sized by the screen's shorter side, like the game's panels.
struct AdCard {
    GameObject* root = nullptr;
    RectTransform* picture = nullptr;
    Image* pictureImage = nullptr;
    Text* title = nullptr;
    Text* body = nullptr;
    Text* action = nullptr;
    // A small line above the panel: "Ad", or the rewarded video's countdown.
    Text* caption = nullptr;
    // The rewarded video's progress under the picture: the fill, stretched from the left of its
    // groove as far as SetProgress says. Hidden on the interstitial.
    RectTransform* progress = nullptr;
    GameObject* close = nullptr;

    static constexpr const char* kCallToAction = "adCallToAction";

    // Builds the card's pieces under `root` (a child of the advert layer's canvas).
    static AdCard Build(GameObject& root, const std::string& closeName,
                        std::function<void()> closed, std::function<void()> action);
    // Shows the campaign in the player's language.
    void Fill(const AdCampaign& campaign) const;
    // The share of the video played, 0 to 1.
    void SetProgress(float share) const;
};

}  // namespace platform
