#pragma once

#include <functional>
#include <string>

namespace platform {

// Where an advert is in its life, as the game's state file names it.
enum class AdState {
    None,     // not loaded (never asked, on its way, or failed)
    Loaded,   // ready to show
    Showing,  // on screen
};

// The handlers every kind of advert reports to, on the main thread, each set once and kept for
// later loads. Any may be left empty.
struct AdHandlers {
    std::function<void()> OnAdLoaded;
    // With the network's message.
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    // The player followed the advert's call to action away from it.
    std::function<void()> OnAdLeavingApplication;
};

// What a rewarded video grants.
struct Reward {
    std::string type = "save";
    double amount = 1;
};

}  // namespace platform
