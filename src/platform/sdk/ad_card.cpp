#include "platform/sdk/ad_card.h"

#include <algorithm>

#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/ad_view_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

using namespace ad_parts;

constexpr float kReferenceWidth = 1080;

// A child of `parent` of a fixed size, its centre at `anchor` of the parent.
RectTransform& Placed(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size) {
    RectTransform& rect = Stretched(parent, name, anchor, anchor);
    rect.SetSizeDelta(size);
    return rect;
}

}  // namespace

AdCard AdCard::Build(GameObject& root, const std::string& closeName, std::function<void()> closed,
                     std::function<void()> action) {
    AdCard card;
    card.root = &root;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float unit = std::min(width, height * 9 / 16);
    // The game's pictures are drawn for a 1080 pixels wide screen: their sliced borders shrink
    // with the card.
    const float borders = kReferenceWidth / unit;
    auto sliced = [borders](GameObject& object, const char* look) -> Image& {
        Image& image = Picture(object, Look(look), true);
        image.pixelsPerUnitMultiplier = borders;
        image.raycastTarget = false;
        return image;
    };

    // A deep grape veil that takes every press on the screen: nothing beneath the advert can be
    // reached, and the screen beneath is only a hint.
    GameObject& veil = Stretched(root, "Veil", {0, 0}, {1, 1}).gameObject();
    Picture(veil, nullptr).SetColor({0.169f, 0.114f, 0.361f, 0.88f});

    GameObject& panel =
        Placed(root, "Panel", {0.5f, 0.5f}, {unit * 0.9f, unit * 1.2f}).gameObject();
    sliced(panel, "panel");

    GameObject& plate =
        Placed(panel, "TitlePlate", {0.5f, 1}, {unit * 0.74f, unit * 0.2f}).gameObject();
    sliced(plate, "plate");
    RectTransform& titleRect = Stretched(plate, "Title", {0.08f, 0.22f}, {0.92f, 0.86f});
    card.title = &Label(titleRect.gameObject(), unit * 0.06f, kWhite);

    card.picture = &Placed(panel, "Picture", {0.5f, 0.625f}, {unit * 0.57f, unit * 0.57f});
    card.pictureImage = &Picture(card.picture->gameObject(), nullptr);
    card.pictureImage->raycastTarget = false;

    // The countdown bar of the game's levels: a groove, and its fill growing from the left.
    GameObject& track =
        Placed(panel, "Progress", {0.5f, 0.34f}, {unit * 0.62f, unit * 0.06f}).gameObject();
    sliced(track, "track");
    card.progress = &Stretched(track, "Fill", {0, 0}, {0, 1});
    card.progress->SetSizeDelta({0, -unit * 0.015f});
    sliced(card.progress->gameObject(), "fill").SetColor({0.929f, 0.275f, 0.690f, 1});

    RectTransform& bodyRect = Stretched(panel, "Body", {0.1f, 0.2f}, {0.9f, 0.31f});
    card.body = &Label(bodyRect.gameObject(), unit * 0.042f, kGrape);

    GameObject& button =
        Placed(panel, kCallToAction, {0.5f, 0.1f}, {unit * 0.62f, unit * 0.2f}).gameObject();
    sliced(button, "button").raycastTarget = true;
    Clickable(button, std::move(action));
    RectTransform& actionRect = Stretched(button, "Label", {0.1f, 0.25f}, {0.9f, 0.8f});
    card.action = &Label(actionRect.gameObject(), unit * 0.05f, kWhite);

    card.close = &Placed(panel, closeName, {1, 1}, {unit * 0.17f, unit * 0.17f}).gameObject();
    card.close->rectTransform()->SetAnchoredPosition({-unit * 0.03f, -unit * 0.03f});
    Picture(*card.close, Look("close"));
    Clickable(*card.close, std::move(closed));

    RectTransform& captionRect = Placed(root, "Caption", {0.5f, 0.5f}, {unit * 0.6f, unit * 0.08f});
    // Under the panel, clear of the game's counters at the top.
    captionRect.SetAnchoredPosition({0, -unit * 0.68f});
    card.caption = &Label(captionRect.gameObject(), unit * 0.045f, kWhite);
    return card;
}

void AdCard::Fill(const AdCampaign& campaign) const {
    const AdTexts& words = campaign.TextsIn(AdNetwork::Language());
    title->SetText(words.title);
    body->SetText(words.body);
    action->SetText(words.action);
    pictureImage->sprite = AdNetwork::Picture(campaign.picture);
}

void AdCard::SetProgress(float share) const {
    progress->SetAnchorMax({std::clamp(share, 0.0f, 1.0f), 1});
}

}  // namespace platform
