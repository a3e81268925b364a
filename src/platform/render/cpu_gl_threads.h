#pragma once

#include <cstdlib>

namespace platform {

// Mesa's GL on the CPU (llvmpipe) draws with one thread per core unless LP_NUM_THREADS says
// otherwise, and each frame wakes every one of them however little of it changed. Measured in a
// 1080 × 1920 window on 15 cores: with 4 threads a frame in which 16 × 24 px changed costs
// 1.4 ms of CPU rather than 2.3, the game selection at rest 2.7 % of a core rather than 4.1, and
// the busiest survival frame still takes 16 ms, within the display's period (2 threads: 26 ms).
// Drivers that draw on a GPU do not read the setting.
inline constexpr const char* kCpuGlThreads = "4";

// While it lives, a GL driver loaded for a window draws with kCpuGlThreads threads, unless the
// user chose a number. It goes with it, so that programs started later (a browser for a link) do
// not inherit it; the driver reads it once, as its first context is made.
class CpuGlThreads {
  public:
    CpuGlThreads() : set_(std::getenv("LP_NUM_THREADS") == nullptr) {
        if (set_) {
            setenv("LP_NUM_THREADS", kCpuGlThreads, 0);
        }
    }
    ~CpuGlThreads() {
        if (set_) {
            unsetenv("LP_NUM_THREADS");
        }
    }
    CpuGlThreads(const CpuGlThreads&) = delete;
    CpuGlThreads& operator=(const CpuGlThreads&) = delete;

  private:
    bool set_;
};

}  // namespace platform
