#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

// The colours of a recording, counted as its frames come and then cut down to the 255 that an
// indexed picture holds beside its "unchanged" entry 0. Colours are counted at 5 bits a channel
// (alpha is not kept: a recorded screen is opaque); each chosen colour is the mean of the
// counted colours in its box of the colour cube, the boxes being split at their median along
// their widest side, most populous and widest first.
class RecordingPalette {
  public:
    static constexpr int kColours = 255;
    using Rgb = std::array<std::uint8_t, 3>;

    // Counts `pixels` pixels of 4 bytes each (red, green, blue, alpha).
    void Count(const std::uint8_t* rgba, std::size_t pixels);
    // Chooses the colours; from then on IndexOf gives any colour its nearest, 1 to kColours.
    void Choose();

    std::uint8_t IndexOf(const std::uint8_t* rgba) const { return lookup_[BinOf(rgba)]; }
    // The chosen colours, entry 0 (unchanged) first.
    const std::vector<Rgb>& colours() const { return colours_; }

  private:
    static constexpr int kBins = 1 << 15;

    struct Bin {
        std::uint64_t count = 0;
        std::uint64_t sum[3] = {0, 0, 0};
    };

    static std::size_t BinOf(const std::uint8_t* rgba) {
        return static_cast<std::size_t>(rgba[0] >> 3) << 10 | (rgba[1] >> 3) << 5 | rgba[2] >> 3;
    }

    std::vector<Bin> bins_ = std::vector<Bin>(kBins);
    std::vector<Rgb> colours_;
    std::vector<std::uint8_t> lookup_;
};

}  // namespace app
