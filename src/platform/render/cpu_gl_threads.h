#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace platform {

// Mesa's GL on the CPU (llvmpipe) draws with one thread per core unless LP_NUM_THREADS says
// otherwise, and each frame wakes every one of them however little of it changed. Measured in a
// 1080 × 1920 window on 15 cores at a load of about 10: with 8 threads a frame in which
// 16 × 24 px changed costs 2.1–2.3 ms of CPU rather than 2.5–2.6, and the busiest survival frame
// takes 15 ms, within the display's period (6 threads: 18–21 ms, 4: 19–20 ms, which fewer
// threads would save more at rest but miss).
inline constexpr unsigned kMostCpuGlThreads = 8;

// The threads a GL on the CPU draws with here: one a core, up to kMostCpuGlThreads.
inline unsigned CpuGlThreadCount() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostCpuGlThreads);
}

// While it lives, a GL driver loaded for a window draws with CpuGlThreadCount() threads, unless
// the user chose a number. It goes with it, so that programs started later (a browser for a link)
// do not inherit it; the driver reads it once, as its first context is made. Drivers that draw on
// a GPU do not read it.
class CpuGlThreads {
  public:
    CpuGlThreads() : set_(std::getenv("LP_NUM_THREADS") == nullptr) {
        if (set_) {
            setenv("LP_NUM_THREADS", std::to_string(CpuGlThreadCount()).c_str(), 0);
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
