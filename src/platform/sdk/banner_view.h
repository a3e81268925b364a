#pragma once

#include <optional>
#include <string>

#include "platform/scene/vector.h"
#include "platform/sdk/ad_campaign.h"
#include "platform/sdk/ad_events.h"
#include "platform/sdk/ad_request.h"

namespace platform {

// A banner's size in density-independent units (160 to the inch).
struct AdSize {
    int width = 0;
    int height = 0;
};

enum class AdPosition { Bottom };

// Density-independent units are 1/160 inch.
inline constexpr float kUnitsPerInch = 160;
// A device that reports no usable density (0) is taken as one of 160 dots per inch, where a unit
// is a pixel.
inline float UsableDensity(float dpi) {
    return dpi > 0 && dpi < 1e6f ? dpi : kUnitsPerInch;
}

// The banner of an ad unit (BannerStrip), along the bottom edge. Like the network's banners
// elsewhere it comes on screen when it loads; Hide and Show take it off and put it back, and
// stay in force across its later loads. A tap on it is its call to action.
class BannerView {
  public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdHandlers handlers;

    // Asks for a banner; a load already on its way is kept.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();

    bool IsLoaded() const { return campaign_.has_value(); }
    // On screen now: loaded and not hidden.
    bool IsShown() const { return IsLoaded() && !hidden_; }
    AdSize size() const { return size_; }
    // The strip in screen pixels: the size at the screen's density, at most the screen's width.
    static Vec2 PixelSize(AdSize size, float dpi, int screenWidth);

  private:
    void Apply();

    std::string unitId_;
    AdSize size_;
    bool loading_ = false;
    bool hidden_ = false;
    std::optional<AdCampaign> campaign_;
};

}  // namespace platform
