// Every test of the suite starts from what a fresh process has: no error lines logged, nothing on
// the bus, no input pending, an empty clipboard, the resources beside the program. The suite then
// passes run test by test (as
// ./test runs it) or all in one process.
#include "support/fresh_state.h"

#include <gtest/gtest.h>

#include "core/google_ads.h"
#include "core/helper.h"
#include "core/messanger.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "platform/system/desktop.h"

namespace testing_support {

void StartAsAFreshProcess() {
    platform::Log::ClearErrors();
    trio::Messanger::Clear();
    platform::Input::Reset();
    platform::Desktop::Reset();
    platform::Resources::SetRoot(platform::Resources::DefaultRoot());
    platform::Audio::SetClock(platform::Audio::Clock::kDevice);
    trio::Helper::IsWatchingInterstitial = false;
    trio::GoogleAds::InterstitialCount = 0;
    trio::GoogleAds::Rewarded = false;
    trio::GoogleAds::RewardedVideoClosed = false;
}

namespace {

class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { StartAsAFreshProcess(); }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return true;
}();

}  // namespace
}  // namespace testing_support
