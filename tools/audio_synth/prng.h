#pragma once

#include <cstdint>
#include <string_view>

namespace audio_synth {

// The noise of the synth: a small generator of our own (xorshift64*), so that every build on
// every machine draws the same numbers, seeded from a name rather than the clock.
class Prng {
  public:
    explicit Prng(std::uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ULL) {}
    explicit Prng(std::string_view name) : Prng(Hash(name)) {}

    std::uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545f4914f6cdd1dULL;
    }
    // From 0 up to 1.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // From -1 up to 1.
    double Signed() { return 2.0 * Unit() - 1.0; }

    // FNV-1a: a stable hash of a name, for seeds and stream serial numbers.
    static std::uint64_t Hash(std::string_view text) {
        std::uint64_t hash = 0xcbf29ce484222325ULL;
        for (const char c : text) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
        return hash;
    }

  private:
    std::uint64_t state_;
};

}  // namespace audio_synth
