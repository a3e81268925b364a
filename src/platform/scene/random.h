#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The one random generator that the whole game draws from. Its draws depend only on the seed,
// so a seeded run repeats exactly on every machine.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    // An integer from `min` up to but excluding `max`; `min` itself when the range is empty.
    static int Range(int min, int max);
    // A float from `min` to `max`, both ends included.
    static float Range(float min, float max);
    // A float from 0 to 1, both included.
    static float Value();

  private:
    static std::mt19937_64& Generator();
};

}  // namespace platform
