#pragma once

#include <string_view>

#include "platform/scene/log.h"

// Fuzz inputs are broken on purpose: the lines they make would drown the fuzzer's own output.
inline void SilenceTheLog() {
    static const bool silenced = [] {
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)silenced;
}
