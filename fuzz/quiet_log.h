#pragma once

#include <string_view>

#include "platform/scene/log.h"

// Lives for one fuzz run. Fuzz inputs are broken on purpose: the lines they make would drown
// the fuzzer's own output, and the errors the log keeps for the state file would grow run after
// run, each growth setting off libFuzzer's leak check over the whole heap.
class QuietRun {
  public:
    QuietRun() {
        static const bool silenced = [] {
            platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
            return true;
        }();
        (void)silenced;
    }
    ~QuietRun() { platform::Log::ClearErrors(); }
    QuietRun(const QuietRun&) = delete;
    QuietRun& operator=(const QuietRun&) = delete;
};
